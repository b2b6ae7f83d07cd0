#include "App/AppServices.h"

#include "App/FocusServices.h"
#include "App/FolderChooser.h"
#include "Features/Calendar/CalendarFolderDialog.h"
#include "Features/Focus/Feedback/SoundPreview.h"
#include "Features/Focus/Sound/MprisPlaylistPlayer.h"
#include "Features/Focus/Sound/MusicController.h"
#include "Platform/ActiveWindowSource.h"
#include "Platform/AppPaths.h"
#include "Platform/AudioClipPlayer.h"
#include "Platform/AudioOutputSource.h"
#include "Platform/Calendar/FileCalendarService.h"
#include "Platform/FileRevealer.h"
#include "Platform/HotKeyBackend.h"
#include "Platform/LoginItem.h"
#include "Platform/NotificationCenter.h"
#include "Platform/NullAudioClipPlayer.h"
#include "Platform/NullAudioEngine.h"
#include "Platform/PlistUserDefaultsStorage.h"
#include "Platform/ProcessInfo.h"
#include "Platform/QtAudioEngine.h"
#include "Platform/ReduceMotionSource.h"
#include "Platform/Relauncher.h"
#include "Platform/SessionEventsSource.h"
#include "WrenCore/Clock.h"
#include "WrenCore/Scheduler.h"
#include "WrenCore/UserDefaults.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcessEnvironment>

namespace wren {

namespace {

/// The objects behind the real environment.
struct Foundation
{
    SystemClock clock;
    QtScheduler scheduler;
    UserDefaults defaults{std::make_unique<PlistUserDefaultsStorage>()};
    /// Asks for the calendars folder; its chooser is the services' own.
    std::unique_ptr<CalendarFolderDialog> calendarPrompt;
    // What the frontmost-app monitor reads.
    std::unique_ptr<ActiveWindowSource> activeWindows;
    std::unique_ptr<SessionEventsSource> sessionEvents;
    ProcessInfo processes;
};

/// No sound server to report: no output, never a change.
class SilentOutputSource final : public AudioOutputSource
{
public:
    QString defaultOutputId() const override { return {}; }
    QString defaultOutputDescription() const override { return {}; }
};

/// Qt Multimedia plays through the PulseAudio protocol only (PipeWire serves it too). Without a server it can play
/// nothing and warns on first use, so the app then takes the silent back-ends, which say "no audio output".
bool soundServerReachable()
{
    const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (!environment.value(QStringLiteral("PULSE_SERVER")).isEmpty())
        return true;
    QStringList sockets{QStringLiteral("/run/pulse/native"), QStringLiteral("/var/run/pulse/native")};
    const QString runtime = environment.value(QStringLiteral("XDG_RUNTIME_DIR"));
    if (!runtime.isEmpty())
        sockets.prepend(QDir(runtime).filePath(QStringLiteral("pulse/native")));
    for (const QString& socket : std::as_const(sockets)) {
        if (QFileInfo::exists(socket))
            return true;
    }
    return false;
}

} // namespace

AppServices::AppServices(AppEnvironment environment) : environment(std::move(environment)) {}

AppServices::~AppServices() = default;

std::unique_ptr<AppServices> makeAppServices()
{
    auto foundation = std::make_shared<Foundation>();
    auto services =
        std::make_unique<AppServices>(AppEnvironment(foundation->clock, foundation->scheduler, foundation->defaults));
    services->foundation = foundation;
    AppServices* raw = services.get();

    services->folderChooser = std::make_unique<FolderChooser>();
    foundation->calendarPrompt = std::make_unique<CalendarFolderDialog>(*services->folderChooser);
    services->fileRevealer = std::make_unique<FileRevealer>();
    // A restore restarts the app a second later through the quit guard.
    services->relauncher = std::make_unique<Relauncher>(QCoreApplication::applicationFilePath(), 1, [raw] {
        if (raw->requestQuit)
            raw->requestQuit();
    });
    services->loginItem = std::make_unique<LoginItem>();
    services->notifications = makeNotificationCenter();
    const bool sound = soundServerReachable();
    if (sound) {
        services->clipPlayer = makeAudioClipPlayer();
        services->outputSource = makeAudioOutputSource();
    } else {
        services->clipPlayer = std::make_unique<NullAudioClipPlayer>();
        services->outputSource = std::make_unique<SilentOutputSource>();
    }
    services->reduceMotion = makeReduceMotionSource();
    services->music = std::make_unique<MusicController>(
        foundation->defaults,
        [sound](AudioEngine::RenderCallback render) -> std::unique_ptr<AudioEngine> {
            if (!sound)
                return std::make_unique<NullAudioEngine>(std::move(render));
            return std::make_unique<QtAudioEngine>(std::move(render));
        },
        *services->outputSource, *services->reduceMotion, foundation->scheduler,
        std::make_unique<MprisPlaylistPlayer>(MprisPlaylistPlayer::standardDependencies(foundation->clock)));
    services->soundPreview = std::make_unique<SoundPreview>(*services->clipPlayer, foundation->scheduler);
    foundation->activeWindows = makeActiveWindowSource();
    foundation->sessionEvents = makeSessionEventsSource();
    services->focus = std::make_shared<FocusServices>(
        FocusServices::desktop(*services->notifications, foundation->defaults, *services->clipPlayer, *services->music,
                               *foundation->activeWindows, *foundation->sessionEvents, foundation->processes));

    Foundation* base = foundation.get();
    services->makeCalendarService = [base, raw](const AppPaths& paths) -> std::unique_ptr<CalendarService> {
        return std::make_unique<FileCalendarService>(raw->environment.defaults, paths.calendars(),
                                                     base->calendarPrompt.get(), raw->environment.currentCalendar());
    };
    services->makeHotKeyBackend = [] { return makeHotKeyBackend(); };
    return services;
}

} // namespace wren

#include "App/AppServices.h"

#include "App/DesktopFocusServices.h"
#include "Features/Calendar/CalendarFolderDialog.h"
#include "Features/Capture/CaptureController.h"
#include "Features/Focus/ArtWidgets/ArtEnvironment.h"
#include "Features/Focus/Feedback/SoundPreview.h"
#include "Features/Focus/Sound/MprisPlaylistPlayer.h"
#include "Features/Focus/Sound/MusicController.h"
#include "Features/Settings/InstalledAppChooser.h"
#include "Features/Shared/BindCommandHelp.h"
#include "Models/FocusServices.h"
#include "Models/FolderChooser.h"
#include "Platform/ActiveWindowSource.h"
#include "Platform/AppPaths.h"
#include "Platform/AudioBackend.h"
#include "Platform/AudioClipPlayer.h"
#include "Platform/AudioModule.h"
#include "Platform/BusWarmUp.h"
#include "Platform/Calendar/FileCalendarService.h"
#include "Platform/DesktopAppIndex.h"
#include "Platform/DesktopSession.h"
#include "Platform/DesktopUrlOpener.h"
#include "Platform/FileRevealer.h"
#include "Platform/GnomeCustomShortcut.h"
#include "Platform/HotKeyBackend.h"
#include "Platform/LoginItem.h"
#include "Platform/ModuleAudioOutputSource.h"
#include "Platform/NotificationCenter.h"
#include "Platform/PlistUserDefaultsStorage.h"
#include "Platform/ProcessInfo.h"
#include "Platform/ReduceMotionSource.h"
#include "Platform/Relauncher.h"
#include "Platform/RunningAppsSource.h"
#include "Platform/SessionEventsSource.h"
#include "WrenCore/Clock.h"
#include "WrenCore/Scheduler.h"
#include "WrenCore/UserDefaults.h"

#include <QDir>
#include <QCoreApplication>
#include <QProcessEnvironment>

namespace wren {

namespace {

/// The objects behind the real environment.
struct Foundation
{
    /// First: the buses connect while the rest is made and the window is built.
    BusWarmUp buses;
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

} // namespace

AppServices::AppServices(AppEnvironment environment) : ModelServices(std::move(environment))
{
    makeCapture = [this](LibraryModel& library, const AppEnvironment& environment) -> std::unique_ptr<CaptureControl> {
        auto capture = std::make_unique<CaptureController>(library, environment);
        // The desktop's active window too: another program's window taking the keys the panel lost over the
        // closed quit question hides it at once.
        const auto* base = static_cast<const Foundation*>(foundation.get());
        if (base != nullptr && base->activeWindows)
            capture->followDesktopWindows(*base->activeWindows);
        return capture;
    };
    makeArtEnvironment = [this](QObject* owner) {
        auto* art = new ArtEnvironment(nullptr, owner);
        if (reduceMotion)
            art->followReduceMotion(*reduceMotion);
        return art;
    };
}

AppServices::~AppServices() = default;

ShellServices AppServices::shell() const
{
    return ShellServices{fileRevealer.get(), urlOpener.get(), loginItem.get(), music.get()};
}

SettingsServices AppServices::settings() const
{
    return SettingsServices{loginItem.get(),    fileRevealer.get(),       notifications.get(), soundPreview.get(),
                            music.get(),        applicationChooser.get(), runningApps.get(),   std::nullopt};
}

std::unique_ptr<AppServices> makeAppServices()
{
    auto foundation = std::make_shared<Foundation>();
    auto services =
        std::make_unique<AppServices>(AppEnvironment(foundation->clock, foundation->scheduler, foundation->defaults));
    services->foundation = foundation;
    AppServices* raw = services.get();

    services->folderChooser = std::make_unique<FolderChooser>();
    services->applicationChooser = std::make_unique<InstalledAppChooser>(
        InstalledApplications(InstalledApplications::standardDataFolders(QProcessEnvironment::systemEnvironment())));
    services->runningApps = makeRunningAppsSource();
    foundation->calendarPrompt = std::make_unique<CalendarFolderDialog>(*services->folderChooser);
    services->fileRevealer = std::make_unique<FileRevealer>();
    services->urlOpener =
        std::make_unique<DesktopUrlOpener>(DesktopUrlOpener::standard(QProcessEnvironment::systemEnvironment()));
    // A restore restarts the app a second later through the quit guard.
    services->relauncher = std::make_unique<Relauncher>(QCoreApplication::applicationFilePath(), 1, [raw] {
        if (raw->requestQuit)
            raw->requestQuit();
    });
    services->loginItem = std::make_unique<LoginItem>();
    services->notifications = makeNotificationCenter();
    // The audio module is loaded by the first sound, or once the start page has painted and has its data, to
    // follow the outputs: nothing of it on the launch path. It is loaded also when no sound server runs yet: its
    // connection comes up whenever the server does (one started after the app, or restarted).
    services->clipPlayer = makeAudioClipPlayer();
    auto outputs = std::make_unique<ModuleAudioOutputSource>(AudioModule::shared());
    services->finishLaunch = [outputs = outputs.get()] { outputs->follow(); };
    services->outputSource = std::move(outputs);
    services->reduceMotion = makeReduceMotionSource();
    MprisPlaylistPlayer::Dependencies players = MprisPlaylistPlayer::standardDependencies(foundation->clock);
    // A player's start is held muted over the audio module's connection to the sound server.
    players.streamHold = []() -> std::shared_ptr<PlayerStreamHold> {
        if (AudioBackend* backend = AudioModule::shared().backend())
            return backend->makeStreamHold();
        return makeNullPlayerStreamHold();
    };
    services->music = std::make_unique<MusicController>(
        foundation->defaults, [](AudioEngine::RenderCallback render) { return makeAudioEngine(std::move(render)); },
        *services->outputSource, *services->reduceMotion, foundation->scheduler,
        std::make_unique<MprisPlaylistPlayer>(std::move(players)));
    services->soundPreview = std::make_unique<SoundPreview>(*services->clipPlayer, foundation->scheduler);
    foundation->activeWindows = makeActiveWindowSource();
    foundation->sessionEvents = makeSessionEventsSource();
    services->focus = std::make_shared<FocusServices>(
        makeDesktopFocusServices(*services->notifications, foundation->defaults, *services->clipPlayer, *services->music,
                               *foundation->activeWindows, *foundation->sessionEvents, foundation->processes));

    Foundation* base = foundation.get();
    services->makeCalendarService = [base, raw](const AppPaths& paths) -> std::unique_ptr<CalendarService> {
        auto service = std::make_unique<FileCalendarService>(raw->environment.defaults, paths.calendars(),
                                                             base->calendarPrompt.get(),
                                                             raw->environment.currentCalendar());
        service->setSkipsFile(QDir(paths.root()).filePath(QStringLiteral("Calendar skips.json")));
        return service;
    };
    services->makeHotKeyBackend = [] { return makeHotKeyBackend(); };
    if (DesktopSession::currentDesktop(qEnvironmentVariable("XDG_CURRENT_DESKTOP")) == DesktopSession::Desktop::gnome)
        services->gnomeShortcuts = [] { return GnomeCustomShortcut::makeStandard(); };
    services->captureCommand = BindCommandHelp::standardCommand();
    return services;
}

} // namespace wren

#pragma once

// The real models and main window over a temporary data folder with the null desktop back-ends (no sound,
// notifications, monitors or idle source), on the Focus page, for the benches that watch a session there. The
// session's clock reads the system's moved on by `ahead` seconds (the wall and the steady counter together, so it
// never resyncs); with `artFollows`, the clock the art sways by is moved on too, so a bench can run a session's
// minutes in seconds and the plant sways through them as it would.

#include "App/AppDelegate.h"
#include "App/AppServices.h"
#include "App/DesktopFocusServices.h"
#include "Features/Focus/Feedback/SoundPreview.h"
#include "Features/Focus/Sound/MusicController.h"
#include "Features/Focus/Sound/NullPlaylistPlayer.h"
#include "Features/Shell/MainWindow.h"
#include "Models/AppModel.h"
#include "Models/FocusModel.h"
#include "Models/FolderChooser.h"
#include "Platform/ActiveWindowSource.h"
#include "Platform/Calendar/FileCalendarService.h"
#include "Platform/FileRevealer.h"
#include "Platform/HotKeyBackend.h"
#include "Platform/LoginItem.h"
#include "Platform/NoUpdates.h"
#include "Platform/NotificationCenter.h"
#include "Platform/NullAudioClipPlayer.h"
#include "Platform/NullAudioEngine.h"
#include "Platform/NullAudioOutputSource.h"
#include "Platform/ProcessInfo.h"
#include "Platform/ReduceMotionSource.h"
#include "Platform/Relauncher.h"
#include "Platform/SessionEventsSource.h"
#include "WrenCore/Calendar.h"
#include "WrenCore/Clock.h"
#include "WrenCore/Focus/SteadyClock.h"
#include "WrenCore/Scheduler.h"
#include "WrenCore/UserDefaults.h"

#include <QTemporaryDir>

#include <cstdint>
#include <memory>

namespace wren::bench {

/// The system clock moved on by a shared number of seconds.
class AheadClock final : public Clock
{
public:
    explicit AheadClock(std::shared_ptr<double> ahead) : m_ahead(std::move(ahead)) {}
    Instant now() const override { return SystemClock().now() + *m_ahead; }

private:
    std::shared_ptr<double> m_ahead;
};

struct FocusPageApp
{
    explicit FocusPageApp(bool artFollows = false)
        : ahead(std::make_shared<double>(0.0)), aheadClock(ahead),
          clock(artFollows ? static_cast<const Clock&>(aheadClock) : systemClock)
    {
        services = std::make_unique<AppServices>(AppEnvironment(clock, scheduler, defaults));
        services->environment.currentCalendar = [] { return Calendar::current(); };
        services->environment.habitCalendar = [] { return Calendar::current(); };
        services->folderChooser = std::make_unique<FolderChooser>();
        services->fileRevealer = std::make_unique<FileRevealer>();
        services->relauncher = std::make_unique<Relauncher>(QString(), 1, [] {});
        services->loginItem =
            std::make_unique<LoginItem>(dir.filePath(QStringLiteral("autostart")), QStringLiteral("wrenfold"));
        services->notifications = makeNullNotificationCenter();
        services->clipPlayer = std::make_unique<NullAudioClipPlayer>();
        services->outputSource = std::make_unique<NullAudioOutputSource>();
        services->reduceMotion = makeNullReduceMotionSource();
        services->music = std::make_unique<MusicController>(
            defaults,
            [](AudioEngine::RenderCallback render) -> std::unique_ptr<AudioEngine> {
                return std::make_unique<NullAudioEngine>(std::move(render));
            },
            *services->outputSource, *services->reduceMotion, scheduler, std::make_unique<NullPlaylistPlayer>());
        services->soundPreview = std::make_unique<SoundPreview>(*services->clipPlayer, scheduler);
        services->focus = std::make_shared<FocusServices>(makeDesktopFocusServices(
            *services->notifications, defaults, *services->clipPlayer, *services->music, *windows, *session,
            processes));
        services->focus->idleSeconds = [] { return 0.0; };
        services->focus->wall = [ahead = ahead] { return SystemClock().now() + *ahead; };
        services->focus->ticks = [ahead = ahead] {
            return SteadyClock::bootTimeNanoseconds() + static_cast<std::uint64_t>(*ahead * 1e9);
        };
        services->makeHotKeyBackend = [] { return makeNullHotKeyBackend(); };
        services->makeCalendarService = [this](const AppPaths& at) -> std::unique_ptr<CalendarService> {
            return std::make_unique<FileCalendarService>(defaults, at.calendars(), nullptr, Calendar::current());
        };
        services->requestQuit = [] {};

        model = std::make_unique<AppModel>(AppPaths(dir.filePath(QStringLiteral("Data"))),
                                           std::make_unique<NoUpdates>(), *services);
        window = std::make_unique<MainWindow>(*model, services->shell(), delegate);
        window->trayAvailable = [] { return false; };
        window->resize(1000, 720);
        window->show();
        model->setPage(Page::Focus);
    }

    QTemporaryDir dir;
    std::shared_ptr<double> ahead;
    SystemClock systemClock;
    AheadClock aheadClock;
    const Clock& clock;
    QtScheduler scheduler;
    UserDefaults defaults;
    const std::unique_ptr<ActiveWindowSource> windows = makeNullActiveWindowSource();
    const std::unique_ptr<SessionEventsSource> session = makeNullSessionEventsSource();
    const ProcessInfo processes;
    std::unique_ptr<AppServices> services;
    std::unique_ptr<AppModel> model;
    AppDelegate delegate{[] {}};
    std::unique_ptr<MainWindow> window;
};

} // namespace wren::bench

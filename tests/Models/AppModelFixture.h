#pragma once

#include "App/AppServices.h"
#include "Features/Focus/Feedback/SoundPreview.h"
#include "Features/Focus/Sound/MusicController.h"
#include "Features/Focus/Sound/NullPlaylistPlayer.h"
#include "Models/AppModel.h"
#include "Models/FakeApplicationChooser.h"
#include "Models/FakeFolderChooser.h"
#include "Models/FocusServices.h"
#include "Platform/AppPaths.h"
#include "Platform/NoUpdates.h"
#include "WrenCore/UserDefaults.h"
#include "support/EventLoop.h"
#include "support/FakeAudioClipPlayer.h"
#include "support/FakeAudioEngine.h"
#include "support/FakeAudioOutputSource.h"
#include "support/FakeCalendarService.h"
#include "support/FakeClock.h"
#include "support/FakeFileRevealer.h"
#include "support/FakeHotKeyBackend.h"
#include "support/FakeLoginItem.h"
#include "support/FakeNotificationCenter.h"
#include "support/FakeReduceMotionSource.h"
#include "support/FakeRelauncher.h"
#include "support/FakeRunningAppsSource.h"
#include "support/FakeScheduler.h"
#include "support/FakeUrlOpener.h"
#include "support/TestTime.h"
#include "support/WrenTest.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <memory>

namespace wren::test {

/// Focus services that do nothing: no notes, no sounds, no monitors, no idle time.
struct QuietFocusServices
{
    struct Notifier final : FocusServices::Notifier
    {
        void showWarning(int, const std::optional<QString>&) override {}
        void clearWarning() override {}
        void requestPermission() override {}
    };
    struct Feedback final : FocusServices::Feedback
    {
        void countdownBeep(int) override {}
        void sessionStarted(int, bool) override {}
        void sessionEnded(const TimerState&) override {}
    };
    struct Music final : FocusServices::Music
    {
        void setOnExternalAppChanged(std::function<void(const QSet<QString>&)>) override {}
        void publishExternalApp() override {}
        void start() override {}
        void sessionStateChanged(const TimerState&) override {}
    };
    struct Monitor final : FocusServices::Monitor
    {
        void start() override {}
    };

    /// Wall time from `clock`, ticks from `ticks` (nanoseconds).
    static std::shared_ptr<FocusServices> make(const FakeClock& clock, const std::uint64_t& ticks)
    {
        auto services = std::make_shared<FocusServices>();
        services->makeNotifier = [](const QString&) -> std::unique_ptr<FocusServices::Notifier> {
            return std::make_unique<Notifier>();
        };
        services->makeFeedback = []() -> std::unique_ptr<FocusServices::Feedback> {
            return std::make_unique<Feedback>();
        };
        services->music = std::make_shared<Music>();
        services->makeAppMonitor = [](FocusInputs&) -> std::unique_ptr<FocusServices::Monitor> {
            return std::make_unique<Monitor>();
        };
        services->makeSiteMonitor = services->makeAppMonitor;
        services->idleSeconds = [] { return 0.0; };
        services->wall = [&clock] { return clock.now(); };
        services->ticks = [&ticks] { return ticks; };
        return services;
    }
};

/// Fake services over a temporary data folder ("Data" inside it, created by the model's first write): a fake
/// clock at Wed 12 Mar 2025 11:00 in Berlin, a fake scheduler, in-memory defaults, recording desktop adapters, a
/// calendar service with the access the test sets, and a hot-key back-end that refuses `m_refusedShortcuts`.
/// `makeModel()` builds the `AppModel` over them.
class AppModelFixture : public ::testing::Test
{
protected:
    AppModelFixture() : m_services(AppEnvironment(m_clock, m_scheduler, m_defaults))
    {
        m_services.environment.currentCalendar = [] { return berlin(); };
        m_services.environment.habitCalendar = [] { return berlin(); };

        m_services.folderChooser = std::make_unique<FakeFolderChooser>();
        m_services.applicationChooser = std::make_unique<FakeApplicationChooser>();
        m_services.runningApps = std::make_unique<FakeRunningAppsSource>();
        m_services.fileRevealer = std::make_unique<FakeFileRevealer>();
        m_services.urlOpener = std::make_unique<FakeUrlOpener>();
        m_services.relauncher = std::make_unique<FakeRelauncher>();
        m_services.loginItem = std::make_unique<FakeLoginItem>();
        m_services.notifications = std::make_unique<FakeNotificationCenter>();
        m_services.clipPlayer = std::make_unique<FakeAudioClipPlayer>();
        m_services.outputSource = std::make_unique<FakeAudioOutputSource>();
        m_services.reduceMotion = std::make_unique<FakeReduceMotionSource>();
        m_services.music = std::make_unique<MusicController>(
            m_defaults,
            [](AudioEngine::RenderCallback render) -> std::unique_ptr<AudioEngine> {
                return std::make_unique<FakeAudioEngine>(std::move(render));
            },
            *m_services.outputSource, *m_services.reduceMotion, m_scheduler, std::make_unique<NullPlaylistPlayer>());
        m_services.soundPreview = std::make_unique<SoundPreview>(*m_services.clipPlayer, m_scheduler);
        m_services.focus = QuietFocusServices::make(m_clock, m_ticks);
        m_services.makeCalendarService = [this](const AppPaths&) -> std::unique_ptr<CalendarService> {
            auto service = std::make_unique<FakeCalendarService>(m_calendarAccess);
            m_calendarService = service.get();
            return service;
        };
        m_services.makeHotKeyBackend = [this]() -> std::unique_ptr<HotKeyBackend> {
            auto backend = std::make_unique<FakeHotKeyBackend>();
            for (CaptureShortcut shortcut : std::as_const(m_refusedShortcuts))
                backend->refuse(shortcut);
            m_hotKey = backend.get();
            return backend;
        };
        m_services.requestQuit = [this] { ++m_quitRequests; };
    }

    AppPaths paths() const { return AppPaths(m_dir.filePath(QStringLiteral("Data"))); }

    /// The composition root over the fake services once the window has painted: the data flows and the
    /// start-up clean-ups have run.
    std::unique_ptr<AppModel> makeModel()
    {
        std::unique_ptr<AppModel> model = makeModelBeforeFirstPaint();
        model->finishLaunch().waitForFinished();
        return model;
    }

    /// The composition root as the application makes it, before its window's first paint.
    std::unique_ptr<AppModel> makeModelBeforeFirstPaint()
    {
        return std::make_unique<AppModel>(paths(), std::make_unique<NoUpdates>(), m_services);
    }

    /// Delivers queued events and completes the calendar service's calls until nothing is left.
    void settle()
    {
        for (int round = 0; round < 200; ++round) {
            QCoreApplication::processEvents();
            if (m_calendarService == nullptr || !m_calendarService->completeNext()) {
                QCoreApplication::processEvents();
                if (m_calendarService == nullptr || m_calendarService->pendingCount() == 0)
                    return;
            }
        }
        ADD_FAILURE() << "calendar calls kept coming";
    }

    /// Moves the wall clock and the steady clock's ticks together, as time passing does.
    void advance(double seconds)
    {
        m_clock.advance(seconds);
        m_ticks += static_cast<std::uint64_t>(seconds * 1e9);
    }

    FakeUrlOpener& urlOpener() { return static_cast<FakeUrlOpener&>(*m_services.urlOpener); }
    FakeFileRevealer& revealer() { return static_cast<FakeFileRevealer&>(*m_services.fileRevealer); }
    FakeLoginItem& loginItem() { return static_cast<FakeLoginItem&>(*m_services.loginItem); }
    FakeNotificationCenter& notifications() { return static_cast<FakeNotificationCenter&>(*m_services.notifications); }

    QTemporaryDir m_dir;
    FakeClock m_clock;
    std::uint64_t m_ticks = 1'000'000'000'000;
    FakeScheduler m_scheduler;
    UserDefaults m_defaults;
    AppServices m_services;
    /// The access of the next calendar service made.
    CalendarAccess m_calendarAccess = CalendarAccess::notAsked;
    /// Grabs that the next hot-key back-end refuses.
    QList<CaptureShortcut> m_refusedShortcuts;
    /// The latest calendar service and hot-key back-end made; owned by the model.
    FakeCalendarService* m_calendarService = nullptr;
    FakeHotKeyBackend* m_hotKey = nullptr;
    int m_quitRequests = 0;
};

} // namespace wren::test

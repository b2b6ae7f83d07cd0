/*
 * Fills a `FocusServices` with adapters and closures over the desktop's own objects, so that the
 * focus model meets them through the interfaces nested in that struct. The notifier, the feedback
 * and the two monitors are given as factories, which make a new object at each call; the music
 * adapter is made at once. The adapters forward their calls and leave the decisions to the objects
 * behind them. Several closures hold plain references to the caller's objects, so a copy of the
 * result depends on those objects just as the first one does.
 */
#include "App/DesktopFocusServices.h"

#include "Features/Focus/Feedback/BrowserSiteMonitor.h"
#include "Features/Focus/Feedback/FrontmostAppMonitor.h"
#include "Features/Focus/Feedback/GraceNotifier.h"
#include "Features/Focus/Feedback/SessionFeedback.h"
#include "Features/Focus/Sound/MusicController.h"
#include "Platform/DesktopAppIndex.h"
#include "Platform/IdleTime.h"
#include "WrenCore/Clock.h"

#include <QProcessEnvironment>

namespace wren {

namespace {

class DesktopNotifier final : public FocusServices::Notifier
{
public:
    DesktopNotifier(NotificationCenter& center, const QString& identifier) : m_notifier(center, identifier) {}

    void showWarning(int seconds, const std::optional<QString>& site) override
    {
        m_notifier.showWarning(seconds, site);
    }
    void clearWarning() override { m_notifier.clearWarning(); }
    void requestPermission() override { m_notifier.requestPermission(); }

private:
    GraceNotifier m_notifier;
};

class DesktopFeedback final : public FocusServices::Feedback
{
public:
    DesktopFeedback(UserDefaults& defaults, AudioClipPlayer& player, NotificationCenter& center)
        : m_feedback(defaults, player, center)
    {
    }

    void countdownBeep(int number) override { m_feedback.countdownBeep(number); }
    void sessionStarted(int minutes, bool announce) override { m_feedback.sessionStarted(minutes, announce); }
    void sessionEnded(const TimerState& state) override { m_feedback.sessionEnded(state); }

private:
    SessionFeedback m_feedback;
};

class DesktopMusic final : public FocusServices::Music
{
public:
    explicit DesktopMusic(MusicController& music) : m_music(music) {}

    void setOnExternalAppChanged(std::function<void(const QSet<QString>&)> onExternalAppChanged) override
    {
        m_music.setOnExternalAppChanged(std::move(onExternalAppChanged));
    }
    void publishExternalApp() override { m_music.publishExternalApp(); }
    void start() override { m_music.start(); }
    void sessionStateChanged(const TimerState& state) override { m_music.sessionStateChanged(state); }

private:
    // Borrowed, unlike the members of the adapters above, which own what they forward to:
    // destroying this adapter leaves the controller as it is.
    MusicController& m_music;
};

// One template serves both monitors, which need no common base class: `MonitorType` has to offer
// `start()`, and `sessionRunning()` is optional. The adapter owns the monitor, so whoever drops
// the `Monitor` ends both.
template <class MonitorType> class DesktopMonitor final : public FocusServices::Monitor
{
public:
    explicit DesktopMonitor(std::unique_ptr<MonitorType> monitor) : m_monitor(std::move(monitor)) {}

    void start() override { m_monitor->start(); }
    void sessionRunning() override
    {
        // Decided at compile time for each `MonitorType`: where the monitor has no such call, the
        // override is empty and the news is dropped. Renaming the method in a monitor would
        // therefore still build, and quietly stop the forwarding.
        if constexpr (requires { m_monitor->sessionRunning(); })
            m_monitor->sessionRunning();
    }

private:
    std::unique_ptr<MonitorType> m_monitor;
};

} // namespace

FocusServices makeDesktopFocusServices(NotificationCenter& center, UserDefaults& defaults, AudioClipPlayer& player,
                                       MusicController& music, ActiveWindowSource& windows,
                                       SessionEventsSource& session, const ProcessInfo& processes)
{
    using Notifier = FocusServices::Notifier;
    using Feedback = FocusServices::Feedback;
    using Monitor = FocusServices::Monitor;
    FocusServices services;
    services.makeNotifier = [&center](const QString& identifier) -> std::unique_ptr<Notifier> {
        return std::make_unique<DesktopNotifier>(center, identifier);
    };
    services.makeFeedback = [&defaults, &player, &center]() -> std::unique_ptr<Feedback> {
        return std::make_unique<DesktopFeedback>(defaults, player, center);
    };
    services.music = std::make_shared<DesktopMusic>(music);
    services.makeAppMonitor = [&windows, &session, &processes](FocusInputs& controller) -> std::unique_ptr<Monitor> {
        // Not read here: the monitor is made at launch, and reading every installed entry file would hold up the
        // window. The first front window of a session misses in the empty index, which reads it then.
        DesktopAppIndex index(DesktopAppIndex::standardFolders(QProcessEnvironment::systemEnvironment()));
        // The index is moved into the monitor, so each monitor made here has one of its own and
        // shares no entries with an earlier one.
        return std::make_unique<DesktopMonitor<FrontmostAppMonitor>>(
            std::make_unique<FrontmostAppMonitor>(controller, windows, session, std::move(index), processes));
    };
    services.makeSiteMonitor = [](FocusInputs& controller) -> std::unique_ptr<Monitor> {
        return std::make_unique<DesktopMonitor<BrowserSiteMonitor>>(
            std::make_unique<BrowserSiteMonitor>(controller, BrowserSiteMonitor::helperPath()));
    };
    // Asked only while a session runs: its first question finds the X server's screen-saver extension, not the
    // launch.
    services.idleSeconds = [idle = std::shared_ptr<IdleTime>()]() mutable {
        // The first call makes the source and later calls reuse it, which is why the lambda is
        // `mutable`. A copy of the closure taken before that first call holds its own null pointer
        // and makes its own source; a copy taken afterwards shares this one.
        if (!idle)
            idle = makeIdleTime();
        return idle->seconds();
    };
    services.wall = [] { return SystemClock().now(); };
    services.ticks = &SteadyClock::bootTimeNanoseconds;
    return services;
}

} // namespace wren

#pragma once

#include "Platform/ActiveWindowSource.h"
#include "Platform/DesktopAppIndex.h"
#include "Platform/ProcessInfo.h"
#include "Platform/SessionEventsSource.h"
#include "WrenCore/Focus/FocusInputs.h"

#include <QObject>

#include <memory>
#include <optional>

namespace wren {

class Scheduler;

/// Tells the session controller which app is in front and when the system wakes. A moment with no active
/// window is no app switch: the last reported app stays. The focus model creates it after the controller and
/// calls `start()` once; the controller, both sources and `processes` must outlive the monitor. Main thread only.
class FrontmostAppMonitor final : public QObject
{
public:
    /// How long "no app in front" at start waits for an app, the app's own window first of all, before it counts.
    static constexpr qint64 launchHoldMilliseconds = 2000;

    /// `scheduler` times the launch hold; null: Qt's timers. It must outlive the monitor.
    FrontmostAppMonitor(FocusInputs& controller, ActiveWindowSource& windows, SessionEventsSource& session,
                        DesktopAppIndex index, const ProcessInfo& processes, Scheduler* scheduler = nullptr,
                        QObject* parent = nullptr);
    ~FrontmostAppMonitor() override;

    /// Starts listening and reports the app in front now (without a log line). At launch the app's own window is
    /// often not active yet: no app in front then is not reported until an app is, or `launchHoldMilliseconds`
    /// have passed, so reopening the app during a session starts no away countdown. Where this desktop cannot
    /// tell the front app it says so instead, so the away rule stays off; a source that answers later (a Wayland
    /// one at launch), or stops answering, is followed. Later calls do nothing.
    void start();

private:
    /// The app in front, absent for a window that names no app; nothing when no window is active.
    std::optional<std::optional<QString>> frontApp();
    void report(const std::optional<QString>& bundleID);
    void endHold();
    void reportFrontApp();
    void followAvailability();
    void activeWindowChanged();
    void lockedChanged(bool locked);

    FocusInputs& m_controller;
    ActiveWindowSource& m_windows;
    SessionEventsSource& m_session;
    DesktopAppIndex m_index;
    const ProcessInfo& m_processes;
    std::unique_ptr<Scheduler> m_ownScheduler;
    Scheduler& m_scheduler;
    bool m_started = false;
    /// Whether the source could tell at the last look; nothing before the first.
    std::optional<bool> m_available;
    bool m_hasReported = false;
    std::unique_ptr<QObject> m_hold; // while set, no app in front is not yet reported; deleting it ends the wait
    std::optional<QString> m_reported;
};

} // namespace wren

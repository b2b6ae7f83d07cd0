#pragma once

#include "Platform/ActiveWindowSource.h"
#include "Platform/DesktopAppIndex.h"
#include "Platform/ProcessInfo.h"
#include "Platform/SessionEventsSource.h"
#include "WrenCore/Focus/FocusInputs.h"

#include <QObject>

#include <optional>

namespace wren {

/// Tells the session controller which app is in front and when the system wakes. A moment with no active
/// window is no app switch: the last reported app stays. The focus model creates it after the controller and
/// calls `start()` once; the controller, both sources and `processes` must outlive the monitor. Main thread only.
class FrontmostAppMonitor final : public QObject
{
public:
    FrontmostAppMonitor(FocusInputs& controller, ActiveWindowSource& windows, SessionEventsSource& session,
                        DesktopAppIndex index, const ProcessInfo& processes, QObject* parent = nullptr);

    /// Starts listening and reports the app in front now (without a log line). Where this desktop cannot tell
    /// the front app it says so instead, so the away rule stays off; a source that answers later, or stops
    /// answering, is followed. Later calls do nothing.
    void start();

private:
    /// The app in front, absent for a window that names no app; nothing when no window is active.
    std::optional<std::optional<QString>> frontApp();
    void report(const std::optional<QString>& bundleID);
    void reportFrontApp();
    void followAvailability();
    void activeWindowChanged();
    void lockedChanged(bool locked);

    FocusInputs& m_controller;
    ActiveWindowSource& m_windows;
    SessionEventsSource& m_session;
    DesktopAppIndex m_index;
    const ProcessInfo& m_processes;
    bool m_started = false;
    /// Whether the source could tell at the last look; nothing before the first.
    std::optional<bool> m_available;
    std::optional<QString> m_reported;
};

} // namespace wren

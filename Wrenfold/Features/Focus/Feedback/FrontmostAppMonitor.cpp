#include "Features/Focus/Feedback/FrontmostAppMonitor.h"

#include "Platform/AppIdResolver.h"
#include "WrenCore/Focus/AllowedApps.h"

#include <QLoggingCategory>

#include <chrono>

namespace wren {

namespace {
// Warnings and above by default; `QT_LOGGING_RULES="app.wrenfold.focus.debug=true"` shows every switch.
Q_LOGGING_CATEGORY(lcFrontmost, "app.wrenfold.focus", QtWarningMsg)
} // namespace

FrontmostAppMonitor::FrontmostAppMonitor(FocusInputs& controller, ActiveWindowSource& windows,
                                         SessionEventsSource& session, DesktopAppIndex index,
                                         const ProcessInfo& processes, QObject* parent)
    : QObject(parent),
      m_controller(controller),
      m_windows(windows),
      m_session(session),
      m_index(std::move(index)),
      m_processes(processes)
{
}

void FrontmostAppMonitor::start()
{
    if (m_started)
        return;
    m_started = true;
    connect(&m_session, &SessionEventsSource::didWake, this, [this] { m_controller.systemDidWake(); });
    connect(&m_windows, &ActiveWindowSource::answerChanged, this, &FrontmostAppMonitor::followAvailability);
    connect(&m_windows, &ActiveWindowSource::activeWindowChanged, this, &FrontmostAppMonitor::activeWindowChanged);
    connect(&m_session, &SessionEventsSource::lockedChanged, this, &FrontmostAppMonitor::lockedChanged);
    followAvailability();
}

void FrontmostAppMonitor::followAvailability()
{
    const bool available = m_windows.isAvailable();
    if (!available) {
        if (m_available == false)
            return;
        m_available = false;
        // Reporting "no app" here would end every session after the grace, though the student never left; and an
        // app the source knew before it went away must not count as still in front.
        // A source still asking the desktop (the launch on Wayland) answers within moments: no line for that.
        if (m_windows.answer() != BackendAnswer::asking)
            qCInfo(lcFrontmost, "Frontmost app: unavailable on this desktop");
        m_controller.frontmostAppUnavailable();
        return;
    }
    if (m_available == true) {
        // Another source took over: it may see another app in front.
        reportFrontApp();
        return;
    }
    m_available = true;
    // Nothing has been reported from this source yet, so no active window now is reported as no app.
    m_reported = frontApp().value_or(std::nullopt);
    m_controller.frontmostAppChanged(m_reported);
}

std::optional<std::optional<QString>> FrontmostAppMonitor::frontApp()
{
    // A locked screen often leaves no active window at all; the lock screen is always allowed.
    if (m_session.isLocked())
        return std::optional<QString>(QString(AllowedApps::screenLockedID));
    const std::optional<WindowFacts> facts = m_windows.current();
    if (!facts)
        return std::nullopt;
    bool missed = false;
    std::optional<QString> id = AppIdResolver::resolve(*facts, m_index, m_processes, &missed);
    // An app installed since the last scan is found once the index has been read again.
    if (missed && m_index.rescanAfterMiss(std::chrono::steady_clock::now()))
        id = AppIdResolver::resolve(*facts, m_index, m_processes);
    return id;
}

void FrontmostAppMonitor::report(const std::optional<QString>& bundleID)
{
    // Window switches within one app are no activation.
    if (bundleID == m_reported)
        return;
    m_reported = bundleID;
    qCDebug(lcFrontmost, "Frontmost app: %s", qUtf8Printable(bundleID.value_or(QStringLiteral("unknown"))));
    m_controller.frontmostAppChanged(bundleID);
}

void FrontmostAppMonitor::reportFrontApp()
{
    // No active window (a click on the bare desktop, the moment between two windows) is no switch: whatever
    // the student used last is still what they are on.
    if (const std::optional<std::optional<QString>> front = frontApp())
        report(*front);
}

void FrontmostAppMonitor::activeWindowChanged()
{
    if (m_available == true)
        reportFrontApp();
}

void FrontmostAppMonitor::lockedChanged(bool)
{
    if (m_available == true)
        reportFrontApp();
}

} // namespace wren

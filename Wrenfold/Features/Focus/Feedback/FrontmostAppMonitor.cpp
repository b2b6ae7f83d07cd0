#include "Features/Focus/Feedback/FrontmostAppMonitor.h"

#include "Platform/AppIdResolver.h"
#include "WrenCore/Focus/AllowedApps.h"
#include "WrenCore/Scheduler.h"

#include <QLoggingCategory>

#include <chrono>

namespace wren {

namespace {
// Warnings and above by default; `QT_LOGGING_RULES="app.wrenfold.focus.debug=true"` shows every switch.
Q_LOGGING_CATEGORY(lcFrontmost, "app.wrenfold.focus", QtWarningMsg)
} // namespace

FrontmostAppMonitor::FrontmostAppMonitor(FocusInputs& controller, ActiveWindowSource& windows,
                                         SessionEventsSource& session, DesktopAppIndex index,
                                         const ProcessInfo& processes, Scheduler* scheduler, QObject* parent)
    : QObject(parent),
      m_controller(controller),
      m_windows(windows),
      m_session(session),
      m_index(std::move(index)),
      m_processes(processes),
      m_ownScheduler(scheduler ? nullptr : std::make_unique<QtScheduler>()),
      m_scheduler(scheduler ? *scheduler : *m_ownScheduler)
{
}

FrontmostAppMonitor::~FrontmostAppMonitor() = default;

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
    if (!m_windows.isAvailable()) {
        if (m_available == false)
            return;
        m_available = false;
        m_hold.reset();
        // The next source's first report counts anew, even for the same app.
        m_hasReported = false;
        // Reporting "no app" here would end every session after the grace, though the student never left; and an
        // app the source knew before it went away must not count as still in front. A source still asking the
        // desktop (the launch on Wayland) answers within moments: no line for that.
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
    const std::optional<QString> front = frontApp().value_or(std::nullopt);
    if (front) {
        m_hasReported = true;
        m_reported = front;
        m_controller.frontmostAppChanged(m_reported);
        return;
    }
    // Nothing or a nameless window in front at launch is most likely the moment before the app's own window is
    // active: counting it would start a running session's away countdown (and its warning) for nothing.
    m_hold = std::make_unique<QObject>();
    m_scheduler.after(launchHoldMilliseconds, m_hold.get(), [this] { endHold(); });
}

void FrontmostAppMonitor::endHold()
{
    m_hold.reset();
    if (m_hasReported)
        return;
    m_hasReported = true;
    // Still the first report: no log line, as at start.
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
    // During the launch hold only an app ends the wait.
    if (m_hold) {
        if (!bundleID)
            return;
        m_hold.reset();
    } else if (m_hasReported && bundleID == m_reported) {
        // Window switches within one app are no activation.
        return;
    }
    m_hasReported = true;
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

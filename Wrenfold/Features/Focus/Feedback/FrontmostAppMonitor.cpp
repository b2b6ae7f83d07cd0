#include "Features/Focus/Feedback/FrontmostAppMonitor.h"

#include "Platform/AppIdResolver.h"
#include "WrenCore/Focus/AllowedApps.h"

#include <QLoggingCategory>

#include <chrono>

namespace wren {

namespace {
Q_LOGGING_CATEGORY(lcFrontmost, "app.wrenfold.focus")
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

    // Reporting "no app" here would end every session after the grace, though the student never left.
    if (!m_windows.isAvailable()) {
        qCInfo(lcFrontmost, "Frontmost app: unavailable on this desktop");
        m_controller.frontmostAppUnavailable();
        return;
    }
    connect(&m_windows, &ActiveWindowSource::activeWindowChanged, this, &FrontmostAppMonitor::activeWindowChanged);
    connect(&m_session, &SessionEventsSource::lockedChanged, this, &FrontmostAppMonitor::lockedChanged);
    m_reported = frontApp();
    m_controller.frontmostAppChanged(m_reported);
}

std::optional<QString> FrontmostAppMonitor::frontApp()
{
    // A locked screen often leaves no active window at all; the lock screen is always allowed.
    if (m_session.isLocked())
        return QString(AllowedApps::screenLockedID);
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
    qCInfo(lcFrontmost, "Frontmost app: %s", qUtf8Printable(bundleID.value_or(QStringLiteral("unknown"))));
    m_controller.frontmostAppChanged(bundleID);
}

void FrontmostAppMonitor::activeWindowChanged()
{
    report(frontApp());
}

void FrontmostAppMonitor::lockedChanged(bool)
{
    report(frontApp());
}

} // namespace wren

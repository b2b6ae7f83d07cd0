/*
 * Polls from a main-thread timer; a helper process goes to the thread pool only when a session
 * runs, the blocklist is on and a supported browser is in front. The outcome returns through the
 * event loop to finishRead, which gives the controller the host or its absence. m_reading and
 * m_run mark the read under way and are touched only on the main thread, so they need no lock.
 */
#include "Features/Focus/Feedback/BrowserSiteMonitor.h"

#include "Platform/ChildProcessRunner.h"
#include "Platform/InstallLayout.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QPointer>
#include <QThreadPool>
#include <QTimer>

namespace wren {

namespace {
Q_LOGGING_CATEGORY(lcSites, "app.wrenfold.sites", QtWarningMsg)
} // namespace

BrowserSiteMonitor::BrowserSiteMonitor(FocusInputs& controller, QString program, QStringList arguments,
                                       std::chrono::milliseconds interval, std::chrono::milliseconds limit,
                                       QObject* parent)
    : QObject(parent),
      m_controller(controller),
      m_program(std::move(program)),
      m_arguments(std::move(arguments)),
      m_interval(interval),
      m_limit(limit)
{
}

BrowserSiteMonitor::~BrowserSiteMonitor()
{
    // A read under way has nobody to report to; end its helper now rather than at its limit.
    if (m_run)
        m_run->cancel();
}

QString BrowserSiteMonitor::helperPath()
{
    return InstallLayout::helperPath(InstallLayout::executableFolder(), QStringLiteral("wrenfold-site-reader"));
}

void BrowserSiteMonitor::start()
{
    if (m_timer)
        return;
    m_timer = new QTimer(this);
    m_timer->setTimerType(Qt::CoarseTimer);
    m_timer->setInterval(m_interval);
    connect(m_timer, &QTimer::timeout, this, &BrowserSiteMonitor::poll);
    m_timer->start();
}

void BrowserSiteMonitor::poll()
{
    if (!m_controller.isRunning()) {
        m_controller.browserSiteChanged(std::nullopt);
        // A poll made before start() finds no timer.
        if (m_timer)
            m_timer->stop();
        return;
    }
    // The timer keeps running here, so a blocklist switched on during the session takes effect at
    // the next poll.
    if (!m_controller.siteBlocklist().enabled) {
        m_controller.browserSiteChanged(std::nullopt);
        return;
    }
    const std::optional<QString> front = m_controller.frontmostBundleID();
    const std::optional<SupportedBrowser> browser = SupportedBrowser::fromBundleID(front);
    if (!browser) {
        m_controller.browserSiteChanged(std::nullopt);
        return;
    }
    // The read under way will report.
    if (m_reading)
        return;

    m_reading = true;
    // Each read has its own ScriptRun, shared with the worker: the destructor can cancel it, and
    // the worker's copy keeps it alive after the monitor is gone.
    m_run = std::make_shared<ScriptRun>();
    QStringList arguments = m_arguments;
    arguments << *front;
    QPointer<BrowserSiteMonitor> self(this);
    QThreadPool::globalInstance()->start(
        [self, run = m_run, program = m_program, arguments, limit = m_limit, reading = *browser] {
            // Runs on a pool thread with captured copies alone. The reply is posted to the
            // application object, because the monitor may be destroyed while this call blocks.
            const ScriptResult result = ChildProcessRunner::run(program, arguments, limit, *run);
            // Back on the main thread; the monitor may be gone by then.
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [self, reading, result] {
                    if (self)
                        self->finishRead(reading, result);
                },
                Qt::QueuedConnection);
        });
}

void BrowserSiteMonitor::sessionRunning()
{
    // An active timer is left alone: starting it again would push the next check back by a full
    // interval.
    if (m_timer && !m_timer->isActive())
        m_timer->start();
}

void BrowserSiteMonitor::finishRead(SupportedBrowser browser, const ScriptResult& result)
{
    // Cleared before any return below; otherwise poll() would skip every later read.
    m_reading = false;
    m_run.reset();

    // Exit status 0 with blank output counts as a failure too.
    const bool success = result.status == 0 && !result.output.trimmed().isEmpty();
    const SupportedBrowserProblem problem =
        success ? SupportedBrowserProblem::NothingToRead : SupportedBrowser::problem(result.error);
    if (!success && problem == SupportedBrowserProblem::NeedsPermission)
        qCInfo(lcSites, "Wrenfold may not control %s yet", qUtf8Printable(browser.name()));

    // The outcome belongs to the browser that was read; another one in front is read at the next poll.
    const std::optional<SupportedBrowser> front = SupportedBrowser::fromBundleID(m_controller.frontmostBundleID());
    if (!front || *front != browser)
        return;

    if (success) {
        m_controller.setSiteReadProblem(std::nullopt);
        m_controller.browserSiteChanged(SiteBlocklist::hostFromURL(result.output));
    } else if (problem == SupportedBrowserProblem::NeedsPermission) {
        m_controller.setSiteReadProblem(browser);
        m_controller.browserSiteChanged(std::nullopt);
    } else {
        // Other failures leave an earlier permission problem set; here only a successful read
        // clears it.
        m_controller.browserSiteChanged(std::nullopt);
    }
}

} // namespace wren

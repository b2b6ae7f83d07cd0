/*
 * Drives a BrowserSiteMonitor against a real /bin/sh child process and checks what it reports to a
 * fake controller. Tests set the fake's front app, running flag and blocklist, call poll() or
 * start(), and, where a read begins, pump the event loop until it ends. Results are compared as
 * the ordered call strings the fake recorded, and log lines through a capture of one category.
 * Files in a temporary directory carry signals between script and test: one shows that the helper
 * ran, another releases a waiting helper.
 */
#include "support/WrenTest.h"
#include "support/EventLoop.h"

#include "Features/Focus/Feedback/BrowserSiteMonitor.h"
#include "support/FakeFocusInputs.h"
#include "support/LogCapture.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QTimer>

using namespace std::chrono_literals;

namespace wren {
namespace {

// The helper is /bin/sh running `script` with $1 = a marker file it touches first, $2 = the browser's id.
class BrowserSiteMonitorTest : public ::testing::Test
{
protected:
    // With sh -c, the word after the script becomes $0. The literal "sh" fills that place, so the
    // marker lands in $1 and the id the monitor appends lands in $2. The 2s is the check interval,
    // which the timer tests see as 2000 ms; limit bounds a single read.
    std::unique_ptr<BrowserSiteMonitor> makeMonitor(const QString& script, std::chrono::milliseconds limit = 10s)
    {
        return std::make_unique<BrowserSiteMonitor>(
            controller, QStringLiteral("/bin/sh"),
            QStringList{QStringLiteral("-c"), QStringLiteral("touch \"$1\"; ") + script, QStringLiteral("sh"),
                        marker()},
            2s, limit);
    }

    QString marker() const { return dir.filePath(QStringLiteral("ran")); }
    QString goFile() const { return dir.filePath(QStringLiteral("go")); }
    // Holds the helper in a 10 ms polling loop until go() creates the file. The trailing "; " lets
    // a caller append the next command directly.
    QString waitForGo() const { return QStringLiteral("while [ ! -e '%1' ]; do sleep 0.01; done; ").arg(goFile()); }
    // The file's existence is the whole signal, so nothing is written to it. A failed ASSERT
    // returns from this function only; the calling test carries on.
    void go() const
    {
        QFile file(goFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }

    // Pumps events instead of sleeping, so that results queued for this thread can be delivered
    // while waiting. Each pass runs for at most about 10 ms, and the deadline turns a stuck read
    // into a failed assertion instead of an endless loop.
    static void waitUntilIdle(const BrowserSiteMonitor& monitor)
    {
        const QDeadlineTimer deadline(test::waitCeiling);
        while (monitor.isReading() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        ASSERT_FALSE(monitor.isReading());
    }

    QTemporaryDir dir;
    // The monitor reports into this object, so it has to outlive the monitor. It does, because
    // monitors are locals of the test body and the fixture is destroyed later.
    test::FakeFocusInputs controller;
    test::LogCapture log{"app.wrenfold.sites"};
};

TEST_F(BrowserSiteMonitorTest, StartSchedulesOneCoarseTimerAndReportsNothingYet)
{
    controller.frontmost = QStringLiteral("firefox");
    const auto monitor = makeMonitor(QStringLiteral("echo https://a.example/"));
    monitor->start();
    monitor->start();
    // The timer is found as a child object of the monitor. A second start() that made another
    // timer would show up here as size 2.
    const QList<QTimer*> timers = monitor->findChildren<QTimer*>();
    ASSERT_EQ(timers.size(), 1);
    EXPECT_EQ(timers.front()->interval(), 2000);
    EXPECT_EQ(timers.front()->timerType(), Qt::CoarseTimer);
    EXPECT_TRUE(timers.front()->isActive());
    EXPECT_TRUE(controller.calls.isEmpty());
    EXPECT_FALSE(monitor->isReading());
}

// One condition blocks the read in each row, yet the monitor still reports "site none", so a host
// seen earlier cannot linger. The marker check after the loop covers all four rows, since they
// share one directory.
TEST_F(BrowserSiteMonitorTest, NoReadWithoutARunningSessionOrBrowserInFront)
{
    struct Case
    {
        const char* name;
        bool enabled;
        bool running;
        std::optional<QString> front;
    };
    const Case cases[] = {
        {"blocking off", false, true, QStringLiteral("firefox")},
        {"paused or no session", true, false, QStringLiteral("firefox")},
        {"no front app", true, true, std::nullopt},
        {"not a browser", true, true, QStringLiteral("org.gnome.Evince")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        controller.blocklist.enabled = c.enabled;
        controller.running = c.running;
        controller.frontmost = c.front;
        const auto monitor = makeMonitor(QStringLiteral("echo https://a.example/"));
        monitor->poll();
        EXPECT_FALSE(monitor->isReading());
        EXPECT_EQ(controller.takeCalls(), QStringList{"site none"});
    }
    EXPECT_FALSE(QFile::exists(marker()));
}

TEST_F(BrowserSiteMonitorTest, ChecksRestWithoutARunningSessionAndResumeWithOne)
{
    controller.frontmost = QStringLiteral("firefox");
    controller.running = false;
    const auto monitor = makeMonitor(QStringLiteral("echo https://a.example/"));
    monitor->start();
    QTimer* timer = monitor->findChildren<QTimer*>().front();

    // The check after the session ended still clears the site, then the idle app is not woken again.
    monitor->poll();
    EXPECT_EQ(controller.takeCalls(), QStringList{"site none"});
    EXPECT_FALSE(timer->isActive());
    // A session that runs wakes them; the first check comes one interval later.
    monitor->sessionRunning();
    // The fake still says that no session is running, so the call itself restarts the timer, not a
    // check of the controller.
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 2000);

    // Running with blocking off keeps checking.
    controller.running = true;
    controller.blocklist.enabled = false;
    monitor->poll();
    EXPECT_EQ(controller.takeCalls(), QStringList{"site none"});
    EXPECT_TRUE(timer->isActive());
}

TEST_F(BrowserSiteMonitorTest, OutcomesOfARead)
{
    struct Case
    {
        const char* name;
        const char* script;
        QStringList calls;
        QStringList log;
    };
    const Case cases[] = {
        {"address with line end, host of the browser's id", "printf 'https://WWW.%s.Example/x\\n' \"$2\"",
         {"problem none", "site www.firefox-esr.example"}, {}},
        {"address without line end", "printf 'https://a.example/x'", {"problem none", "site a.example"}, {}},
        {"no address in the answer", "echo 'missing value'", {"problem none", "site none"}, {}},
        {"blank output with status 0 is mapped from stderr",
         "printf ' \\n'; echo 'not authorized: web accessibility is off' >&2",
         {"problem Firefox", "site none"},
         {"Wrenfold may not control Firefox yet"}},
        {"refusal in capitals", "echo 'NOT AUTHORIZED' >&2; exit 1", {"problem Firefox", "site none"},
         {"Wrenfold may not control Firefox yet"}},
        {"error -1743", "echo 'execution error: Not allowed (-1743)' >&2; exit 1",
         {"problem Firefox", "site none"},
         {"Wrenfold may not control Firefox yet"}},
        {"any other failure keeps the problem", "echo 'no active frame' >&2; echo https://a.example/; exit 1",
         {"site none"}, {}},
        {"blank output and no error", "exit 0", {"site none"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        controller.frontmost = QStringLiteral("firefox-esr");
        // A problem from another browser is in place before each read, so rows with "problem none"
        // have something to clear and rows without a problem call show it being left alone.
        controller.problem = SupportedBrowser::Chrome;
        const auto monitor = makeMonitor(QString::fromUtf8(c.script));
        monitor->poll();
        EXPECT_TRUE(monitor->isReading());
        // poll() returns while the helper is still at work; its outcome reaches the controller
        // only once events are processed.
        EXPECT_TRUE(controller.calls.isEmpty());
        waitUntilIdle(*monitor);
        EXPECT_EQ(controller.takeCalls(), c.calls);
        EXPECT_EQ(log.take(), c.log);
    }
}

TEST_F(BrowserSiteMonitorTest, SlowReadMakesTheNextPollSkip)
{
    controller.frontmost = QStringLiteral("google-chrome");
    const auto monitor = makeMonitor(waitForGo() + QStringLiteral("echo https://news.example/"));
    monitor->poll();
    // The first helper is still waiting for the go file. Had this poll started a second read, the
    // final list would hold two outcomes instead of one.
    monitor->poll();
    EXPECT_TRUE(controller.calls.isEmpty());
    // Steps that need no read still clear the host meanwhile.
    controller.running = false;
    monitor->poll();
    EXPECT_EQ(controller.takeCalls(), QStringList{"site none"});
    // Restored before the helper is released, so a session is running when the outcome arrives.
    // The check in between cleared the site but did not cancel the read.
    controller.running = true;
    go();
    waitUntilIdle(*monitor);
    EXPECT_EQ(controller.takeCalls(), (QStringList{"problem none", "site news.example"}));
}

TEST_F(BrowserSiteMonitorTest, BrowserSwitchDropsTheOutcomeAndTheNextPollReadsTheNewOne)
{
    controller.frontmost = QStringLiteral("firefox");
    // The && guards only the waiting loop: for firefox the helper waits, for any other id it goes
    // straight on. The printf runs in both cases.
    const auto monitor = makeMonitor(QStringLiteral("[ \"$2\" = firefox ] && ") + waitForGo() +
                                     QStringLiteral("printf 'https://%s.example/' \"$2\""));
    monitor->poll();
    controller.frontmost = QStringLiteral("chromium");
    go();
    waitUntilIdle(*monitor);
    EXPECT_TRUE(controller.calls.isEmpty());
    monitor->poll();
    waitUntilIdle(*monitor);
    EXPECT_EQ(controller.takeCalls(), (QStringList{"problem none", "site chromium.example"}));
}

// The helper would sleep 30 s, so the 200 ms limit is what ends the read. A timeout counts as an
// ordinary failure: the site is cleared and the earlier problem stays.
TEST_F(BrowserSiteMonitorTest, ReadPastTheLimitReadsNothing)
{
    controller.frontmost = QStringLiteral("firefox");
    controller.problem = SupportedBrowser::Safari;
    const auto monitor = makeMonitor(QStringLiteral("sleep 30"), 200ms);
    monitor->poll();
    waitUntilIdle(*monitor);
    EXPECT_EQ(controller.takeCalls(), QStringList{"site none"});
    EXPECT_EQ(controller.problem, std::optional<SupportedBrowser>(SupportedBrowser::Safari));
}

TEST_F(BrowserSiteMonitorTest, ReleasedMonitorReportsNothing)
{
    controller.frontmost = QStringLiteral("firefox");
    auto monitor = makeMonitor(QStringLiteral("sleep 30"));
    monitor->poll();
    // Releasing the monitor ends its helper at once, not after the limit.
    monitor.reset();
    // Five seconds is less than both the helper's 30 s sleep and the default 10 s limit, so only
    // the monitor's destruction can end the work in time. Processing events afterwards gives a
    // late result the chance to show up.
    EXPECT_TRUE(QThreadPool::globalInstance()->waitForDone(5000));
    QCoreApplication::processEvents();
    EXPECT_TRUE(controller.calls.isEmpty());
}

} // namespace
} // namespace wren

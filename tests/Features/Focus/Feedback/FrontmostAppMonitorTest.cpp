#include "support/WrenTest.h"

#include "Features/Focus/Feedback/FrontmostAppMonitor.h"
#include "Features/Focus/Feedback/GraceNotifier.h"
#include "support/FakeActiveWindowSource.h"
#include "support/FakeFocusInputs.h"
#include "support/FakeNotificationCenter.h"
#include "support/FakeSessionEventsSource.h"
#include "support/LogCapture.h"

#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QTemporaryDir>

#include <memory>

namespace wren {
namespace {

class NoProcesses final : public ProcessInfo
{
public:
    qint64 ownPid() const override { return 4242; }
    std::optional<QString> flatpakAppID(qint64) const override { return std::nullopt; }
    std::optional<QString> executablePath(qint64) const override { return std::nullopt; }
};

WindowFacts app(const char* id)
{
    WindowFacts facts;
    facts.gtkApplicationId = QString::fromLatin1(id);
    return facts;
}

class FrontmostAppMonitorTest : public ::testing::Test
{
protected:
    void makeMonitor()
    {
        monitor = std::make_unique<FrontmostAppMonitor>(controller, windows, session, DesktopAppIndex(), processes,
                                                        &scheduler);
    }

    test::FakeFocusInputs controller;
    test::FakeActiveWindowSource windows;
    test::FakeSessionEventsSource session;
    NoProcesses processes;
    test::FakeScheduler scheduler;
    std::unique_ptr<FrontmostAppMonitor> monitor;
    test::LogCapture log{"app.wrenfold.focus"};
};

TEST_F(FrontmostAppMonitorTest, StartReportsOnceWithoutLogging)
{
    windows.window = app("org.gnome.Evince");
    makeMonitor();
    EXPECT_TRUE(controller.takeCalls().isEmpty());
    monitor->start();
    monitor->start();
    EXPECT_EQ(controller.takeCalls(), QStringList{"frontmost org.gnome.Evince"});
    EXPECT_TRUE(log.take().isEmpty());
    // A second start adds no second set of listeners.
    windows.activate(app("firefox"));
    session.wake();
    EXPECT_EQ(controller.takeCalls(), (QStringList{"frontmost firefox", "wake"}));
}

TEST_F(FrontmostAppMonitorTest, AnIndexNotYetReadIsReadAtTheFirstFrontWindow)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QFile entry(QDir(folder.path()).filePath(QStringLiteral("org.example.Notes.desktop")));
    ASSERT_TRUE(entry.open(QIODevice::WriteOnly));
    entry.write("[Desktop Entry]\nType=Application\nName=Notes\nExec=notes\nStartupWMClass=NotesWindow\n");
    entry.close();
    WindowFacts notes;
    notes.wmClassName = QStringLiteral("NotesWindow");
    notes.wmClassInstance = QStringLiteral("notes");
    windows.window = notes;

    FrontmostAppMonitor unread(controller, windows, session, DesktopAppIndex({folder.path()}), processes);
    unread.start();
    EXPECT_EQ(controller.takeCalls(), QStringList{"frontmost org.example.Notes"});
}

// At launch the app's own window is often not active yet. Reporting "no app" then started a restored session's
// away countdown and posted its warning, withdrawn a moment later when the window came up.
TEST_F(FrontmostAppMonitorTest, NoAppInFrontAtLaunchWaitsForTheFirstApp)
{
    makeMonitor();
    monitor->start();
    scheduler.advance(FrontmostAppMonitor::launchHoldMilliseconds - 1);
    windows.activate(std::nullopt);
    windows.activate(WindowFacts{}); // a window that names no app
    EXPECT_TRUE(controller.takeCalls().isEmpty());

    windows.activate(app("app.wrenfold.Wrenfold"));
    EXPECT_EQ(controller.takeCalls(), QStringList{"frontmost app.wrenfold.Wrenfold"});
    scheduler.advance(10);
    windows.activate(WindowFacts{});
    EXPECT_EQ(controller.takeCalls(), QStringList{"frontmost none"}); // from now on a switch like any other
}

TEST_F(FrontmostAppMonitorTest, NoAppInFrontStillAfterTheHoldIsReportedAbsent)
{
    windows.window = WindowFacts{};
    makeMonitor();
    monitor->start();
    EXPECT_TRUE(controller.takeCalls().isEmpty());
    scheduler.advance(FrontmostAppMonitor::launchHoldMilliseconds);
    EXPECT_EQ(controller.takeCalls(), QStringList{"frontmost none"});
    EXPECT_TRUE(log.take().isEmpty());
    windows.activate(WindowFacts{});
    EXPECT_TRUE(controller.takeCalls().isEmpty());
}

TEST_F(FrontmostAppMonitorTest, ActivationsAreLoggedAndUnknownAppsReportedAbsent)
{
    windows.window = app("firefox");
    makeMonitor();
    monitor->start();
    controller.takeCalls();

    windows.activate(WindowFacts{});
    windows.activate(app("org.gnome.TextEditor"));
    EXPECT_EQ(controller.takeCalls(), (QStringList{"frontmost none", "frontmost org.gnome.TextEditor"}));
    EXPECT_EQ(log.take(), (QStringList{"Frontmost app: unknown", "Frontmost app: org.gnome.TextEditor"}));
}

// A click on the bare desktop, or the moment between closing one window and the next one getting the focus,
// leaves no window active. Reporting that as "no app" started the away countdown without any app switch.
TEST_F(FrontmostAppMonitorTest, NoActiveWindowIsNoSwitch)
{
    windows.window = app("org.gnome.Evince");
    makeMonitor();
    monitor->start();
    controller.takeCalls();

    windows.activate(std::nullopt);
    EXPECT_TRUE(controller.takeCalls().isEmpty());
    windows.activate(std::nullopt);
    windows.activate(app("org.gnome.Evince"));
    EXPECT_TRUE(controller.takeCalls().isEmpty());
    windows.activate(std::nullopt);
    windows.activate(app("firefox"));
    EXPECT_EQ(controller.takeCalls(), QStringList{"frontmost firefox"});

    // Unlocking onto an empty desktop keeps the lock screen, which is allowed.
    session.setLocked(true);
    windows.window.reset();
    session.setLocked(false);
    EXPECT_EQ(controller.takeCalls(), QStringList{"frontmost wrenfold.screen-locked"});
    EXPECT_EQ(log.take(), (QStringList{"Frontmost app: firefox", "Frontmost app: wrenfold.screen-locked"}));
}

TEST_F(FrontmostAppMonitorTest, SwitchingWindowsWithinOneAppIsSilent)
{
    WindowFacts first = app("firefox");
    first.pid = 10;
    windows.window = first;
    makeMonitor();
    monitor->start();
    controller.takeCalls();
    WindowFacts second = app("firefox");
    second.pid = 11;
    windows.activate(second);
    EXPECT_TRUE(controller.takeCalls().isEmpty());
    EXPECT_TRUE(log.take().isEmpty());
}

TEST_F(FrontmostAppMonitorTest, OwnWindowsReportOurId)
{
    WindowFacts own;
    own.pid = processes.ownPid();
    own.wmClassInstance = QStringLiteral("wrenfold");
    windows.window = own;
    makeMonitor();
    monitor->start();
    EXPECT_EQ(controller.takeCalls(), QStringList{"frontmost app.wrenfold.Wrenfold"});
}

TEST_F(FrontmostAppMonitorTest, WakeAfterReleaseIsIgnored)
{
    makeMonitor();
    monitor->start();
    session.wake();
    EXPECT_EQ(controller.takeCalls(), QStringList{"wake"});
    monitor.reset();
    session.wake();
    windows.activate(app("firefox"));
    scheduler.advance(FrontmostAppMonitor::launchHoldMilliseconds); // the launch hold went with it
    EXPECT_TRUE(controller.takeCalls().isEmpty());
}

// A locked screen may leave no active window; that must not count as leaving the allowed apps.
TEST_F(FrontmostAppMonitorTest, LockReportsTheLockScreenAndUnlockTheWindowAgain)
{
    windows.window = app("firefox");
    makeMonitor();
    monitor->start();
    controller.takeCalls();

    windows.window.reset();
    session.setLocked(true);
    windows.activate(std::nullopt);
    EXPECT_EQ(controller.takeCalls(), QStringList{"frontmost wrenfold.screen-locked"});
    windows.window = app("firefox");
    session.setLocked(false);
    EXPECT_EQ(controller.takeCalls(), QStringList{"frontmost firefox"});
}

TEST_F(FrontmostAppMonitorTest, StartWhileLockedReportsTheLockScreen)
{
    session.locked = true;
    makeMonitor();
    monitor->start();
    EXPECT_EQ(controller.takeCalls(), QStringList{"frontmost wrenfold.screen-locked"});
}

// Where the front app cannot be known, saying "none" would end every session after the grace.
TEST_F(FrontmostAppMonitorTest, UnavailableDesktopTurnsTheAwayRuleOff)
{
    windows.available = false;
    makeMonitor();
    monitor->start();
    session.setLocked(true);
    session.wake();
    EXPECT_EQ(controller.takeCalls(), (QStringList{"unavailable", "wake"}));
    EXPECT_EQ(log.take(), QStringList{"Frontmost app: unavailable on this desktop"});
    EXPECT_EQ(windows.reads, 0);
}

/// Every message of our categories that the current rules let through.
QStringList* wrenfoldMessages = nullptr;

void collectWrenfoldMessage(QtMsgType, const QMessageLogContext& context, const QString& message)
{
    if (wrenfoldMessages && context.category && QByteArray(context.category).startsWith("app.wrenfold"))
        wrenfoldMessages->append(QString::fromUtf8(context.category) + QStringLiteral(": ") + message);
}

// Info lines on every window switch filled the terminal a student started Wrenfold from.
TEST(FrontmostAppMonitorLogTest, DefaultRulesKeepSwitchesAndPermissionAnswersQuiet)
{
    test::FakeFocusInputs controller;
    test::FakeActiveWindowSource windows;
    test::FakeSessionEventsSource session;
    NoProcesses processes;
    test::FakeNotificationCenter center;
    GraceNotifier notifier(center, QStringLiteral("wrenfold.grace-warning"));
    windows.window = app("org.gnome.Evince");
    FrontmostAppMonitor monitor(controller, windows, session, DesktopAppIndex(), processes);

    QLoggingCategory::setFilterRules(QString());
    QStringList messages;
    wrenfoldMessages = &messages;
    const QtMessageHandler previous = qInstallMessageHandler(collectWrenfoldMessage);
    monitor.start();
    for (int i = 0; i < 10; ++i)
        windows.activate(app(i % 2 ? "org.gnome.Evince" : "firefox"));
    center.setAuthorization(true, std::nullopt);
    notifier.requestPermission();
    qInstallMessageHandler(previous);
    wrenfoldMessages = nullptr;

    EXPECT_EQ(controller.takeCalls().size(), 11);
    EXPECT_EQ(messages, QStringList());
}

} // namespace
} // namespace wren

namespace wren {
namespace {

// Wayland sources answer after the launch, and may go away with their compositor.
TEST_F(FrontmostAppMonitorTest, FollowsASourceThatAnswersLateAndForgetsTheAppWhenItGoes)
{
    windows.available = false;
    windows.asking = true;
    makeMonitor();
    monitor->start();
    // Still asking: the away rule stays off meanwhile, without a line saying the desktop cannot tell.
    EXPECT_EQ(controller.takeCalls(), QStringList{"unavailable"});
    EXPECT_TRUE(log.take().isEmpty());
    windows.asking = false;

    windows.window = app("org.gnome.Evince");
    windows.setAvailable(true);
    EXPECT_EQ(controller.takeCalls(), QStringList{"frontmost org.gnome.Evince"});
    windows.activate(app("firefox"));
    EXPECT_EQ(controller.takeCalls(), QStringList{"frontmost firefox"});
    log.take();

    // Gone: the app it last saw must not count as still in front, and nothing more comes from it.
    windows.setAvailable(false);
    windows.activate(app("gimp"));
    EXPECT_EQ(controller.takeCalls(), QStringList{"unavailable"});
    EXPECT_EQ(log.take(), QStringList{"Frontmost app: unavailable on this desktop"});

    windows.window = app("firefox");
    windows.setAvailable(true);
    EXPECT_EQ(controller.takeCalls(), QStringList{"frontmost firefox"});
}

} // namespace
} // namespace wren

#include "support/WrenTest.h"

#include "Features/Focus/Feedback/FrontmostAppMonitor.h"
#include "support/FakeActiveWindowSource.h"
#include "support/FakeFocusInputs.h"
#include "support/FakeSessionEventsSource.h"
#include "support/LogCapture.h"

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
        monitor = std::make_unique<FrontmostAppMonitor>(controller, windows, session, DesktopAppIndex(), processes);
    }

    test::FakeFocusInputs controller;
    test::FakeActiveWindowSource windows;
    test::FakeSessionEventsSource session;
    NoProcesses processes;
    test::LogCapture log{"app.wrenfold.focus"};
    std::unique_ptr<FrontmostAppMonitor> monitor;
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

TEST_F(FrontmostAppMonitorTest, NoFrontWindowAtStartIsAbsent)
{
    makeMonitor();
    monitor->start();
    EXPECT_EQ(controller.takeCalls(), QStringList{"frontmost none"});
}

TEST_F(FrontmostAppMonitorTest, ActivationsAreLoggedAndUnknownAppsReportedAbsent)
{
    windows.window = app("firefox");
    makeMonitor();
    monitor->start();
    controller.takeCalls();

    windows.activate(WindowFacts{});
    windows.activate(app("org.gnome.TextEditor"));
    windows.activate(std::nullopt);
    EXPECT_EQ(controller.takeCalls(),
              (QStringList{"frontmost none", "frontmost org.gnome.TextEditor", "frontmost none"}));
    EXPECT_EQ(log.take(), (QStringList{"Frontmost app: unknown", "Frontmost app: org.gnome.TextEditor",
                                       "Frontmost app: unknown"}));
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
    EXPECT_EQ(controller.takeCalls(), (QStringList{"frontmost none", "wake"}));
    monitor.reset();
    session.wake();
    windows.activate(app("firefox"));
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

} // namespace
} // namespace wren

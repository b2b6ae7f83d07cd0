// Runs inside a headless sway (with-sway.sh): the front app and the idle time as the compositor reports them.

#include "support/WrenTest.h"

#include "Platform/DesktopWindows.h"
#include "Platform/IdleTime.h"
#include "support/EventLoop.h"
#include "support/HelperProcess.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QProcess>

namespace wren {
namespace {

QByteArray display()
{
    return qgetenv("WAYLAND_DISPLAY");
}

/// `swaymsg` with `arguments`; true when sway accepted the command.
bool swaymsg(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral("swaymsg"), arguments);
    return process.waitForFinished(int(test::waitCeiling.count())) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

class WaylandDesktopTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (display().isEmpty() || qEnvironmentVariableIsEmpty("SWAYSOCK"))
            GTEST_SKIP() << "not inside sway: run through with-sway.sh";
    }
    void TearDown() override
    {
        for (auto& window : windows) {
            window->kill();
            window->waitForFinished();
        }
    }

    /// Opens one of our bare windows with `appId`.
    void open(const QString& appId)
    {
        auto window = std::make_unique<QProcess>();
        window->setProcessChannelMode(QProcess::ForwardedChannels);
        test::endWithThisProcess(*window);
        window->start(qEnvironmentVariable("WREN_WAYLAND_WINDOW"), {appId});
        ASSERT_TRUE(window->waitForStarted());
        windows.push_back(std::move(window));
    }

    std::vector<std::unique_ptr<QProcess>> windows;
};

TEST_F(WaylandDesktopTest, TheToplevelListReportsEachActivation)
{
    const std::unique_ptr<DesktopWindows> toplevels = makeWlrDesktopWindows(display());
    ASSERT_TRUE(test::waitUntil([&] { return toplevels->answer() == BackendAnswer::works; }));
    QStringList activations;
    QObject::connect(toplevels.get(), &DesktopWindows::activeChanged,
                     [&] { activations.append(toplevels->activeAppId().value_or(QStringLiteral("none"))); });

    open(QStringLiteral("wren.test.First"));
    ASSERT_TRUE(test::waitUntil([&] { return toplevels->activeAppId() == QStringLiteral("wren.test.First"); }));
    open(QStringLiteral("wren.test.Second"));
    ASSERT_TRUE(test::waitUntil([&] { return toplevels->activeAppId() == QStringLiteral("wren.test.Second"); }));
    EXPECT_EQ(toplevels->appIds(), (QStringList{"wren.test.First", "wren.test.Second"}));

    ASSERT_TRUE(swaymsg({QStringLiteral("[app_id=\"wren.test.First\"] focus")}));
    ASSERT_TRUE(test::waitUntil([&] { return toplevels->activeAppId() == QStringLiteral("wren.test.First"); }));
    ASSERT_TRUE(swaymsg({QStringLiteral("[app_id=\"wren.test.Second\"] focus")}));
    ASSERT_TRUE(test::waitUntil([&] { return toplevels->activeAppId() == QStringLiteral("wren.test.Second"); }));
    // Each activation once, in order; never two apps in front at once.
    EXPECT_EQ(activations, (QStringList{"wren.test.First", "wren.test.Second", "wren.test.First", "wren.test.Second"}));

    // A closed window leaves the list; the one in front going leaves no app in front.
    windows.back()->kill();
    windows.back()->waitForFinished();
    ASSERT_TRUE(test::waitUntil([&] { return toplevels->appIds() == QStringList{"wren.test.First"}; }));
}

TEST_F(WaylandDesktopTest, TheIdleTimeGrowsAfterTheTimeoutAndEndsAtInput)
{
    // sway 1.7 offers org_kde_kwin_idle only: the first choice refuses and the second works.
    const std::unique_ptr<IdleTime> notify =
        makeWaylandIdleTime(WaylandIdleProtocol::extIdleNotify, display(), steadySeconds(), 1.0);
    const std::unique_ptr<IdleTime> kde =
        makeWaylandIdleTime(WaylandIdleProtocol::kdeIdle, display(), steadySeconds(), 1.0);
    ASSERT_TRUE(test::waitUntil([&] {
        return notify->answer() != BackendAnswer::asking && kde->answer() != BackendAnswer::asking;
    }));
    const IdleTime& idle = notify->answer() == BackendAnswer::works ? *notify : *kde;
    ASSERT_EQ(idle.answer(), BackendAnswer::works);

    ASSERT_TRUE(test::waitUntil([&] { return idle.seconds() >= 1.0; }));
    QProcess::execute(QStringLiteral("wtype"), {QStringLiteral("x")});
    ASSERT_TRUE(test::waitUntil([&] { return idle.seconds() == 0.0; }));

    // Input to our own windows counts too, even if the compositor never says "resumed".
    ASSERT_TRUE(test::waitUntil([&] { return idle.seconds() >= 1.0; }));
    QObject window;
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &press);
    EXPECT_EQ(idle.seconds(), 0.0);
}

// Last: it ends the compositor. Whatever was in front then must not stay in front.
TEST_F(WaylandDesktopTest, TheCompositorGoingAwayLeavesNoAppInFront)
{
    const std::unique_ptr<DesktopWindows> toplevels = makeWlrDesktopWindows(display());
    const std::unique_ptr<IdleTime> idle =
        makeWaylandIdleTime(WaylandIdleProtocol::kdeIdle, display(), steadySeconds(), 1.0);
    ASSERT_TRUE(test::waitUntil([&] { return toplevels->answer() == BackendAnswer::works; }));
    open(QStringLiteral("wren.test.First"));
    ASSERT_TRUE(test::waitUntil([&] { return toplevels->activeAppId() == QStringLiteral("wren.test.First"); }));
    ASSERT_TRUE(test::waitUntil([&] { return idle->seconds() >= 1.0; }));

    int changes = 0;
    QObject::connect(toplevels.get(), &DesktopWindows::activeChanged, [&] { ++changes; });
    swaymsg({QStringLiteral("exit")});
    ASSERT_TRUE(test::waitUntil([&] { return toplevels->answer() == BackendAnswer::refused; }));
    EXPECT_EQ(toplevels->activeAppId(), std::nullopt);
    EXPECT_TRUE(toplevels->appIds().isEmpty());
    EXPECT_EQ(changes, 1);
    ASSERT_TRUE(test::waitUntil([&] { return idle->answer() == BackendAnswer::refused; }));
    EXPECT_EQ(idle->seconds(), 0.0);
}

} // namespace
} // namespace wren

// Runs on a private session bus (see tests/CMakeLists.txt), where the test plays KWin and our GNOME Shell
// extension.

#include "support/WrenTest.h"

#include "Platform/DesktopWindows.h"
#include "support/EventLoop.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusVirtualObject>
#include <QFile>
#include <QTemporaryDir>

namespace wren {
namespace {

// Each side connects by this address on its own, so the fake and the code under test have separate
// unique names and talk across the bus.
QString busAddress()
{
    return qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS");
}

// org.kde.kwin.Scripting: records the script loaded and answers as KWin does.
class FakeKWinScripting final : public QDBusVirtualObject
{
public:
    QStringList calls;
    QString scriptPath;
    // The reply to loadScript. A test sets it to -1 to play a KWin that refuses the script.
    int loadedId = 3;

    // Nothing here reads a description of the object, so it stays empty.
    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        // Recorded before the answer, so calls the fake does not know show up in the list too.
        calls.append(message.member());
        // False says that no such script was loaded, as on a first run; the back-end has to carry
        // on regardless.
        if (message.member() == QLatin1String("unloadScript"))
            return connection.send(message.createReply(false));
        if (message.member() == QLatin1String("loadScript")) {
            scriptPath = message.arguments().value(0).toString();
            return connection.send(message.createReply(loadedId));
        }
        if (message.member() == QLatin1String("start"))
            return connection.send(message.createReply());
        // False tells Qt that the call was not handled, and the caller gets an error reply.
        return false;
    }
};

// Plays KWin on a connection of its own. The back-end under test must go before the fake does,
// which TearDown sees to.
class KWinScriptTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Qt keeps connections by name, and this one is not closed, so the next test gets the same
        // one back. That is why TearDown has to take the object and the service name off it.
        kwin = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(busAddress(), QStringLiteral("fake-kwin")));
        if (!kwin->isConnected())
            GTEST_SKIP() << "no session bus";
        ASSERT_TRUE(kwin->registerService(QStringLiteral("org.kde.KWin")));
        ASSERT_TRUE(kwin->registerVirtualObject(QStringLiteral("/Scripting"), &scripting));
    }
    void TearDown() override
    {
        // The back-end goes first, so it does not react to KWin leaving. The object is then
        // unregistered while scripting still exists, because the connection refers to it. After a
        // skipped SetUp there may be no connection, hence the check.
        windows.reset();
        if (kwin && kwin->isConnected()) {
            kwin->unregisterObject(QStringLiteral("/Scripting"));
            kwin->unregisterService(QStringLiteral("org.kde.KWin"));
        }
    }

    /// What the script's `callDBus` does, from `from`'s connection; waits for the call to be handled.
    void callBack(QDBusConnection& from, const QString& method, const QString& argument)
    {
        // The connection name, path and interface must match those the back-end uses. Looking the
        // connection up by name gives its unique bus name, the address the script has to call.
        QDBusMessage call = QDBusMessage::createMethodCall(
            QDBusConnection(QStringLiteral("wren-kwin-windows")).baseService(),
            QStringLiteral("/app/wrenfold/Wrenfold/KWinWindows"), QStringLiteral("app.wrenfold.Wrenfold.KWinWindows"),
            method);
        call << argument;
        // The receiver lives in this process, so a blocking call could hold up the very code that
        // must answer. An error reply finishes the watcher as well, so a call that is turned down
        // ends the wait too.
        QDBusPendingCallWatcher watcher(from.asyncCall(call));
        ASSERT_TRUE(test::waitUntil([&] { return watcher.isFinished(); }));
    }

    std::unique_ptr<QDBusConnection> kwin;
    FakeKWinScripting scripting;
    QTemporaryDir folder;
    std::unique_ptr<DesktopWindows> windows;
};

TEST_F(KWinScriptTest, TheLoadedScriptCallsBackAtEveryActivation)
{
    // The folder is where the back-end writes the script; loadScript then hands its path to the
    // fake.
    windows = makeKWinDesktopWindows(busAddress(), folder.path());
    ASSERT_TRUE(test::waitUntil([&] { return windows->answer() == BackendAnswer::works; }));
    // A script a crashed run left behind goes first.
    EXPECT_EQ(scripting.calls, (QStringList{"unloadScript", "loadScript", "start"}));
    QFile script(scripting.scriptPath);
    ASSERT_TRUE(script.open(QIODevice::ReadOnly));
    const QByteArray text = script.readAll();
    // The script carries the unique name of our connection, so its calls reach this run of the
    // program.
    EXPECT_TRUE(text.contains(QDBusConnection(QStringLiteral("wren-kwin-windows")).baseService().toUtf8()));
    // The signal's name depends on the KWin release, so the script must know both.
    EXPECT_TRUE(text.contains("workspace.windowActivated") && text.contains("workspace.clientActivated"));

    int changes = 0;
    QObject::connect(windows.get(), &DesktopWindows::activeChanged, [&] { ++changes; });
    callBack(*kwin, QStringLiteral("WindowActivated"), QStringLiteral("org.kde.okular"));
    EXPECT_EQ(windows->activeAppId(), QStringLiteral("org.kde.okular"));
    EXPECT_EQ(changes, 1);
    // The ids come as one text with a line feed after each; the last line feed must not add an
    // empty id.
    callBack(*kwin, QStringLiteral("WindowsChanged"), QStringLiteral("org.kde.okular\nfirefox\n"));
    EXPECT_EQ(windows->appIds(), (QStringList{"org.kde.okular", "firefox"}));
    // An empty id means that no app is in front and must read as no value, not as an empty string.
    callBack(*kwin, QStringLiteral("WindowActivated"), QString());
    EXPECT_EQ(windows->activeAppId(), std::nullopt);

    // Only KWin moves the front app: another program on the bus is not heard.
    QDBusConnection other = QDBusConnection::connectToBus(busAddress(), QStringLiteral("fake-other"));
    // Nothing is in front at this point, so a call wrongly accepted would show as firefox.
    // callBack returns once the call is answered, so the check below does not merely run too
    // early.
    callBack(other, QStringLiteral("WindowActivated"), QStringLiteral("firefox"));
    EXPECT_EQ(windows->activeAppId(), std::nullopt);
}

TEST_F(KWinScriptTest, KWinGoingAwayForgetsTheFrontApp)
{
    windows = makeKWinDesktopWindows(busAddress(), folder.path());
    ASSERT_TRUE(test::waitUntil([&] { return windows->answer() == BackendAnswer::works; }));
    callBack(*kwin, QStringLiteral("WindowActivated"), QStringLiteral("org.kde.okular"));
    ASSERT_EQ(windows->activeAppId(), QStringLiteral("org.kde.okular"));
    // Only the service name goes; the connection stays open. The back-end must notice the change
    // of owner by itself.
    kwin->unregisterService(QStringLiteral("org.kde.KWin"));
    ASSERT_TRUE(test::waitUntil([&] { return windows->answer() == BackendAnswer::refused; }));
    EXPECT_EQ(windows->activeAppId(), std::nullopt);
}

TEST_F(KWinScriptTest, ARefusedScriptOrNoKWinRefuses)
{
    // Must be set before the back-end is made, since it loads the script without being told to.
    scripting.loadedId = -1;
    windows = makeKWinDesktopWindows(busAddress(), folder.path());
    ASSERT_TRUE(test::waitUntil([&] { return windows->answer() == BackendAnswer::refused; }));

    windows.reset();
    // The name is dropped before the second back-end exists, so that one never meets a running
    // KWin.
    kwin->unregisterService(QStringLiteral("org.kde.KWin"));
    QTemporaryDir untouched;
    // A subfolder that does not exist yet, so even creating it without writing a script would be
    // noticed.
    windows = makeKWinDesktopWindows(busAddress(), untouched.filePath(QStringLiteral("scripts")));
    ASSERT_TRUE(test::waitUntil([&] { return windows->answer() == BackendAnswer::refused; }));
    // Other desktops get no script file.
    EXPECT_FALSE(QFile::exists(untouched.filePath(QStringLiteral("scripts"))));
}

// Bus name and interface share the same text but do different jobs: the first is claimed and
// dropped to play the extension starting and stopping, the second labels its signals.
const QString shellName = QStringLiteral("app.wrenfold.Wrenfold.ShellExtension");
const QString shellPath = QStringLiteral("/app/wrenfold/Wrenfold/ShellExtension");
const QString shellInterface = QStringLiteral("app.wrenfold.Wrenfold.ShellExtension");

// What the extension answers while it runs.
class FakeShellExtension final : public QDBusVirtualObject
{
public:
    // The ids carry the .desktop ending here, unlike those in the KWin tests, and come back from
    // the back-end with it.
    QString focused = QStringLiteral("org.gnome.Evince.desktop");
    QStringList running{QStringLiteral("org.gnome.Evince.desktop"), QStringLiteral("firefox-esr.desktop")};

    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        if (message.member() == QLatin1String("FocusedApp"))
            return connection.send(message.createReply(focused));
        if (message.member() == QLatin1String("RunningApps"))
            return connection.send(message.createReply(running));
        return false;
    }
};

// Plays GNOME Shell with our extension in it, in the same way as the KWin fixture.
class GnomeShellExtensionWindowsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        shell = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(busAddress(), QStringLiteral("fake-shell")));
        if (!shell->isConnected())
            GTEST_SKIP() << "no session bus";
        // Only the object is registered here. The service name is left to the test, which claims
        // it at the moment the extension is meant to start.
        ASSERT_TRUE(shell->registerVirtualObject(shellPath, &extension));
    }
    void TearDown() override
    {
        // Same order as for KWin: back-end first, then the object, while extension is still alive.
        windows.reset();
        if (shell && shell->isConnected()) {
            shell->unregisterObject(shellPath);
            shell->unregisterService(shellName);
        }
    }

    // Sent without a destination, so it reaches whoever subscribed. It returns before delivery, so
    // callers have to wait for the effect.
    void emitSignal(const QString& name, const QVariant& argument)
    {
        QDBusMessage signal = QDBusMessage::createSignal(shellPath, shellInterface, name);
        signal << argument;
        shell->send(signal);
    }

    std::unique_ptr<QDBusConnection> shell;
    FakeShellExtension extension;
    std::unique_ptr<DesktopWindows> windows;
};

TEST_F(GnomeShellExtensionWindowsTest, FollowsTheExtensionFromWhenItRunsUntilItStops)
{
    windows = makeGnomeShellDesktopWindows(busAddress());
    // Installed but enabled only from the next login on: nothing answers yet.
    ASSERT_TRUE(test::waitUntil([&] { return windows->answer() == BackendAnswer::refused; }));

    // The back-end already exists and has refused; claiming the name must bring it back without
    // making a new one.
    ASSERT_TRUE(shell->registerService(shellName));
    ASSERT_TRUE(test::waitUntil([&] { return windows->answer() == BackendAnswer::works; }));
    // Checked without a further wait: by the time the back-end says it works, it must know the app
    // in front.
    EXPECT_EQ(windows->activeAppId(), QStringLiteral("org.gnome.Evince.desktop"));
    // The list of running apps gets a wait of its own, as it may arrive after the answer has
    // changed.
    ASSERT_TRUE(test::waitUntil([&] { return windows->appIds().size() == 2; }));

    emitSignal(QStringLiteral("FocusChanged"), QStringLiteral("firefox-esr.desktop"));
    ASSERT_TRUE(test::waitUntil([&] { return windows->activeAppId() == QStringLiteral("firefox-esr.desktop"); }));
    // The signal carries the full new list, which replaces the old one: two apps become one.
    emitSignal(QStringLiteral("RunningAppsChanged"), QStringList{QStringLiteral("firefox-esr.desktop")});
    ASSERT_TRUE(test::waitUntil([&] { return windows->appIds().size() == 1; }));

    // Losing the name must clear both the front app and the list, or values from a stopped
    // extension would live on.
    shell->unregisterService(shellName);
    ASSERT_TRUE(test::waitUntil([&] { return windows->answer() == BackendAnswer::refused; }));
    EXPECT_EQ(windows->activeAppId(), std::nullopt);
    EXPECT_TRUE(windows->appIds().isEmpty());
}

} // namespace
} // namespace wren

// Runs on a private session bus (see tests/CMakeLists.txt), where the test plays GNOME Shell's version property.

#include "support/WrenTest.h"

#include "Platform/GnomeShellExtension.h"
#include "support/EventLoop.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDBusVirtualObject>

#include <chrono>
#include <future>

namespace wren {
namespace {

// Answers just one call, a property Get for org.gnome.Shell's ShellVersion; returning false leaves
// any other call unhandled.
class FakeShell final : public QDBusVirtualObject
{
public:
    QString version;

    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        if (message.member() != QLatin1String("Get") || message.arguments().value(0).toString() != u"org.gnome.Shell"
            || message.arguments().value(1).toString() != u"ShellVersion")
            return false;
        // A property Get replies with a D-Bus variant, so the string is wrapped; a bare string
        // would have a different signature.
        return connection.send(message.createReply(QVariant::fromValue(QDBusVariant(version))));
    }
};

TEST(GnomeShellVersionTest, ReadsTheShellsVersionAndNothingWhereNoShellAnswers)
{
    const QString address = qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS");
    QDBusConnection bus = QDBusConnection::connectToBus(address, QStringLiteral("fake-gnome-shell"));
    if (!bus.isConnected())
        GTEST_SKIP() << "no session bus";
    // The read blocks, as it does on the app's pool thread; the fake answers on this one.
    const auto read = [&] {
        // Run on another thread because this one must keep its event loop turning for
        // handleMessage to be called; a direct call would wait for an answer that cannot be sent.
        std::future<QString> version = std::async(std::launch::async, [&] { return GnomeShellExtension::readShellVersion(address); });
        // The zero timeout only polls, so events are handled between checks.
        EXPECT_TRUE(test::waitUntil([&] { return version.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }));
        return version.get();
    };
    // Nobody owns the shell's name yet, so the read ends with an empty string.
    EXPECT_EQ(read(), QString());

    FakeShell shell;
    shell.version = QStringLiteral("43.9");
    // The object goes up before the name, so whoever sees the name finds an object that answers.
    ASSERT_TRUE(bus.registerVirtualObject(QStringLiteral("/org/gnome/Shell"), &shell));
    ASSERT_TRUE(bus.registerService(QStringLiteral("org.gnome.Shell")));
    EXPECT_EQ(read(), QStringLiteral("43.9"));
    bus.unregisterService(QStringLiteral("org.gnome.Shell"));
    // The connection holds a plain pointer to the local shell, so it is unregistered before that
    // goes out of scope.
    bus.unregisterObject(QStringLiteral("/org/gnome/Shell"));
    QDBusConnection::disconnectFromBus(QStringLiteral("fake-gnome-shell"));
}

} // namespace
} // namespace wren

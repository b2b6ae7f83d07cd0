// Runs on a private session bus (see tests/CMakeLists.txt), where the test owns GNOME's idle monitor and the
// screen saver's names.

#include "support/WrenTest.h"

#include "Platform/IdleTime.h"
#include "support/EventLoop.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>

namespace wren {
namespace {

const QString mutterName = QStringLiteral("org.gnome.Mutter.IdleMonitor");
const QString mutterPath = QStringLiteral("/org/gnome/Mutter/IdleMonitor/Core");
const QString screenSaverName = QStringLiteral("org.freedesktop.ScreenSaver");
const QString screenSaverPath = QStringLiteral("/org/freedesktop/ScreenSaver");

// GetIdletime in milliseconds, GetSessionIdleTime in seconds; `wrongShape` answers with text instead.
class FakeIdleService final : public QDBusVirtualObject
{
public:
    // The C++ types of these two fields set the D-Bus types of the replies: unsigned 64-bit for
    // milliseconds, unsigned 32-bit for seconds.
    quint64 idleMilliseconds = 0;
    uint idleSeconds = 0;
    bool wrongShape = false;
    // Counts every message that reaches handleMessage, whatever the answer, so a test can tell
    // whether the client has asked again.
    int calls = 0;

    QString introspect(const QString&) const override { return {}; }
    // One object plays both services and chooses the reply by method name alone, without looking
    // at path or interface. wrongShape is tested first and so overrides both methods; false
    // reports an unknown method as not handled.
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        ++calls;
        if (wrongShape)
            return connection.send(message.createReply(QStringLiteral("soon")));
        if (message.member() == QLatin1String("GetIdletime"))
            return connection.send(message.createReply(QVariant::fromValue(idleMilliseconds)));
        if (message.member() == QLatin1String("GetSessionIdleTime"))
            return connection.send(message.createReply(QVariant::fromValue(idleSeconds)));
        return false;
    }
};

class DBusIdleTimeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A named connection of its own keeps the fake service apart from Qt's shared session bus
        // connection.
        bus = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(address(), QStringLiteral("fake-idle")));
        if (!bus->isConnected())
            GTEST_SKIP() << "no session bus";
    }
    // Runs after a skipped SetUp too, hence the check for a connection. Dropping the
    // QDBusConnection object doesn't close a named connection, so names left registered would
    // still be owned in the next test, and ScreenSaverSecondsServeWhereMutterIsMissing needs the
    // Mutter name to be free. Both pairs are released whichever one was offered.
    void TearDown() override
    {
        if (bus && bus->isConnected()) {
            for (const QString& path : {mutterPath, screenSaverPath})
                bus->unregisterObject(path);
            for (const QString& name : {mutterName, screenSaverName})
                bus->unregisterService(name);
        }
    }

    static QString address() { return qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS"); }
    // Tests call this before they create the IdleTime, so that its first question already finds an
    // owner for the name.
    void offer(const QString& name, const QString& path)
    {
        ASSERT_TRUE(bus->registerService(name));
        ASSERT_TRUE(bus->registerVirtualObject(path, &service));
    }

    std::unique_ptr<QDBusConnection> bus;
    FakeIdleService service;
};

TEST_F(DBusIdleTimeTest, MutterMillisecondsAreReadWithoutWaitingAndFollowed)
{
    service.idleMilliseconds = 4500;
    offer(mutterName, mutterPath);
    const std::unique_ptr<IdleTime> idle = makeDBusIdleTime(DBusIdleService::mutterIdleMonitor, address());
    // Nothing is known before the first answer: 0, which never pauses a session.
    EXPECT_EQ(idle->answer(), BackendAnswer::asking);
    EXPECT_EQ(idle->seconds(), 0.0);
    // The predicate reads seconds() again on each round until the answer has come in. 4500 ms
    // become exactly 4.5, a value a double holds without rounding, so == is sound here.
    ASSERT_TRUE(test::waitUntil([&] { return idle->seconds() == 4.5; }));
    EXPECT_EQ(idle->answer(), BackendAnswer::works);
    service.idleMilliseconds = 120000;
    // The same object must pick up the new value, which shows that the first answer isn't kept for
    // good.
    ASSERT_TRUE(test::waitUntil([&] { return idle->seconds() == 120.0; }));
}

TEST_F(DBusIdleTimeTest, ScreenSaverSecondsServeWhereMutterIsMissing)
{
    service.idleSeconds = 42;
    offer(screenSaverName, screenSaverPath);
    std::vector<std::unique_ptr<IdleTime>> candidates;
    // Mutter comes first in the chain though nobody owns its name here; the chain has to pass over
    // it to reach the 42 seconds of the screen saver, which need no conversion.
    candidates.push_back(makeDBusIdleTime(DBusIdleService::mutterIdleMonitor, address()));
    candidates.push_back(makeDBusIdleTime(DBusIdleService::screenSaver, address()));
    const std::unique_ptr<IdleTime> chain = makeIdleTimeChain(std::move(candidates));
    ASSERT_TRUE(test::waitUntil([&] { return chain->seconds() == 42.0; }));
    EXPECT_EQ(chain->answer(), BackendAnswer::works);
}

TEST_F(DBusIdleTimeTest, AnAnswerOfAnotherShapeRefuses)
{
    service.wrongShape = true;
    offer(mutterName, mutterPath);
    const std::unique_ptr<IdleTime> idle = makeDBusIdleTime(DBusIdleService::mutterIdleMonitor, address());
    ASSERT_TRUE(test::waitUntil([&] { return idle->answer() == BackendAnswer::refused; }));
    // Taken once the refusal is seen, so the comparison below covers just the read of seconds() in
    // between.
    const int calls = service.calls;
    EXPECT_EQ(idle->seconds(), 0.0);
    EXPECT_EQ(service.calls, calls); // a refused service is asked no more
}

} // namespace
} // namespace wren

// Runs on a private session bus (see tests/CMakeLists.txt), where the test owns org.freedesktop.login1.

#include "support/WrenTest.h"

#include "Platform/SessionEventsSource.h"
#include "support/EventLoop.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDBusVirtualObject>

namespace wren {
namespace {

const QString sessionPath = QStringLiteral("/org/freedesktop/login1/session/_31");

// Answers GetSessionByPID and the session's LockedHint.
class FakeLogind final : public QDBusVirtualObject
{
public:
    bool locked = false;

    QString introspect(const QString&) const override { return {}; }
    // Any property asked for with Get is answered with the lock state, as the arguments are not
    // looked at. Other calls return false and are left to Qt D-Bus, which answers with an error.
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        if (message.member() == QLatin1String("GetSessionByPID"))
            return connection.send(message.createReply(QVariant::fromValue(QDBusObjectPath(sessionPath))));
        if (message.member() == QLatin1String("Get"))
            return connection.send(message.createReply(QVariant::fromValue(QDBusVariant(locked))));
        return false;
    }
};

class SessionEventsSourceTest : public ::testing::Test
{
protected:
    // Uses the application's shared session connection, on which calls are answered from the main
    // event loop. A source that blocked on its first read would therefore get no answer; it has to
    // read asynchronously.
    void SetUp() override
    {
        bus = std::make_unique<QDBusConnection>(QDBusConnection::sessionBus());
        if (!bus->isConnected())
            GTEST_SKIP() << "no session bus";
        ASSERT_TRUE(bus->registerService(QStringLiteral("org.freedesktop.login1")));
        // One object serves both paths: the manager, which names the session, and the session
        // itself, which holds the lock state.
        ASSERT_TRUE(bus->registerVirtualObject(QStringLiteral("/org/freedesktop/login1"), &logind));
        ASSERT_TRUE(bus->registerVirtualObject(sessionPath, &logind));
    }
    // The shared connection outlives the fixture, so the paths and the name are given back before
    // logind is destroyed and the next test registers its own.
    void TearDown() override
    {
        if (bus && bus->isConnected()) {
            bus->unregisterObject(QStringLiteral("/org/freedesktop/login1"));
            bus->unregisterObject(sessionPath);
            bus->unregisterService(QStringLiteral("org.freedesktop.login1"));
        }
    }

    // logind sends true just before the machine sleeps and false once it has woken.
    void prepareForSleep(bool sleeping)
    {
        QDBusMessage signal = QDBusMessage::createSignal(
            QStringLiteral("/org/freedesktop/login1"), QStringLiteral("org.freedesktop.login1.Manager"),
            QStringLiteral("PrepareForSleep"));
        signal << sleeping;
        bus->send(signal);
    }
    // Sends the new value inside the signal and leaves logind.locked alone, so a source that asked
    // again with Get would still read the old one.
    void lockedHintChanged(bool value)
    {
        QDBusMessage signal = QDBusMessage::createSignal(sessionPath, QStringLiteral("org.freedesktop.DBus.Properties"),
                                                         QStringLiteral("PropertiesChanged"));
        signal << QStringLiteral("org.freedesktop.login1.Session")
               << QVariantMap{{QStringLiteral("LockedHint"), value}} << QStringList();
        bus->send(signal);
    }

    std::unique_ptr<SessionEventsSource> makeSource()
    {
        return makeLogindSessionEventsSource(qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS"));
    }

    std::unique_ptr<QDBusConnection> bus;
    FakeLogind logind;
};

TEST_F(SessionEventsSourceTest, WakeIsPrepareForSleepFalseOnly)
{
    // Starts locked so that the unlock sent at the end is a real change and can serve as the end
    // marker.
    logind.locked = true;
    const std::unique_ptr<SessionEventsSource> source = makeSource();
    ASSERT_NE(source, nullptr);
    // The first read has to be in before the handlers are connected: its own change to locked
    // would set lockSeen too early, before the sleep signals had arrived.
    ASSERT_TRUE(test::waitUntil([&] { return source->isLocked(); }));
    int wakes = 0;
    bool lockSeen = false;
    QObject::connect(source.get(), &SessionEventsSource::didWake, [&] { ++wakes; });
    QObject::connect(source.get(), &SessionEventsSource::lockedChanged, [&] { lockSeen = true; });
    // Two true and one false tell the rules apart: counting each signal would give 3, counting
    // sleeps 2, counting wakes 1.
    prepareForSleep(true);
    prepareForSleep(false);
    prepareForSleep(true);
    // Signals from one sender arrive in order: once this one is in, the sleep signals before it are too.
    lockedHintChanged(false);
    ASSERT_TRUE(test::waitUntil([&] { return lockSeen; }));
    EXPECT_EQ(wakes, 1);
}

TEST_F(SessionEventsSourceTest, FollowsTheSessionsLockedHint)
{
    logind.locked = true;
    const std::unique_ptr<SessionEventsSource> source = makeSource();
    ASSERT_NE(source, nullptr);
    // The session is locked already, but the answer can only come in once the event loop runs, so
    // the source starts as unlocked and then reports the change.
    EXPECT_FALSE(source->isLocked());
    QList<bool> changes;
    QObject::connect(source.get(), &SessionEventsSource::lockedChanged, [&](bool locked) { changes << locked; });
    ASSERT_TRUE(test::waitUntil([&] { return source->isLocked(); }));
    EXPECT_EQ(changes, QList<bool>{true});
    changes.clear();
    // Repeats the known state, so it must not be announced. If it were, the list would begin with
    // true and the comparison with a lone false would fail.
    lockedHintChanged(true);
    lockedHintChanged(false);
    ASSERT_TRUE(test::waitUntil([&] { return !changes.isEmpty(); }));
    EXPECT_EQ(changes, QList<bool>{false});
    EXPECT_FALSE(source->isLocked());
}

TEST(SessionEventsSourceNullTest, UnreachableBusGivesNoSource)
{
    // A bus that cannot be reached gives a null pointer, so the caller must check it; the null
    // source stands in and reports an unlocked session.
    EXPECT_EQ(makeLogindSessionEventsSource(QStringLiteral("unix:path=/nonexistent/bus")), nullptr);
    const std::unique_ptr<SessionEventsSource> null = makeNullSessionEventsSource();
    EXPECT_FALSE(null->isLocked());
}

} // namespace
} // namespace wren

// Runs on a private session bus (see tests/CMakeLists.txt), where the test owns the desktop portal's name.

#include "support/EventLoop.h"
#include "support/WrenTest.h"

#include "Platform/ReduceMotionSource.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QSignalSpy>
#include <QThread>

namespace wren {
namespace {

const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString settingsInterface = QStringLiteral("org.freedesktop.portal.Settings");

// Answers Settings.Read for "enable-animations"; older portals wrap the value twice.
class FakePortal final : public QDBusVirtualObject
{
public:
    bool animations = true;
    bool doubleWrapped = false;

    QString introspect(const QString&) const override { return {}; }
    // Runs in the portal thread, where the object was moved, so it can answer while the main
    // thread is blocked in the source's read. Returning false leaves a message unhandled, and Qt
    // D-Bus then answers with an error of its own.
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        if (message.member() != QLatin1String("Read"))
            return false;
        // value(0) and value(1) give an invalid variant for a missing argument, so a short call
        // turns into empty strings and gets the NotFound reply instead of reading out of range.
        const QStringList args{message.arguments().value(0).toString(), message.arguments().value(1).toString()};
        if (args != QStringList{"org.gnome.desktop.interface", "enable-animations"})
            return connection.send(message.createErrorReply(QStringLiteral("org.freedesktop.portal.Error.NotFound"),
                                                            QStringLiteral("no such key")));
        QDBusVariant value(animations);
        // The inner value goes through QVariant::fromValue first: QDBusVariant(value) alone would
        // just copy it and add no second layer. With animations off the reply is then
        // variant(variant(false)) instead of variant(false).
        if (doubleWrapped)
            value = QDBusVariant(QVariant::fromValue(value));
        return connection.send(message.createReply(QVariant::fromValue(value)));
    }
};

class ReduceMotionSourceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A connection of its own: the application's default session connection holds incoming calls back until
        // the main event loop first runs, and the source's blocking read keeps that loop from running.
        bus = std::make_unique<QDBusConnection>(
            QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("fake-portal")));
        if (!bus->isConnected())
            GTEST_SKIP() << "no session bus";
        // The source reads with a blocking call from the main thread, so the portal answers from another.
        portal.moveToThread(&portalThread);
        portalThread.start();
        ASSERT_TRUE(bus->registerService(QStringLiteral("org.freedesktop.portal.Desktop")));
        ASSERT_TRUE(bus->registerVirtualObject(portalPath, &portal));
    }
    // Runs after a skipped SetUp too, hence the check on the connection. The object is
    // unregistered while its thread still runs, and the thread is ended here because destroying a
    // running QThread aborts the program. The bus handle goes before disconnectFromBus, since a
    // named connection closes only once no handle refers to it; the next test can then open the
    // same name afresh.
    void TearDown() override
    {
        if (bus && bus->isConnected()) {
            bus->unregisterObject(portalPath);
            bus->unregisterService(QStringLiteral("org.freedesktop.portal.Desktop"));
        }
        bus.reset();
        QDBusConnection::disconnectFromBus(QStringLiteral("fake-portal"));
        portalThread.quit();
        portalThread.wait();
    }

    void settingChanged(const QString& nameSpace, const QString& key, bool value)
    {
        QDBusMessage signal =
            QDBusMessage::createSignal(portalPath, settingsInterface, QStringLiteral("SettingChanged"));
        // The value is wrapped in a QDBusVariant so that it travels as a D-Bus variant, as the
        // portal's signal declares it, and not as a bare boolean.
        signal << nameSpace << key << QVariant::fromValue(QDBusVariant(value));
        bus->send(signal);
    }

    std::unique_ptr<ReduceMotionSource> makeSource()
    {
        return makePortalReduceMotionSource(qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS"));
    }

    // A pointer because QDBusConnection has no default constructor and is opened only in SetUp.
    std::unique_ptr<QDBusConnection> bus;
    QThread portalThread;
    FakePortal portal;
};

TEST_F(ReduceMotionSourceTest, ReducedWhenAnimationsAreOffInEitherReplyShape)
{
    // Builds a new source on each call, so each check makes its own first read of the portal. An
    // ASSERT cannot be used in a lambda that returns a value, so the null check is repeated in the
    // return.
    const auto reduced = [this] {
        const std::unique_ptr<ReduceMotionSource> source = makeSource();
        EXPECT_NE(source, nullptr);
        return source && source->reduceMotion();
    };
    portal.animations = false;
    EXPECT_TRUE(reduced());
    portal.doubleWrapped = true;
    EXPECT_TRUE(reduced());
    portal.animations = true;
    EXPECT_FALSE(reduced());
}

TEST_F(ReduceMotionSourceTest, FollowsSettingChangedForItsKeyOnly)
{
    const std::unique_ptr<ReduceMotionSource> source = makeSource();
    ASSERT_NE(source, nullptr);
    QSignalSpy changed(source.get(), &ReduceMotionSource::reduceMotionChanged);
    // The other key goes first. Signals from one sender arrive in order, so once the second has
    // been seen the first has been handled too, and a count of exactly one shows that it was
    // ignored.
    settingChanged(QStringLiteral("org.gnome.desktop.interface"), QStringLiteral("gtk-theme"), false);
    settingChanged(QStringLiteral("org.gnome.desktop.interface"), QStringLiteral("enable-animations"), false);
    ASSERT_TRUE(test::waitUntil([&] { return !changed.isEmpty(); }));
    ASSERT_EQ(changed.size(), 1);
    // The setting says whether animations are on, the signal whether motion is reduced:
    // enable-animations false arrives as true.
    EXPECT_TRUE(changed.front().front().toBool());
    EXPECT_TRUE(source->reduceMotion());
}

// The launch's source waits for nothing: motion is allowed until the portal's answer comes in, then it follows.
TEST_F(ReduceMotionSourceTest, TheLaunchSourceAllowsMotionUntilThePortalAnswersThenFollowsIt)
{
    portal.animations = false;
    const std::unique_ptr<ReduceMotionSource> source = makeReduceMotionSource();
    EXPECT_FALSE(source->reduceMotion());
    // Attached after the source is made, yet it must catch the first change: the portal's answer
    // may only be taken in by the event loop, which waitUntil runs.
    QSignalSpy changed(source.get(), &ReduceMotionSource::reduceMotionChanged);
    ASSERT_TRUE(test::waitUntil([&] { return !changed.isEmpty(); }));
    EXPECT_TRUE(changed.front().front().toBool());
    EXPECT_TRUE(source->reduceMotion());

    settingChanged(QStringLiteral("org.gnome.desktop.interface"), QStringLiteral("enable-animations"), true);
    // The spy still holds the change from the first answer, so the setting's own change is the
    // second entry.
    ASSERT_TRUE(test::waitUntil([&] { return changed.size() >= 2; }));
    EXPECT_FALSE(source->reduceMotion());
}

TEST(ReduceMotionSourceNullTest, NoPortalGivesNoSourceAndTheNullOneNeverReduces)
{
    EXPECT_EQ(makePortalReduceMotionSource(QStringLiteral("unix:path=/nonexistent/bus")), nullptr);
    EXPECT_FALSE(makeNullReduceMotionSource()->reduceMotion());
}

} // namespace
} // namespace wren

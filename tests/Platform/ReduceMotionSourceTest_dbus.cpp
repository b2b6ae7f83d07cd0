// Runs on a private session bus (see tests/CMakeLists.txt), where the test owns the desktop portal's name.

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
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        if (message.member() != QLatin1String("Read"))
            return false;
        const QStringList args{message.arguments().value(0).toString(), message.arguments().value(1).toString()};
        if (args != QStringList{"org.gnome.desktop.interface", "enable-animations"})
            return connection.send(message.createErrorReply(QStringLiteral("org.freedesktop.portal.Error.NotFound"),
                                                            QStringLiteral("no such key")));
        QDBusVariant value(animations);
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
        bus = std::make_unique<QDBusConnection>(QDBusConnection::sessionBus());
        if (!bus->isConnected())
            GTEST_SKIP() << "no session bus";
        // The source reads with a blocking call from the main thread, so the portal answers from another.
        portal.moveToThread(&portalThread);
        portalThread.start();
        ASSERT_TRUE(bus->registerService(QStringLiteral("org.freedesktop.portal.Desktop")));
        ASSERT_TRUE(bus->registerVirtualObject(portalPath, &portal));
    }
    void TearDown() override
    {
        if (bus && bus->isConnected()) {
            bus->unregisterObject(portalPath);
            bus->unregisterService(QStringLiteral("org.freedesktop.portal.Desktop"));
        }
        portalThread.quit();
        portalThread.wait();
    }

    void settingChanged(const QString& nameSpace, const QString& key, bool value)
    {
        QDBusMessage signal = QDBusMessage::createSignal(portalPath, settingsInterface, QStringLiteral("SettingChanged"));
        signal << nameSpace << key << QVariant::fromValue(QDBusVariant(value));
        bus->send(signal);
    }

    std::unique_ptr<ReduceMotionSource> makeSource()
    {
        return makePortalReduceMotionSource(qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS"));
    }

    std::unique_ptr<QDBusConnection> bus;
    QThread portalThread;
    FakePortal portal;
};

// Disabled until the in-process fake portal answers: its virtual object never receives the Read call yet, so
// makeSource() finds no portal. The null path below runs.
TEST_F(ReduceMotionSourceTest, DISABLED_ReducedWhenAnimationsAreOffInEitherReplyShape)
{
    portal.animations = false;
    EXPECT_TRUE(makeSource()->reduceMotion());
    portal.doubleWrapped = true;
    EXPECT_TRUE(makeSource()->reduceMotion());
    portal.animations = true;
    EXPECT_FALSE(makeSource()->reduceMotion());
}

TEST_F(ReduceMotionSourceTest, DISABLED_FollowsSettingChangedForItsKeyOnly)
{
    const std::unique_ptr<ReduceMotionSource> source = makeSource();
    ASSERT_NE(source, nullptr);
    QSignalSpy changed(source.get(), &ReduceMotionSource::reduceMotionChanged);
    settingChanged(QStringLiteral("org.gnome.desktop.interface"), QStringLiteral("gtk-theme"), false);
    settingChanged(QStringLiteral("org.gnome.desktop.interface"), QStringLiteral("enable-animations"), false);
    ASSERT_TRUE(changed.wait(5000));
    ASSERT_EQ(changed.size(), 1);
    EXPECT_TRUE(changed.front().front().toBool());
    EXPECT_TRUE(source->reduceMotion());
}

TEST(ReduceMotionSourceNullTest, NoPortalGivesNoSourceAndTheNullOneNeverReduces)
{
    EXPECT_EQ(makePortalReduceMotionSource(QStringLiteral("unix:path=/nonexistent/bus")), nullptr);
    EXPECT_FALSE(makeNullReduceMotionSource()->reduceMotion());
}

} // namespace
} // namespace wren

// Runs on a private session bus (see tests/CMakeLists.txt), where the test plays the desktop portal with its
// global shortcuts, and KDE's global shortcuts service.

#include "support/WrenTest.h"

#include "Platform/GlobalHotKey.h"
#include "Platform/HotKeyBackend.h"
#include "support/EventLoop.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDBusVirtualObject>

namespace wren::test {

struct FakePortalShortcut
{
    QString id;
    QVariantMap properties;
};

QDBusArgument& operator<<(QDBusArgument& argument, const FakePortalShortcut& shortcut)
{
    argument.beginStructure();
    argument << shortcut.id << shortcut.properties;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, FakePortalShortcut& shortcut)
{
    argument.beginStructure();
    argument >> shortcut.id >> shortcut.properties;
    argument.endStructure();
    return argument;
}

/// A key sequence as KDE's global shortcuts service sends it: `(ai)`, four key combinations, 0 for none.
struct FakeKdeKeySequence
{
    QList<int> keys;
};

QDBusArgument& operator<<(QDBusArgument& argument, const FakeKdeKeySequence& sequence)
{
    argument.beginStructure();
    argument << sequence.keys;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, FakeKdeKeySequence& sequence)
{
    argument.beginStructure();
    argument >> sequence.keys;
    argument.endStructure();
    return argument;
}

} // namespace wren::test

Q_DECLARE_METATYPE(wren::test::FakePortalShortcut)
Q_DECLARE_METATYPE(wren::test::FakeKdeKeySequence)

namespace wren {
namespace {

using test::FakeKdeKeySequence;
using test::FakePortalShortcut;

const QString portalName = QStringLiteral("org.freedesktop.portal.Desktop");
const QString desktopPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString shortcutsInterface = QStringLiteral("org.freedesktop.portal.GlobalShortcuts");

// The shortcuts part of a desktop portal: sessions and binds answered through Request.Response as a portal does,
// after the call has returned the request's path.
class FakeShortcutsPortal final : public QDBusVirtualObject
{
public:
    QString triggerDescription = QStringLiteral("Alt+Space");
    uint bindResponse = 0;
    QStringList preferredTriggers;
    QStringList closedSessions;
    QString session;

    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        const QString member = message.member();
        if (member == QLatin1String("Get"))
            return connection.send(message.createReply(QVariant::fromValue(QDBusVariant(uint(1)))));
        if (member == QLatin1String("Close")) {
            closedSessions.append(message.path());
            return connection.send(message.createReply());
        }
        if (member == QLatin1String("CreateSession")) {
            const QVariantMap options = qdbus_cast<QVariantMap>(message.arguments().value(0));
            session = desktopPath + QStringLiteral("/session/") + sender(message) + QLatin1Char('/')
                + options.value(QStringLiteral("session_handle_token")).toString();
            return respond(message, connection, options, 0, {{QStringLiteral("session_handle"), session}});
        }
        if (member == QLatin1String("BindShortcuts")) {
            QList<FakePortalShortcut> shortcuts;
            message.arguments().value(1).value<QDBusArgument>() >> shortcuts;
            for (const FakePortalShortcut& shortcut : shortcuts)
                preferredTriggers.append(shortcut.properties.value(QStringLiteral("preferred_trigger")).toString());
            const QVariantMap options = qdbus_cast<QVariantMap>(message.arguments().value(3));
            const QList<FakePortalShortcut> bound{
                {QStringLiteral("capture"), {{QStringLiteral("trigger_description"), triggerDescription}}}};
            return respond(message, connection, options, bindResponse,
                           {{QStringLiteral("shortcuts"), QVariant::fromValue(bound)}});
        }
        return false;
    }

    static QString sender(const QDBusMessage& message)
    {
        QString name = message.service().mid(1);
        return name.replace(QLatin1Char('.'), QLatin1Char('_'));
    }

private:
    bool respond(const QDBusMessage& message, const QDBusConnection& connection, const QVariantMap& options,
                 uint response, const QVariantMap& results)
    {
        const QString request = desktopPath + QStringLiteral("/request/") + sender(message) + QLatin1Char('/')
            + options.value(QStringLiteral("handle_token")).toString();
        QDBusConnection bus = connection;
        bus.send(message.createReply(QVariant::fromValue(QDBusObjectPath(request))));
        QDBusMessage signal =
            QDBusMessage::createSignal(request, QStringLiteral("org.freedesktop.portal.Request"), QStringLiteral("Response"));
        signal << response << results;
        return bus.send(signal);
    }
};

class PortalHotKeyTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        qDBusRegisterMetaType<FakePortalShortcut>();
        qDBusRegisterMetaType<QList<FakePortalShortcut>>();
        bus = std::make_unique<QDBusConnection>(
            QDBusConnection::connectToBus(address(), QStringLiteral("fake-shortcuts-portal")));
        if (!bus->isConnected())
            GTEST_SKIP() << "no session bus";
        ASSERT_TRUE(bus->registerVirtualObject(desktopPath, &portal, QDBusConnection::SubPath));
    }
    void TearDown() override
    {
        hotKey.reset();
        if (bus && bus->isConnected()) {
            bus->unregisterObject(desktopPath);
            bus->unregisterService(portalName);
        }
    }

    static QString address() { return qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS"); }

    void makeHotKey()
    {
        hotKey = std::make_unique<GlobalHotKey>([this] { ++presses; }, makePortalHotKeyBackend(address()));
        QObject::connect(hotKey.get(), &GlobalHotKey::answered,
                         [this](const HotKeyAnswer& answer) { answers.append(answer); });
    }

    void activated(const QString& session, const QString& id)
    {
        QDBusMessage signal = QDBusMessage::createSignal(desktopPath, shortcutsInterface, QStringLiteral("Activated"));
        signal << QVariant::fromValue(QDBusObjectPath(session)) << id << quint64(1234) << QVariantMap();
        bus->send(signal);
    }

    std::unique_ptr<QDBusConnection> bus;
    FakeShortcutsPortal portal;
    std::unique_ptr<GlobalHotKey> hotKey;
    QList<HotKeyAnswer> answers;
    int presses = 0;
};

TEST_F(PortalHotKeyTest, BindsTheChoiceAsPreferredTriggerAndRunsTheActionOnActivation)
{
    ASSERT_TRUE(bus->registerService(portalName));
    makeHotKey();
    // Asked, not refused: the portal's word comes later.
    EXPECT_TRUE(hotKey->registerShortcut(CaptureShortcut::controlOptionSpace));
    ASSERT_TRUE(test::waitUntil([&] { return !answers.isEmpty(); }));
    EXPECT_EQ(answers, (QList<HotKeyAnswer>{{HotKeyAnswer::State::held, QStringLiteral("Alt+Space")}}));
    EXPECT_EQ(portal.preferredTriggers, QStringList{"CTRL+ALT+space"});

    activated(QStringLiteral("/org/freedesktop/portal/desktop/session/other/x"), QStringLiteral("capture"));
    activated(portal.session, QStringLiteral("another"));
    activated(portal.session, QStringLiteral("capture"));
    ASSERT_TRUE(test::waitUntil([&] { return presses > 0; }));
    EXPECT_EQ(presses, 1);

    // The student rebinds it in the desktop's settings: the row shows the new keys.
    QDBusMessage changed = QDBusMessage::createSignal(desktopPath, shortcutsInterface, QStringLiteral("ShortcutsChanged"));
    changed << QVariant::fromValue(QDBusObjectPath(portal.session))
            << QVariant::fromValue(QList<FakePortalShortcut>{
                   {QStringLiteral("capture"), {{QStringLiteral("trigger_description"), QStringLiteral("Meta+C")}}}});
    bus->send(changed);
    ASSERT_TRUE(test::waitUntil([&] { return answers.size() == 2; }));
    EXPECT_EQ(answers.back(), (HotKeyAnswer{HotKeyAnswer::State::held, QStringLiteral("Meta+C")}));

    // Off closes the session, so the desktop forgets the binding.
    const QString session = portal.session;
    EXPECT_TRUE(hotKey->registerShortcut(CaptureShortcut::off));
    ASSERT_TRUE(test::waitUntil([&] { return portal.closedSessions == QStringList{session}; }));
}

TEST_F(PortalHotKeyTest, ABindTheStudentCancelledIsDeclined)
{
    portal.bindResponse = 1;
    ASSERT_TRUE(bus->registerService(portalName));
    makeHotKey();
    EXPECT_TRUE(hotKey->registerShortcut(CaptureShortcut::optionSpace));
    ASSERT_TRUE(test::waitUntil([&] { return !answers.isEmpty(); }));
    EXPECT_EQ(answers, (QList<HotKeyAnswer>{{HotKeyAnswer::State::declined, {}}}));
}

TEST_F(PortalHotKeyTest, ADesktopThatDeclinesRefuses)
{
    portal.bindResponse = 2;
    ASSERT_TRUE(bus->registerService(portalName));
    makeHotKey();
    EXPECT_TRUE(hotKey->registerShortcut(CaptureShortcut::optionSpace));
    ASSERT_TRUE(test::waitUntil([&] { return !answers.isEmpty(); }));
    EXPECT_EQ(answers, (QList<HotKeyAnswer>{{HotKeyAnswer::State::refused, {}}}));
}

TEST_F(PortalHotKeyTest, NoPortalMeansTheCommandMustBeBoundByHand)
{
    makeHotKey();
    hotKey->registerShortcut(CaptureShortcut::optionSpace);
    ASSERT_TRUE(test::waitUntil([&] { return !answers.isEmpty(); }));
    EXPECT_EQ(answers, (QList<HotKeyAnswer>{{HotKeyAnswer::State::unavailable, {}}}));
    // Known missing from then on: refused at once.
    EXPECT_FALSE(hotKey->registerShortcut(CaptureShortcut::shiftCommandSpace));
}

const QString kdeName = QStringLiteral("org.kde.kglobalaccel");
const QString kdeInterface = QStringLiteral("org.kde.KGlobalAccel");
const QString componentPath = QStringLiteral("/component/app_wrenfold_Wrenfold");
const QStringList captureActionId{"app.wrenfold.Wrenfold", "capture", "Wrenfold", "Quick Capture"};

QList<FakeKdeKeySequence> kdeSequences(const QList<int>& keys)
{
    QList<FakeKdeKeySequence> sequences;
    for (const int key : keys)
        sequences.append({{key, 0, 0, 0}});
    return sequences;
}

// KDE's global shortcuts service in its key-sequence forms (the ones KDE Frameworks 5.90 and later offer, and the
// only ones of 6): registered actions, keys set (with the flags) and the keys it answers with, which are the ones
// asked for unless `keptKeys` stands for keys the student set in Plasma's settings.
class FakeKGlobalAccel final : public QDBusVirtualObject
{
public:
    FakeKGlobalAccel()
    {
        qDBusRegisterMetaType<FakeKdeKeySequence>();
        qDBusRegisterMetaType<QList<FakeKdeKeySequence>>();
    }

    QList<QStringList> registered;
    /// The first key of each sequence set, and the flags.
    QList<std::pair<QList<int>, uint>> setKeys;
    std::optional<QList<int>> keptKeys;

    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        const QString member = message.member();
        if (member == QLatin1String("doRegister")) {
            registered.append(message.arguments().value(0).toStringList());
            return connection.send(message.createReply());
        }
        if (member == QLatin1String("setShortcutKeys")) {
            QList<FakeKdeKeySequence> sequences;
            message.arguments().value(1).value<QDBusArgument>() >> sequences;
            QList<int> keys;
            for (const FakeKdeKeySequence& sequence : std::as_const(sequences))
                keys.append(sequence.keys.value(0));
            const uint flags = message.arguments().value(2).toUInt();
            setKeys.append({keys, flags});
            // Without NoAutoloading (4) the service keeps the keys it already had for the action.
            const QList<int> answer = keptKeys && !(flags & 4) ? *keptKeys : keys;
            return connection.send(message.createReply(QVariant::fromValue(kdeSequences(answer))));
        }
        if (member == QLatin1String("getComponent"))
            return connection.send(message.createReply(QVariant::fromValue(QDBusObjectPath(componentPath))));
        return false;
    }
};

class KdeHotKeyTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        bus = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(
            qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("fake-kglobalaccel")));
        if (!bus->isConnected())
            GTEST_SKIP() << "no session bus";
        ASSERT_TRUE(bus->registerVirtualObject(QStringLiteral("/kglobalaccel"), &service));
        ASSERT_TRUE(bus->registerService(kdeName));
    }
    void TearDown() override
    {
        hotKey.reset();
        if (bus && bus->isConnected()) {
            bus->unregisterObject(QStringLiteral("/kglobalaccel"));
            bus->unregisterService(kdeName);
        }
    }

    void makeHotKey()
    {
        hotKey = std::make_unique<GlobalHotKey>([this] { ++presses; },
                                                makeKdeHotKeyBackend(qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS")));
        QObject::connect(hotKey.get(), &GlobalHotKey::answered,
                         [this](const HotKeyAnswer& answer) { answers.append(answer); });
    }

    void pressed(const QString& component, const QString& action)
    {
        QDBusMessage signal = QDBusMessage::createSignal(componentPath, QStringLiteral("org.kde.kglobalaccel.Component"),
                                                         QStringLiteral("globalShortcutPressed"));
        signal << component << action << qlonglong(1234);
        bus->send(signal);
    }

    std::unique_ptr<QDBusConnection> bus;
    FakeKGlobalAccel service;
    std::unique_ptr<GlobalHotKey> hotKey;
    QList<HotKeyAnswer> answers;
    int presses = 0;
};

TEST_F(KdeHotKeyTest, RegistersTheActionSetsItsKeysAndHearsPressesAndChangesFromPlasma)
{
    makeHotKey();
    EXPECT_TRUE(hotKey->registerShortcut(CaptureShortcut::controlOptionSpace));
    ASSERT_TRUE(test::waitUntil([&] { return !answers.isEmpty(); }));
    EXPECT_EQ(service.registered, QList<QStringList>{captureActionId});
    const int ctrlAltSpace = (Qt::CTRL | Qt::ALT | Qt::Key_Space).toCombined();
    ASSERT_EQ(service.setKeys.size(), 1);
    EXPECT_EQ(service.setKeys[0].first, QList<int>{ctrlAltSpace});
    EXPECT_EQ(answers, (QList<HotKeyAnswer>{{HotKeyAnswer::State::held, QStringLiteral("Ctrl+Alt+Space")}}));

    // Presses of other components' actions, or of another action, are not ours.
    pressed(QStringLiteral("kwin"), QStringLiteral("capture"));
    pressed(captureActionId[0], QStringLiteral("other"));
    pressed(captureActionId[0], captureActionId[1]);
    ASSERT_TRUE(test::waitUntil([&] { return presses > 0; }));
    EXPECT_EQ(presses, 1);

    // The student rebinds it in Plasma's Shortcuts settings: the row shows the new keys.
    QDBusMessage changed = QDBusMessage::createSignal(QStringLiteral("/kglobalaccel"), kdeInterface,
                                                      QStringLiteral("yourShortcutsChanged"));
    changed << captureActionId << QVariant::fromValue(kdeSequences({(Qt::META | Qt::Key_C).toCombined()}));
    bus->send(changed);
    ASSERT_TRUE(test::waitUntil([&] { return answers.size() == 2; }));
    EXPECT_EQ(answers.back(), (HotKeyAnswer{HotKeyAnswer::State::held, QStringLiteral("Meta+C")}));

    // Off leaves the action listed with no keys.
    hotKey->registerShortcut(CaptureShortcut::off);
    ASSERT_TRUE(test::waitUntil([&] { return service.setKeys.size() == 2; }));
    EXPECT_EQ(service.setKeys[1].first, QList<int>{});
}

TEST_F(KdeHotKeyTest, KeysKeptFromPlasmaWinAtStartAndAChoiceMadeHereWinsAfter)
{
    service.keptKeys = QList<int>{(Qt::META | Qt::Key_C).toCombined()};
    makeHotKey();
    hotKey->registerShortcut(CaptureShortcut::optionSpace);
    ASSERT_TRUE(test::waitUntil([&] { return !answers.isEmpty(); }));
    EXPECT_EQ(answers.back(), (HotKeyAnswer{HotKeyAnswer::State::held, QStringLiteral("Meta+C")}));
    hotKey->registerShortcut(CaptureShortcut::shiftCommandSpace);
    ASSERT_TRUE(test::waitUntil([&] { return answers.size() == 2; }));
    EXPECT_EQ(answers.back(), (HotKeyAnswer{HotKeyAnswer::State::held, QStringLiteral("Ctrl+Shift+Space")}));
}

TEST(KdeHotKeyAbsentTest, NoServiceMeansTheCommandMustBeBoundByHand)
{
    QList<HotKeyAnswer> answers;
    GlobalHotKey hotKey([] {}, makeKdeHotKeyBackend(qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS")));
    QObject::connect(&hotKey, &GlobalHotKey::answered, [&](const HotKeyAnswer& answer) { answers.append(answer); });
    hotKey.registerShortcut(CaptureShortcut::optionSpace);
    ASSERT_TRUE(test::waitUntil([&] { return !answers.isEmpty(); }));
    EXPECT_EQ(answers, (QList<HotKeyAnswer>{{HotKeyAnswer::State::unavailable, {}}}));
}

} // namespace
} // namespace wren

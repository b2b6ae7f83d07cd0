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
#include <QMutex>
#include <QThread>

#include <map>
#include <optional>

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

void PrintTo(const HotKeyAnswer& answer, std::ostream* out)
{
    static const char* const states[] = {"held", "refused", "taken", "declined", "unavailable"};
    *out << states[int(answer.state)] << " \"" << answer.trigger.toStdString() << '"';
}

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
const int altSpace = (Qt::ALT | Qt::Key_Space).toCombined();
const int ctrlAltSpace = (Qt::CTRL | Qt::ALT | Qt::Key_Space).toCombined();
const int shiftCtrlSpace = (Qt::SHIFT | Qt::CTRL | Qt::Key_Space).toCombined();
const int metaC = (Qt::META | Qt::Key_C).toCombined();

QList<FakeKdeKeySequence> kdeSequences(const QList<int>& keys)
{
    QList<FakeKdeKeySequence> sequences;
    for (const int key : keys)
        sequences.append({{key, 0, 0, 0}});
    return sequences;
}

// KDE's global shortcuts service in its key-sequence forms (the ones KDE Frameworks 5.90 and later offer, and the
// only ones of 6), keeping its actions as kglobalshortcutsrc does across the app's starts: an action's present
// keys and default keys, whether it is present (its keys grabbed) and whether it is fresh (never given keys).
// setShortcutKeys without NoAutoloading answers with the keys kept for an action that is not fresh; keys another
// component holds are set as none. It answers from a thread of its own, so a call the app waits for (the quit's)
// gets its answer.
class FakeKGlobalAccel final : public QDBusVirtualObject
{
public:
    struct Action
    {
        QList<int> keys;
        QList<int> defaults;
        bool present = false;
        bool fresh = true;
    };

    FakeKGlobalAccel()
    {
        qDBusRegisterMetaType<FakeKdeKeySequence>();
        qDBusRegisterMetaType<QList<FakeKdeKeySequence>>();
    }

    /// Our action as the service keeps it; nothing before it was registered.
    std::optional<Action> capture() const
    {
        const QMutexLocker lock(&m_mutex);
        const auto found = m_actions.find(captureActionId[1]);
        return found == m_actions.end() ? std::nullopt : std::optional<Action>(found->second);
    }
    /// An entry the service read from its file at start.
    void keep(const Action& action)
    {
        const QMutexLocker lock(&m_mutex);
        m_actions[captureActionId[1]] = action;
    }
    /// The student set `keys` in Plasma's Shortcuts settings.
    void setInPlasma(const QList<int>& keys)
    {
        const QMutexLocker lock(&m_mutex);
        m_actions[captureActionId[1]].keys = keys;
    }
    /// Keys another component (KRunner) holds.
    void holdElsewhere(int key)
    {
        const QMutexLocker lock(&m_mutex);
        m_heldElsewhere.append(key);
    }
    QList<QStringList> registered() const
    {
        const QMutexLocker lock(&m_mutex);
        return m_registered;
    }
    /// The keys of each setShortcutKeys call other than the defaults', and its flags.
    QList<std::pair<QList<int>, uint>> setKeys() const
    {
        const QMutexLocker lock(&m_mutex);
        return m_setKeys;
    }

    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        const QMutexLocker lock(&m_mutex);
        const QString member = message.member();
        const QStringList id = message.arguments().value(0).toStringList();
        if (member == QLatin1String("doRegister")) {
            m_registered.append(id);
            m_actions.try_emplace(id.value(1));
            return connection.send(message.createReply());
        }
        if (member == QLatin1String("setInactive")) {
            if (const auto found = m_actions.find(id.value(1)); found != m_actions.end())
                found->second.present = false;
            return connection.send(message.createReply());
        }
        if (member == QLatin1String("setShortcutKeys")) {
            QList<FakeKdeKeySequence> sequences;
            message.arguments().value(1).value<QDBusArgument>() >> sequences;
            QList<int> keys;
            for (const FakeKdeKeySequence& sequence : std::as_const(sequences))
                keys.append(sequence.keys.value(0));
            const uint flags = message.arguments().value(2).toUInt();
            const auto found = m_actions.find(id.value(1));
            if (found == m_actions.end())
                return connection.send(message.createReply(QVariant::fromValue(kdeSequences({}))));
            Action& action = found->second;
            if (flags & 8) {
                action.defaults = keys;
                return connection.send(message.createReply(QVariant::fromValue(kdeSequences(keys))));
            }
            m_setKeys.append({keys, flags});
            const bool autoloading = !(flags & 4);
            if (!autoloading || action.fresh) {
                action.keys.clear();
                for (const int key : std::as_const(keys))
                    action.keys.append(m_heldElsewhere.contains(key) ? 0 : key);
                action.fresh = false;
            }
            if (flags & 2)
                action.present = true;
            return connection.send(message.createReply(QVariant::fromValue(kdeSequences(action.keys))));
        }
        if (member == QLatin1String("getComponent"))
            return connection.send(message.createReply(QVariant::fromValue(QDBusObjectPath(componentPath))));
        return false;
    }

private:
    mutable QMutex m_mutex;
    std::map<QString, Action> m_actions;
    QList<int> m_heldElsewhere;
    QList<QStringList> m_registered;
    QList<std::pair<QList<int>, uint>> m_setKeys;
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
        service.moveToThread(&serviceThread);
        serviceThread.start();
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
        bus.reset();
        QDBusConnection::disconnectFromBus(QStringLiteral("fake-kglobalaccel"));
        serviceThread.quit();
        serviceThread.wait();
    }

    /// Starts Wrenfold's hot key anew, as a start of the app does.
    void makeHotKey()
    {
        hotKey = std::make_unique<GlobalHotKey>([this] { ++presses; },
                                                makeKdeHotKeyBackend(qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS")));
        answers.clear();
        presses = 0;
        QObject::connect(hotKey.get(), &GlobalHotKey::answered,
                         [this](const HotKeyAnswer& answer) { answers.append(answer); });
    }

    /// Registers `shortcut` and waits for the service's word on it.
    void choose(CaptureShortcut shortcut)
    {
        const qsizetype before = answers.size();
        hotKey->registerShortcut(shortcut);
        if (shortcut != CaptureShortcut::off) {
            ASSERT_TRUE(test::waitUntil([&] { return answers.size() > before; }));
        } else if (service.capture()) {
            ASSERT_TRUE(test::waitUntil([&] { return service.capture()->keys.isEmpty(); }));
        }
    }

    void pressed(const QString& component, const QString& action)
    {
        QDBusMessage signal = QDBusMessage::createSignal(componentPath, QStringLiteral("org.kde.kglobalaccel.Component"),
                                                         QStringLiteral("globalShortcutPressed"));
        signal << component << action << qlonglong(1234);
        bus->send(signal);
    }

    /// The student presses `key`: the service tells our component when our present action holds it.
    bool press(int key)
    {
        const std::optional<FakeKGlobalAccel::Action> action = service.capture();
        if (!action || !action->present || !action->keys.contains(key))
            return false;
        pressed(captureActionId[0], captureActionId[1]);
        return true;
    }

    void changedInPlasma(const QList<int>& keys)
    {
        service.setInPlasma(keys);
        QDBusMessage changed = QDBusMessage::createSignal(QStringLiteral("/kglobalaccel"), kdeInterface,
                                                          QStringLiteral("yourShortcutsChanged"));
        changed << captureActionId << QVariant::fromValue(kdeSequences(keys));
        bus->send(changed);
    }

    std::unique_ptr<QDBusConnection> bus;
    QThread serviceThread;
    FakeKGlobalAccel service;
    std::unique_ptr<GlobalHotKey> hotKey;
    QList<HotKeyAnswer> answers;
    int presses = 0;
};

TEST_F(KdeHotKeyTest, RegistersTheActionSetsItsKeysAndHearsPressesAndChangesFromPlasma)
{
    makeHotKey();
    choose(CaptureShortcut::controlOptionSpace);
    EXPECT_EQ(service.registered(), QList<QStringList>{captureActionId});
    ASSERT_EQ(service.setKeys().size(), 1);
    EXPECT_EQ(service.setKeys()[0].first, QList<int>{ctrlAltSpace});
    EXPECT_EQ(answers, (QList<HotKeyAnswer>{{HotKeyAnswer::State::held, QStringLiteral("Ctrl+Alt+Space")}}));

    // Presses of other components' actions, or of another action, are not ours.
    pressed(QStringLiteral("kwin"), QStringLiteral("capture"));
    pressed(captureActionId[0], QStringLiteral("other"));
    ASSERT_TRUE(press(ctrlAltSpace));
    ASSERT_TRUE(test::waitUntil([&] { return presses > 0; }));
    EXPECT_EQ(presses, 1);

    // The student rebinds it in Plasma's Shortcuts settings: the row shows the new keys.
    changedInPlasma({metaC});
    ASSERT_TRUE(test::waitUntil([&] { return answers.size() == 2; }));
    EXPECT_EQ(answers.back(), (HotKeyAnswer{HotKeyAnswer::State::held, QStringLiteral("Meta+C")}));

    // Off leaves the action listed with no keys.
    choose(CaptureShortcut::off);
    ASSERT_TRUE(test::waitUntil([&] { return service.setKeys().size() == 2; }));
    // (Empty lists compared with isEmpty: Qt's == hands memcmp a null pointer for them.)
    EXPECT_TRUE(service.setKeys()[1].first.isEmpty());
    EXPECT_TRUE(service.capture()->keys.isEmpty());
}

TEST_F(KdeHotKeyTest, KeysKeptFromPlasmaWinAtStartAndAChoiceMadeHereWinsAfter)
{
    service.keep({{metaC}, {}, false, false});
    makeHotKey();
    choose(CaptureShortcut::optionSpace);
    EXPECT_EQ(answers.back(), (HotKeyAnswer{HotKeyAnswer::State::held, QStringLiteral("Meta+C")}));
    choose(CaptureShortcut::shiftCommandSpace);
    EXPECT_EQ(answers.back(), (HotKeyAnswer{HotKeyAnswer::State::held, QStringLiteral("Ctrl+Shift+Space")}));
}

// Two starts of Wrenfold against one service: what the student chose, here or in Plasma, outlives a quit.
struct KdeLifetimeCase
{
    const char* name;
    /// The service's entry for our action before the first start (kept from an earlier run).
    std::optional<FakeKGlobalAccel::Action> kept;
    /// The choices of the first run, in order; then keys the student sets in Plasma, if any, before quitting.
    QList<CaptureShortcut> firstRun;
    std::optional<QList<int>> setInPlasma;
    CaptureShortcut secondStart;
    /// The service's word at the second start; nothing when it is not asked (Off).
    std::optional<HotKeyAnswer> answer;
    QList<int> keysAfter;
};

void PrintTo(const KdeLifetimeCase& row, std::ostream* out)
{
    *out << row.name;
}

class KdeHotKeyLifetimes : public KdeHotKeyTest, public ::testing::WithParamInterface<KdeLifetimeCase>
{
};

TEST_P(KdeHotKeyLifetimes, KeepTheKeysAcrossAQuit)
{
    const KdeLifetimeCase& row = GetParam();
    if (row.kept)
        service.keep(*row.kept);
    service.holdElsewhere(altSpace); // KRunner's

    makeHotKey();
    for (const CaptureShortcut shortcut : row.firstRun)
        choose(shortcut);
    if (row.setInPlasma) {
        changedInPlasma(*row.setInPlasma);
        ASSERT_TRUE(test::waitUntil([&] { return answers.back().trigger != answers.front().trigger; }));
    }
    hotKey.reset(); // the quit
    ASSERT_TRUE(service.capture());
    // Let go until the next start, not forgotten: no key of ours is grabbed while Wrenfold is closed, and after Off
    // Plasma does not list the action as active either.
    if (!row.firstRun.isEmpty()) {
        EXPECT_FALSE(service.capture()->present);
    }

    makeHotKey();
    choose(row.secondStart);
    if (row.answer) {
        ASSERT_FALSE(answers.isEmpty());
        EXPECT_EQ(answers.back(), *row.answer);
    } else {
        EXPECT_TRUE(answers.isEmpty());
    }
    if (row.keysAfter.isEmpty()) {
        EXPECT_TRUE(service.capture()->keys.isEmpty());
    } else {
        EXPECT_EQ(service.capture()->keys, row.keysAfter);
    }
    // Plasma's "Defaults" restores Wrenfold's default keys, not none.
    EXPECT_EQ(service.capture()->defaults, QList<int>{ctrlAltSpace});

    if (row.answer && row.answer->state == HotKeyAnswer::State::held) {
        ASSERT_TRUE(press(row.keysAfter.front()));
        ASSERT_TRUE(test::waitUntil([&] { return presses == 1; }));
    }
}

using Shortcut = CaptureShortcut;
const HotKeyAnswer heldCtrlAltSpace{HotKeyAnswer::State::held, QStringLiteral("Ctrl+Alt+Space")};
INSTANTIATE_TEST_SUITE_P(
    KdeHotKey, KdeHotKeyLifetimes,
    ::testing::Values(
        KdeLifetimeCase{"quitThenStart", std::nullopt, {Shortcut::controlOptionSpace}, std::nullopt,
                        Shortcut::controlOptionSpace, heldCtrlAltSpace, {ctrlAltSpace}},
        KdeLifetimeCase{"keySetInPlasmaThenQuit", std::nullopt, {Shortcut::controlOptionSpace}, QList<int>{metaC},
                        Shortcut::controlOptionSpace, HotKeyAnswer{HotKeyAnswer::State::held, QStringLiteral("Meta+C")},
                        {metaC}},
        KdeLifetimeCase{"offStaysOff", std::nullopt, {Shortcut::controlOptionSpace, Shortcut::off}, std::nullopt,
                        Shortcut::off, std::nullopt, {}},
        // Picked again after a start with Off: the student's choice, not the none kept from Off.
        KdeLifetimeCase{"offThenPickedAgain", std::nullopt, {Shortcut::controlOptionSpace, Shortcut::off},
                        std::nullopt, Shortcut::shiftCommandSpace,
                        HotKeyAnswer{HotKeyAnswer::State::held, QStringLiteral("Ctrl+Shift+Space")}, {shiftCtrlSpace}},
        KdeLifetimeCase{"defaultKeysWhateverTheChoice", std::nullopt, {Shortcut::shiftCommandSpace}, std::nullopt,
                        Shortcut::shiftCommandSpace,
                        HotKeyAnswer{HotKeyAnswer::State::held, QStringLiteral("Ctrl+Shift+Space")}, {shiftCtrlSpace}},
        // An earlier version cleared the keys at every quit ("capture=none,none,Quick Capture").
        KdeLifetimeCase{"anEntryClearedAtAnEarlierQuit", FakeKGlobalAccel::Action{{}, {}, false, false}, {},
                        std::nullopt, Shortcut::controlOptionSpace, heldCtrlAltSpace, {ctrlAltSpace}},
        KdeLifetimeCase{"keysAnotherComponentHolds", std::nullopt, {Shortcut::optionSpace}, std::nullopt,
                        Shortcut::optionSpace, HotKeyAnswer{HotKeyAnswer::State::taken, {}}, {0}}),
    [](const ::testing::TestParamInfo<KdeLifetimeCase>& info) { return std::string(info.param.name); });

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

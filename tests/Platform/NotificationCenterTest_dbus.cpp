// Runs on a private session bus (dbus-run-session) with a fake notification server in this process.
#include "support/WrenTest.h"
#include "support/EventLoop.h"

#include "Features/Focus/Feedback/GraceNotifier.h"
#include "Platform/NotificationCenter.h"
#include "support/LogCapture.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDeadlineTimer>
#include <QObject>
#include <QVariantMap>

using namespace wren;

namespace {

// Used both as the bus name to claim and, in emitClosed(), as the interface name of the signal.
const QString serviceName = QStringLiteral("org.freedesktop.Notifications");
const QString objectPath = QStringLiteral("/org/freedesktop/Notifications");

struct NotifyCall
{
    QString appName;
    uint replacesId = 0;
    QString icon;
    QString summary;
    QString body;
    QStringList actions;
    QVariantMap hints;
    int timeout = 0;
};

/// Answers like a notification server and records what it is asked. With `holdReplies` set, Notify answers
/// wait until `releaseReplies()`.
class FakeNotificationServer : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    // Calls in order of arrival; the tests index into this, so notifies[0] is the first post the
    // server saw.
    std::vector<NotifyCall> notifies;
    std::vector<uint> closed;
    bool holdReplies = false;

    void releaseReplies()
    {
        // Each answer goes out on the connection its call came in on, with the id chosen at that
        // time. holdReplies is left as it is, so calls that arrive afterwards are still held
        // unless the test clears it first.
        for (const Held& held : m_held)
            held.bus.send(held.call.createReply(QVariant::fromValue(held.id)));
        m_held.clear();
    }
    int heldCount() const { return int(m_held.size()); }

public Q_SLOTS:
    uint Notify(const QString& appName, uint replacesId, const QString& icon, const QString& summary,
                const QString& body, const QStringList& actions, const QVariantMap& hints, int timeout)
    {
        notifies.push_back({appName, replacesId, icon, summary, body, actions, hints, timeout});
        // A replacement keeps its id and a new notification gets the next one. Counting starts
        // from 40, so the first new notification in each test is 41, the number the tests expect.
        const uint id = replacesId != 0 ? replacesId : ++m_lastId;
        if (holdReplies) {
            // With a delayed reply Qt ignores the value returned below, and the caller stays
            // unanswered until releaseReplies() sends the reply made from the stored message.
            setDelayedReply(true);
            m_held.push_back({connection(), message(), id});
        }
        return id;
    }

    void CloseNotification(uint id) { closed.push_back(id); }

    QString GetServerInformation(QString& vendor, QString& version, QString& specVersion)
    {
        vendor = QStringLiteral("test");
        version = QStringLiteral("1");
        specVersion = QStringLiteral("1.2");
        return QStringLiteral("fake");
    }

Q_SIGNALS:
    void NotificationClosed(uint id, uint reason);

private:
    uint m_lastId = 40;
    // Everything needed to answer later. connection() and message() are valid only while the slot
    // runs, so copies are kept.
    struct Held
    {
        QDBusConnection bus;
        QDBusMessage call;
        uint id;
    };
    std::vector<Held> m_held;
};

/// Spins the event loop until `done` holds; false after the suite's wait ceiling.
bool waitUntil(const std::function<bool()>& done)
{
    QDeadlineTimer deadline(test::waitCeiling);
    // The condition is tested before the deadline, so one that already holds returns true without
    // spinning the loop.
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        // The fake server lives in this same thread, so its slots run only while events are
        // processed here. Sleeping instead would keep it from ever seeing a call.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

/// Waits a few round trips so that anything wrongly sent would have arrived.
void settle()
{
    // A call to the bus itself returns after every message sent before it has been routed.
    for (int i = 0; i < 3; ++i) {
        // The blocking call flushes what is under way, then the loop hands the arrived messages to
        // their receivers. Repeating it gives messages sent in reaction to those a chance to
        // arrive too.
        QDBusConnection::sessionBus().interface()->isServiceRegistered(serviceName);
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
}

// Gives each test a fresh fake server on a connection of its own, apart from the shared
// sessionBus(), and a center created once that server can be reached.
class NotificationCenterDBusTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDBusConnection::sessionBus().isConnected()) << "run under dbus-run-session";
        ASSERT_TRUE(m_serverBus.isConnected());
        // The object is exported before the name is claimed, so nobody can find the name owned
        // while the object does not yet answer.
        ASSERT_TRUE(m_serverBus.registerObject(objectPath, &server,
                                               QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals));
        ASSERT_TRUE(m_serverBus.registerService(serviceName));
        center = makeFreedesktopNotificationCenter();
    }

    void TearDown() override
    {
        // The center goes first, while its server is still registered. Giving the name up
        // afterwards matters beyond this test: NotificationCenterNoServerTest needs a bus on which
        // nobody owns it.
        center.reset();
        m_serverBus.unregisterService(serviceName);
        m_serverBus.unregisterObject(objectPath);
    }

    // Returns once at least this many calls have arrived. A test that must rule out extra ones
    // settles and then checks the exact size.
    bool waitForNotifies(size_t count)
    {
        return waitUntil([&] { return server.notifies.size() >= count; });
    }

    void emitClosed(uint id)
    {
        QDBusMessage signal = QDBusMessage::createSignal(objectPath, serviceName, QStringLiteral("NotificationClosed"));
        // Both arguments are uint, in the order id and reason, to match the signature of the
        // declared NotificationClosed signal.
        signal << id << uint(2);
        m_serverBus.send(signal);
    }

    FakeNotificationServer server;
    std::unique_ptr<NotificationCenter> center;

private:
    // The string only names the connection inside Qt; the name seen on the bus is claimed in
    // SetUp().
    QDBusConnection m_serverBus = QDBusConnection::connectToBus(QDBusConnection::SessionBus,
                                                                QStringLiteral("fake-notification-server"));
};

} // namespace

// Sends one warning and one ordinary post and tells them apart by their hints: the warning has
// urgency 2 and no suppress-sound, the post with both flags false has urgency 1 and suppress-sound
// set.
TEST_F(NotificationCenterDBusTest, WarningIsCriticalAndNotesAreQuiet)
{
    GraceNotifier notifier(*center, QStringLiteral("wrenfold.grace-warning"));
    notifier.showWarning(10, std::nullopt);
    center->post(QStringLiteral("wrenfold.session-ended"), QStringLiteral("Your tree has grown! 🌳"),
                 QStringLiteral("25 min of focus."), false, false);
    ASSERT_TRUE(waitForNotifies(2));

    const NotifyCall& warning = server.notifies[0];
    EXPECT_EQ(warning.appName, "Wrenfold");
    EXPECT_EQ(warning.replacesId, 0u);
    EXPECT_EQ(warning.icon, "app.wrenfold.Wrenfold");
    EXPECT_EQ(warning.summary, "Your tree is in danger");
    EXPECT_EQ(warning.body, "Return to an allowed app within 10 seconds or your tree dies.");
    EXPECT_TRUE(warning.actions.isEmpty());
    EXPECT_EQ(warning.timeout, -1);
    // The type is checked besides the value because the notification specification defines urgency
    // as a byte, and an int would travel as a different D-Bus type.
    EXPECT_EQ(warning.hints.value("urgency").metaType(), QMetaType::fromType<uchar>());
    EXPECT_EQ(warning.hints.value("urgency").value<uchar>(), 2);
    EXPECT_EQ(warning.hints.value("desktop-entry"), QVariant(QStringLiteral("app.wrenfold.Wrenfold")));
    EXPECT_FALSE(warning.hints.contains("suppress-sound"));

    const NotifyCall& note = server.notifies[1];
    EXPECT_EQ(note.summary, "Your tree has grown! 🌳");
    EXPECT_EQ(note.hints.value("urgency").metaType(), QMetaType::fromType<uchar>());
    EXPECT_EQ(note.hints.value("urgency").value<uchar>(), 1);
    EXPECT_EQ(note.hints.value("suppress-sound"), QVariant(true));
}

TEST_F(NotificationCenterDBusTest, ANewerPostReplacesAndClearingCloses)
{
    GraceNotifier notifier(*center, QStringLiteral("wrenfold.grace-warning"));
    notifier.showWarning(10, QStringLiteral("youtube.com"));
    ASSERT_TRUE(waitForNotifies(1));
    // That the server has received the call does not mean the center has its answer. Settling lets
    // id 41 get back, so that the next warning can name it as the one to replace.
    settle();
    notifier.showWarning(10, std::nullopt);
    ASSERT_TRUE(waitForNotifies(2));
    EXPECT_EQ(server.notifies[1].replacesId, 41u);
    settle();

    notifier.clearWarning();
    ASSERT_TRUE(waitUntil([&] { return !server.closed.empty(); }));
    EXPECT_EQ(server.closed, std::vector<uint>{41});

    // Forgotten after closing: the next warning is a new one, and a second clear closes nothing.
    notifier.clearWarning();
    notifier.showWarning(10, std::nullopt);
    ASSERT_TRUE(waitForNotifies(3));
    EXPECT_EQ(server.notifies[2].replacesId, 0u);
    // Messages from one connection arrive in the order sent, so a close caused by the second clear
    // would already be here by the time the third Notify is.
    EXPECT_EQ(server.closed.size(), 1u);
}

// The id is known only from the server's answer. A clear that comes earlier cannot close anything
// yet, so it has to be remembered and carried out when id 41 arrives.
TEST_F(NotificationCenterDBusTest, ClearingBeforeTheServerAnswersStillCloses)
{
    server.holdReplies = true;
    GraceNotifier notifier(*center, QStringLiteral("wrenfold.grace-warning"));
    notifier.showWarning(10, std::nullopt);
    ASSERT_TRUE(waitForNotifies(1));
    notifier.clearWarning();
    settle();
    // No id has been handed out to the center yet, so a close at this point could only carry a
    // wrong one.
    EXPECT_TRUE(server.closed.empty());

    server.releaseReplies();
    ASSERT_TRUE(waitUntil([&] { return !server.closed.empty(); }));
    EXPECT_EQ(server.closed, std::vector<uint>{41});
}

// At most one Notify per identifier is under way. Later posts wait for its answer, and only the
// newest survives the wait, so three warnings lead to two calls.
TEST_F(NotificationCenterDBusTest, APostWhileAnotherIsPendingWaitsAndReplaces)
{
    server.holdReplies = true;
    GraceNotifier notifier(*center, QStringLiteral("wrenfold.grace-warning"));
    notifier.showWarning(10, QStringLiteral("a.com"));
    notifier.showWarning(10, QStringLiteral("b.com"));
    notifier.showWarning(10, QStringLiteral("c.com"));
    ASSERT_TRUE(waitForNotifies(1));
    settle();
    EXPECT_EQ(server.notifies.size(), 1u);

    // Cleared before the release, because the answer sets off the waiting post, whose own Notify
    // would otherwise be held as well.
    server.holdReplies = false;
    server.releaseReplies();
    ASSERT_TRUE(waitForNotifies(2));
    settle();
    ASSERT_EQ(server.notifies.size(), 2u); // b.com was replaced by c.com before it was sent
    EXPECT_TRUE(server.notifies[1].body.startsWith("c.com"));
    EXPECT_EQ(server.notifies[1].replacesId, 41u);
}

// Once the server reports 41 closed, the center must drop that id: the remove() then sends no
// close, and the next post starts anew with replacesId 0.
TEST_F(NotificationCenterDBusTest, AClosedNotificationIsForgotten)
{
    center->post(QStringLiteral("wrenfold.session-started"), QStringLiteral("t"), QStringLiteral("b"), false, false);
    ASSERT_TRUE(waitForNotifies(1));
    // The answer carrying id 41 must reach the center before the closed signal does, or the signal
    // would name an id it does not know yet.
    settle();
    emitClosed(41);
    settle();
    center->remove(QStringLiteral("wrenfold.session-started"));
    center->post(QStringLiteral("wrenfold.session-started"), QStringLiteral("t"), QStringLiteral("b"), false, false);
    ASSERT_TRUE(waitForNotifies(2));
    settle();
    EXPECT_EQ(server.notifies[1].replacesId, 0u);
    EXPECT_TRUE(server.closed.empty());
}

TEST_F(NotificationCenterDBusTest, AServerThatAnswersGrantsPermission)
{
    wren::test::LogCapture capture("app.wrenfold.notifications");
    QStringList log;
    GraceNotifier notifier(*center, QStringLiteral("wrenfold.grace-warning"));
    notifier.requestPermission();
    // The outcome is observed through the log, and the line appears only after the answer has been
    // processed, hence the polling.
    const bool answered = waitUntil([&] {
        log += capture.take();
        return !log.isEmpty();
    });
    ASSERT_TRUE(answered);
    EXPECT_EQ(log, QStringList{"Notification permission granted: true, error: nil"});
}

// Uses no fixture, so no fake server is registered here and the notification name has no owner on
// the private bus. The warning and its clearing must pass without harm, and the permission request
// must still be answered, with a refusal.
TEST(NotificationCenterNoServerTest, PermissionIsRefusedAndPostsGoNowhere)
{
    ASSERT_TRUE(QDBusConnection::sessionBus().isConnected()) << "run under dbus-run-session";
    const auto center = makeFreedesktopNotificationCenter();
    GraceNotifier notifier(*center, QStringLiteral("wrenfold.grace-warning"));

    wren::test::LogCapture capture("app.wrenfold.notifications");
    QStringList log;
    notifier.showWarning(10, std::nullopt);
    notifier.clearWarning();
    notifier.requestPermission();
    // Filtering ignores other lines of the category, which the failed post may add. Of the
    // permission line only the beginning is compared, leaving the error text open.
    const bool answered = waitUntil([&] {
        log += capture.take();
        return log.filter(QStringLiteral("Notification permission granted")).size() == 1;
    });
    ASSERT_TRUE(answered);
    EXPECT_TRUE(log.filter(QStringLiteral("Notification permission granted"))[0].startsWith(
        "Notification permission granted: false, error: "));
}

#include "NotificationCenterTest_dbus.moc"

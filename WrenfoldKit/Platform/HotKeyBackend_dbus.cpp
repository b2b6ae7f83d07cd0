/*
 * Drives the desktop's global shortcuts portal through asynchronous D-Bus calls. The constructor
 * probes for the portal; a grab then runs a chain of CreateSession, its Response signal,
 * BindShortcuts and its Response, which ends in notifyAnswered. A grab made before the probe is
 * answered is only remembered, and the probe's reply starts the chain. Presses come separately, as
 * Activated signals matched against the current session. One request is listened to at a time, so
 * a release or a newer choice makes answers to the earlier request fall away.
 */
#include "Platform/HotKeyBackend.h"

#include <QDBusArgument>
#include <QDBusMetaType>
#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>
#include <QObject>
#include <QRandomGenerator>

#include <optional>

namespace wren {

/// One shortcut of the portal's `a(sa{sv})` lists.
struct PortalShortcut
{
    QString id;
    // Sent out with "description" and "preferred_trigger"; read back for "trigger_description".
    QVariantMap properties;
};

} // namespace wren

Q_DECLARE_METATYPE(wren::PortalShortcut)

namespace wren {

// Writes the D-Bus structure (sa{sv}). The field order is the wire format and must match the
// reading operator below.
QDBusArgument& operator<<(QDBusArgument& argument, const PortalShortcut& shortcut)
{
    argument.beginStructure();
    argument << shortcut.id << shortcut.properties;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, PortalShortcut& shortcut)
{
    argument.beginStructure();
    argument >> shortcut.id >> shortcut.properties;
    argument.endStructure();
    return argument;
}

namespace {

const QString shortcuts_portalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString shortcuts_portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString shortcuts_shortcutsInterface = QStringLiteral("org.freedesktop.portal.GlobalShortcuts");
const QString shortcuts_requestInterface = QStringLiteral("org.freedesktop.portal.Request");
const QString shortcuts_sessionInterface = QStringLiteral("org.freedesktop.portal.Session");
// Names our shortcut in the bind call and is compared with the ids in Activated and in the
// portal's lists, so all of them must use this constant.
const QString shortcuts_captureShortcutId = QStringLiteral("capture");
// The portal may wait for the student in a dialog before it answers a bind: the answer comes as a signal, the
// call itself only hands out the request.
constexpr int portal_dbusCallTimeoutMs = 5000;

// A nested list arrives from D-Bus as a still packed QDBusArgument and is unpacked here; an
// already typed value is taken as it is. A missing value gives an empty list, which answerFrom
// reports as refused.
QList<PortalShortcut> portalShortcuts(const QVariant& value)
{
    QList<PortalShortcut> shortcuts;
    if (value.userType() == qMetaTypeId<QDBusArgument>())
        value.value<QDBusArgument>() >> shortcuts;
    else
        shortcuts = value.value<QList<PortalShortcut>>();
    return shortcuts;
}

/// Session and requests follow the portal's request pattern: each call names a token, the portal answers with
/// `Response` on the request object that the token and our bus name make, which is listened to before calling.
class PortalHotKeyBackend final : public QObject, public HotKeyBackend, protected QDBusContext
{
    Q_OBJECT

public:
    explicit PortalHotKeyBackend(const QDBusConnection& bus) : m_bus(bus)
    {
        // Qt can pack and unpack these types only once they are registered, the list as well as
        // its element, so this comes before the calls.
        qDBusRegisterMetaType<PortalShortcut>();
        qDBusRegisterMetaType<QList<PortalShortcut>>();
        if (!m_bus.isConnected()) {
            // Without a bus there is nothing to ask: grab will return false at once instead of
            // promising a later answer.
            m_portal = Portal::missing;
            return;
        }
        // The slots are named by text and looked up at run time, so renaming one means changing
        // its SLOT strings here and in the destructor too.
        m_bus.connect(shortcuts_portalService, shortcuts_portalPath, shortcuts_shortcutsInterface, QStringLiteral("Activated"), this,
                      SLOT(activated(QDBusMessage)));
        m_bus.connect(shortcuts_portalService, shortcuts_portalPath, shortcuts_shortcutsInterface, QStringLiteral("ShortcutsChanged"), this,
                      SLOT(shortcutsChanged(QDBusMessage)));
        // The interface's version property says whether this portal offers global shortcuts at all.
        QDBusMessage probe = QDBusMessage::createMethodCall(shortcuts_portalService, shortcuts_portalPath,
                                                            QStringLiteral("org.freedesktop.DBus.Properties"),
                                                            QStringLiteral("Get"));
        probe << shortcuts_shortcutsInterface << QStringLiteral("version");
        callLater(probe, [this](const QDBusMessage& reply) {
            m_portal = reply.type() == QDBusMessage::ReplyMessage ? Portal::present : Portal::missing;
            if (m_portal == Portal::missing) {
                // A grab made while the probe was out has already returned true, so its failure
                // can only be told through the answered handler.
                if (m_wanted)
                    notifyAnswered({HotKeyAnswer::State::unavailable, {}});
                return;
            }
            // Picks up the grab that was waiting. If the choice changed meanwhile, only the last
            // one counts, since m_wanted is read when binding.
            if (m_wanted)
                createSession();
        });
    }

    ~PortalHotKeyBackend() override
    {
        closeSession();
        if (m_bus.isConnected()) {
            m_bus.disconnect(shortcuts_portalService, shortcuts_portalPath, shortcuts_shortcutsInterface, QStringLiteral("Activated"), this,
                             SLOT(activated(QDBusMessage)));
            m_bus.disconnect(shortcuts_portalService, shortcuts_portalPath, shortcuts_shortcutsInterface, QStringLiteral("ShortcutsChanged"), this,
                             SLOT(shortcutsChanged(QDBusMessage)));
        }
        forgetRequest();
    }

    // True means the portal has been or will be asked, not that the keys are bound. Once the probe
    // has failed, grabs are refused directly.
    bool grab(CaptureShortcut shortcut) override
    {
        if (m_portal == Portal::missing || shortcut == CaptureShortcut::off)
            return false;
        m_wanted = shortcut;
        if (m_portal == Portal::present)
            createSession();
        return true;
    }

    void release() override
    {
        // Cleared so that a probe still under way does not start a session when its reply comes.
        m_wanted.reset();
        closeSession();
        forgetRequest();
    }

private Q_SLOTS:
    void response(const QDBusMessage& message)
    {
        // Drops a signal still on its way from a request that was replaced or forgotten.
        if (message.path() != m_requestPath)
            return;
        const uint code = message.arguments().value(0).toUInt();
        const QVariantMap results = qdbus_cast<QVariantMap>(message.arguments().value(1));
        // Saved first because forgetRequest resets m_step, and the step decides below how the
        // results are read.
        const Step step = m_step;
        forgetRequest();
        if (!m_wanted)
            return;
        if (code != 0) {
            // 1: the student cancelled the desktop's dialog; 2: the desktop declined.
            closeSession();
            notifyAnswered({code == 1 ? HotKeyAnswer::State::declined : HotKeyAnswer::State::refused, {}});
            return;
        }
        if (step == Step::createSession) {
            const QVariant handle = results.value(QStringLiteral("session_handle"));
            // Takes the handle either as an object path or as plain text.
            m_session = handle.userType() == qMetaTypeId<QDBusObjectPath>() ? handle.value<QDBusObjectPath>().path()
                                                                             : handle.toString();
            if (m_session.isEmpty()) {
                notifyAnswered({HotKeyAnswer::State::refused, {}});
                return;
            }
            // The answer to this second request comes back to this same slot, with the step now
            // set to bind.
            bindShortcut();
            return;
        }
        answerFrom(portalShortcuts(results.value(QStringLiteral("shortcuts"))));
    }

    void activated(const QDBusMessage& message)
    {
        const QList<QVariant> args = message.arguments();
        if (m_session.isEmpty() || args.size() < 2)
            return;
        // Both the session and the id must match, so a press belonging to a session closed earlier
        // is ignored. No held keys are passed on, as this back-end holds none.
        if (qdbus_cast<QDBusObjectPath>(args[0]).path() == m_session && args[1].toString() == shortcuts_captureShortcutId)
            notifyPressed();
    }

    void shortcutsChanged(const QDBusMessage& message)
    {
        const QList<QVariant> args = message.arguments();
        if (m_session.isEmpty() || args.size() < 2 || qdbus_cast<QDBusObjectPath>(args[0]).path() != m_session)
            return;
        // A changed list that no longer contains our shortcut is reported as refused, the same as
        // a bind that left it out.
        answerFrom(portalShortcuts(args[1]));
    }

private:
    // Starts at asking and moves once, to present or missing; it does not go back.
    enum class Portal { asking, present, missing };
    // Which call the awaited Response belongs to, since both calls share one slot.
    enum class Step { none, createSession, bind };

    void callLater(const QDBusMessage& call, std::function<void(const QDBusMessage&)> done)
    {
        // The watcher is a child of this object, so destroying the back-end also drops the
        // callbacks still pending, which capture `this`.
        auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call, portal_dbusCallTimeoutMs), this);
        connect(watcher, &QDBusPendingCallWatcher::finished, this,
                [done = std::move(done)](QDBusPendingCallWatcher* finished) {
                    finished->deleteLater();
                    done(finished->reply());
                });
    }

    QString token()
    {
        // Letters and digits only, because the token becomes an element of a D-Bus object path.
        // The random number keeps a late answer from matching a newer request.
        return QStringLiteral("wrenfold%1").arg(QRandomGenerator::global()->generate());
    }

    /// Listens where the portal will answer the request named `handleToken`, then sends `call`.
    void request(Step step, const QString& handleToken, const QDBusMessage& call)
    {
        forgetRequest();
        // The portal derives the path from our unique bus name without its colon and with dots
        // made underscores: ":1.42" and the token "wrenfold7" give
        // /org/freedesktop/portal/desktop/request/1_42/wrenfold7.
        QString sender = m_bus.baseService().mid(1);
        sender.replace(QLatin1Char('.'), QLatin1Char('_'));
        m_requestPath = shortcuts_portalPath + QStringLiteral("/request/") + sender + QLatin1Char('/') + handleToken;
        m_step = step;
        // Connected before the call goes out, since the Response could otherwise be sent before
        // anyone listens for it.
        m_bus.connect(shortcuts_portalService, m_requestPath, shortcuts_requestInterface, QStringLiteral("Response"), this,
                      SLOT(response(QDBusMessage)));
        const QString expected = m_requestPath;
        callLater(call, [this, expected](const QDBusMessage& reply) {
            // The path has changed if the Response was handled before this reply, or if the
            // request was released or replaced; the reply then has nothing left to do.
            if (expected != m_requestPath)
                return;
            if (reply.type() != QDBusMessage::ReplyMessage) {
                // A failed call will bring no Response, so the waiting ends here with an answer of
                // its own.
                forgetRequest();
                if (m_wanted)
                    notifyAnswered({HotKeyAnswer::State::refused, {}});
                return;
            }
            // Older portals answer on a path of their own making: listen there instead.
            const QString path = qdbus_cast<QDBusObjectPath>(reply.arguments().value(0)).path();
            if (!path.isEmpty() && path != m_requestPath) {
                // Kept across forgetRequest, which would otherwise leave the new path listening
                // with no step.
                const Step step = m_step;
                forgetRequest();
                m_requestPath = path;
                m_step = step;
                m_bus.connect(shortcuts_portalService, m_requestPath, shortcuts_requestInterface, QStringLiteral("Response"), this,
                              SLOT(response(QDBusMessage)));
            }
        });
    }

    // Can be called when no request is open. With the path empty, a Response already queued no
    // longer passes the check in response().
    void forgetRequest()
    {
        if (!m_requestPath.isEmpty() && m_bus.isConnected())
            m_bus.disconnect(shortcuts_portalService, m_requestPath, shortcuts_requestInterface, QStringLiteral("Response"), this,
                             SLOT(response(QDBusMessage)));
        m_requestPath.clear();
        m_step = Step::none;
    }

    void createSession()
    {
        // A fresh session per choice: a session binds its shortcuts once.
        closeSession();
        const QString handleToken = token();
        QDBusMessage call =
            QDBusMessage::createMethodCall(shortcuts_portalService, shortcuts_portalPath, shortcuts_shortcutsInterface, QStringLiteral("CreateSession"));
        // The two tokens name different objects: the first this request, the second the session it
        // creates.
        call << QVariantMap{{QStringLiteral("handle_token"), handleToken},
                            {QStringLiteral("session_handle_token"), token()}};
        request(Step::createSession, handleToken, call);
    }

    // Needs m_wanted and m_session set; response() checks both before calling. The trigger is only
    // a preference, so the keys really bound are learned from the answer.
    void bindShortcut()
    {
        const QString handleToken = token();
        const QList<PortalShortcut> shortcuts{
            {shortcuts_captureShortcutId,
             {{QStringLiteral("description"), QStringLiteral("Capture a task")},
              {QStringLiteral("preferred_trigger"), portalTrigger(*m_wanted)}}}};
        QDBusMessage call =
            QDBusMessage::createMethodCall(shortcuts_portalService, shortcuts_portalPath, shortcuts_shortcutsInterface, QStringLiteral("BindShortcuts"));
        // Wrapped as typed values so that D-Bus sees an object path and an array of structures, as
        // the method's signature demands.
        call << QVariant::fromValue(QDBusObjectPath(m_session)) << QVariant::fromValue(shortcuts) << QString()
             << QVariantMap{{QStringLiteral("handle_token"), handleToken}};
        request(Step::bind, handleToken, call);
    }

    void answerFrom(const QList<PortalShortcut>& shortcuts)
    {
        for (const PortalShortcut& shortcut : shortcuts) {
            if (shortcut.id == shortcuts_captureShortcutId) {
                // The trigger text stays empty when the portal gives no description; the state is
                // still held.
                notifyAnswered(
                    {HotKeyAnswer::State::held, shortcut.properties.value(QStringLiteral("trigger_description")).toString()});
                return;
            }
        }
        notifyAnswered({HotKeyAnswer::State::refused, {}});
    }

    void closeSession()
    {
        if (m_session.isEmpty())
            return;
        // Sent without waiting for a reply. The handle is forgotten right after, so from then on
        // signals of the old session are ignored.
        m_bus.call(QDBusMessage::createMethodCall(shortcuts_portalService, m_session, shortcuts_sessionInterface, QStringLiteral("Close")),
                   QDBus::NoBlock);
        m_session.clear();
    }

    QDBusConnection m_bus;
    Portal m_portal = Portal::asking;
    // The current choice, empty after a release. It stays set after a refusal.
    std::optional<CaptureShortcut> m_wanted;
    QString m_session;
    // Object path of the one request being waited for; empty when there is none.
    QString m_requestPath;
    Step m_step = Step::none;
};

} // namespace

std::unique_ptr<HotKeyBackend> makePortalHotKeyBackend(const QString& busAddress)
{
    const QDBusConnection bus = busAddress.isEmpty()
        ? QDBusConnection::sessionBus()
        : QDBusConnection::connectToBus(busAddress, QStringLiteral("wren-shortcuts-portal"));
    // A failed connection still yields a back-end, not null: its grab returns false.
    return std::make_unique<PortalHotKeyBackend>(bus);
}

} // namespace wren

#include "HotKeyBackend_dbus.moc"

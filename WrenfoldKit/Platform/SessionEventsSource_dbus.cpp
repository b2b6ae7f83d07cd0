/*
 * Turns logind's D-Bus signals into wake and lock events. The constructor subscribes first, then
 * looks up the session's path by process id, with "auto" as the second try; once the path is
 * known, the current `LockedHint` is read, and later property signals from that path keep it up to
 * date. Read and signalled values go through one setter, which reports only changes. Replies and
 * signals need a running event loop to arrive.
 */
#include "Platform/SessionEventsSource.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QUuid>
#include <QVariantMap>

namespace wren {

namespace {

const QString logindService = QStringLiteral("org.freedesktop.login1");
const QString managerPath = QStringLiteral("/org/freedesktop/login1");
const QString managerInterface = QStringLiteral("org.freedesktop.login1.Manager");
const QString sessionInterface = QStringLiteral("org.freedesktop.login1.Session");
const QString propertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");
// Applies to each call separately, so the two session lookups in a row can take up to about 2
// seconds before both have failed.
constexpr int callTimeoutMs = 1000;

/// logind's manager signal and this session's properties. The session is the one holding this process, or
/// logind's "auto" session when the process is in none. Every call is asynchronous: a slow logind never
/// blocks the main thread; until it answers the screen counts as unlocked.
class LogindSessionEventsSource final : public SessionEventsSource, protected QDBusContext
{
    Q_OBJECT

public:
    explicit LogindSessionEventsSource(const QDBusConnection& bus) : m_bus(bus)
    {
        m_bus.connect(logindService, managerPath, managerInterface, QStringLiteral("PrepareForSleep"), this,
                      SLOT(prepareForSleep(bool)));
        // Any path: the session's path is known only once logind has answered; the slot picks ours.
        m_bus.connect(logindService, QString(), propertiesInterface, QStringLiteral("PropertiesChanged"), this,
                      SLOT(propertiesChanged(QString, QVariantMap, QStringList)));
        // Asked after subscribing, so no change is lost in between: property signals that come
        // before the path is known are dropped, but the read that follows the answer picks up
        // their result.
        QDBusMessage call = QDBusMessage::createMethodCall(logindService, managerPath, managerInterface,
                                                           QStringLiteral("GetSessionByPID"));
        // The method takes an unsigned 32-bit argument, and D-Bus matches argument types exactly;
        // Qt's 64-bit pid would be sent as another type.
        call << quint32(QCoreApplication::applicationPid());
        callManager(call, [this](const QString& path) {
            if (!path.isEmpty()) {
                sessionFound(path);
                return;
            }
            QDBusMessage automatic = QDBusMessage::createMethodCall(logindService, managerPath, managerInterface,
                                                                    QStringLiteral("GetSession"));
            automatic << QStringLiteral("auto");
            // If this fails too, the path stays empty: property signals are ignored and the screen
            // counts as unlocked, while wake events still arrive.
            callManager(automatic, [this](const QString& autoPath) { sessionFound(autoPath); });
        });
    }

    ~LogindSessionEventsSource() override
    {
        // Bus connections live on after us; a signal must not reach a deleted object.
        m_bus.disconnect(logindService, managerPath, managerInterface, QStringLiteral("PrepareForSleep"), this,
                         SLOT(prepareForSleep(bool)));
        m_bus.disconnect(logindService, QString(), propertiesInterface, QStringLiteral("PropertiesChanged"), this,
                         SLOT(propertiesChanged(QString, QVariantMap, QStringList)));
    }

    bool isLocked() const override { return m_locked; }

private Q_SLOTS:
    void prepareForSleep(bool goingToSleep)
    {
        if (!goingToSleep)
            Q_EMIT didWake();
    }

    void propertiesChanged(const QString& interface, const QVariantMap& changed, const QStringList& invalidated)
    {
        // The subscription covers every logind object, so signals from other sessions land here as
        // well. `message()` comes from `QDBusContext` and is valid only while D-Bus is calling
        // this slot, which is why the path is compared here and not later.
        if (m_sessionPath.isEmpty() || message().path() != m_sessionPath || interface != sessionInterface)
            return;
        // A changed property usually carries its new value. An invalidated one is only named, so
        // its value has to be fetched with another call.
        if (const auto it = changed.constFind(QStringLiteral("LockedHint")); it != changed.constEnd())
            setLocked(it->toBool());
        else if (invalidated.contains(QStringLiteral("LockedHint")))
            readLockedHint();
    }

private:
    // Calls a manager method that returns an object path; `done` gets the path, or an empty one on failure.
    template <class Done> void callManager(const QDBusMessage& call, Done done)
    {
        // The watcher is a child of this object, and the connection uses it as context: if the
        // source is destroyed while a call is pending, `done` never runs on a deleted object.
        auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call, callTimeoutMs), this);
        connect(watcher, &QDBusPendingCallWatcher::finished, this, [watcher, done] {
            // Deferred because the watcher is still emitting the signal being handled.
            watcher->deleteLater();
            // An error, a timeout or a reply of another type all make the reply invalid, so `done`
            // is told of each by the same empty path.
            const QDBusPendingReply<QDBusObjectPath> reply = *watcher;
            done(reply.isValid() ? reply.value().path() : QString());
        });
    }

    void sessionFound(const QString& path)
    {
        m_sessionPath = path;
        if (!path.isEmpty())
            readLockedHint();
    }

    void readLockedHint()
    {
        // Sent to the session's own object, through the general properties interface; the session
        // interface is only an argument naming where the property belongs.
        QDBusMessage call =
            QDBusMessage::createMethodCall(logindService, m_sessionPath, propertiesInterface, QStringLiteral("Get"));
        call << sessionInterface << QStringLiteral("LockedHint");
        auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call, callTimeoutMs), this);
        connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher] {
            watcher->deleteLater();
            const QDBusPendingReply<QDBusVariant> reply = *watcher;
            // A failed read keeps the last known state instead of falling back to unlocked. The
            // value arrives wrapped in a D-Bus variant, hence the two steps to unwrap it.
            if (reply.isValid())
                setLocked(reply.value().variant().toBool());
        });
    }

    void setLocked(bool locked)
    {
        // The read and a signal may both deliver the same state. Starting from false, a read of
        // false emits nothing; true from the read and again from a signal emits
        // `lockedChanged(true)` once.
        if (locked == m_locked)
            return;
        // Stored before emitting, so a receiver that calls `isLocked()` sees the new state.
        m_locked = locked;
        Q_EMIT lockedChanged(locked);
    }

    QDBusConnection m_bus;
    QString m_sessionPath;
    bool m_locked = false;
};

} // namespace

std::unique_ptr<SessionEventsSource> makeLogindSessionEventsSource(const QString& busAddress)
{
    if (busAddress.isEmpty()) {
        QDBusConnection bus = QDBusConnection::systemBus();
        if (!bus.isConnected())
            return nullptr;
        return std::make_unique<LogindSessionEventsSource>(bus);
    }
    // Qt hands back the existing connection when a name is reused, so a fresh id gives each source
    // a connection of its own.
    const QString name = QStringLiteral("wrenfold-session-events-") + QUuid::createUuid().toString(QUuid::Id128);
    QDBusConnection bus = QDBusConnection::connectToBus(busAddress, name);
    if (!bus.isConnected()) {
        // Drops the name from Qt's connection table, where it would otherwise stay after the
        // failed attempt.
        QDBusConnection::disconnectFromBus(name);
        return nullptr;
    }
    return std::make_unique<LogindSessionEventsSource>(bus);
}

} // namespace wren

#include "SessionEventsSource_dbus.moc"

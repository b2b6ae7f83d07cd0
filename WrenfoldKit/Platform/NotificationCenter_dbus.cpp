/*
 * Posts, replaces and closes desktop notifications through the D-Bus notification server without
 * blocking for replies. Each identifier has an Entry in m_entries, with at most one Notify call in
 * flight. post() goes through send(), whose reply reaches answered(); that stores the server's id
 * and then carries out what post() or remove() left waiting.
 */
#include "Platform/NotificationCenter.h"

#include "WrenCore/Focus/AllowedApps.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QHash>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

namespace wren {

namespace {

const QString service = QStringLiteral("org.freedesktop.Notifications");
const QString path = QStringLiteral("/org/freedesktop/Notifications");
const QString interface = QStringLiteral("org.freedesktop.Notifications");

QDBusMessage methodCall(const QString& method)
{
    return QDBusMessage::createMethodCall(service, path, interface, method);
}

/// Maps each fixed identifier to the id the server gave its notification, so a newer post replaces it and a
/// removal closes it.
class FreedesktopNotificationCenter final : public QObject, public NotificationCenter
{
    Q_OBJECT

public:
    // This string-based connection finds the slot through moc, so the class needs Q_OBJECT, and
    // the slot's two uint parameters must match the signal's arguments.
    explicit FreedesktopNotificationCenter(const QDBusConnection& bus) : m_bus(bus)
    {
        m_bus.connect(service, path, interface, QStringLiteral("NotificationClosed"), this,
                      SLOT(notificationClosed(uint, uint)));
    }

    void post(const QString& identifier, const QString& title, const QString& body, bool playsSound,
              bool timeSensitive) override
    {
        Entry& entry = m_entries[identifier];
        const Post post{title, body, playsSound, timeSensitive};
        // Until the server answers, the id to replace is unknown: send this one when the answer is in, so one
        // identifier never shows two notifications.
        if (entry.inFlight) {
            // Only the newest waiting post is kept: with A in flight, B and then C leave just C to
            // send.
            entry.queued = post;
            return;
        }
        send(identifier, post);
    }

    void remove(const QString& identifier) override
    {
        const auto it = m_entries.find(identifier);
        if (it == m_entries.end())
            return;
        // Dropped in either case, so a post that was waiting cannot appear after its removal.
        it->queued.reset();
        if (it->inFlight) {
            // The id comes with the answer; close it then, or the warning would stay after the student is back.
            it->closeWhenKnown = true;
            return;
        }
        close(it->id);
        it->id = 0;
    }

    void requestAuthorization(AuthorizationCallback callback) override
    {
        // Any successful reply counts as permission; the server details it carries are not read.
        auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(methodCall(QStringLiteral("GetServerInformation"))),
                                                    this);
        connect(watcher, &QDBusPendingCallWatcher::finished, this,
                [callback = std::move(callback)](QDBusPendingCallWatcher* w) {
                    w->deleteLater();
                    if (!callback)
                        return;
                    if (w->isError())
                        callback(false, w->error().message());
                    else
                        callback(true, std::nullopt);
                });
    }

private Q_SLOTS:
    void notificationClosed(uint id, uint /*reason*/)
    {
        // Forgetting the id makes the next post start a new notification instead of naming a
        // closed one; an id that matches no entry changes nothing.
        for (Entry& entry : m_entries) {
            if (entry.id == id)
                entry.id = 0;
        }
    }

private:
    struct Post
    {
        QString title;
        QString body;
        bool playsSound = true;
        bool timeSensitive = false;
    };
    struct Entry
    {
        // 0 means no notification is known to be showing, and Notify takes it as a request for a
        // new one.
        quint32 id = 0;
        bool inFlight = false;
        bool closeWhenKnown = false;
        std::optional<Post> queued;
    };

    void send(const QString& identifier, const Post& post)
    {
        Entry& entry = m_entries[identifier];
        QVariantMap hints;
        // The notification standard types urgency as a byte, 2 for critical and 1 for normal,
        // hence uchar rather than int.
        hints.insert(QStringLiteral("urgency"), QVariant::fromValue(uchar(post.timeSensitive ? 2 : 1)));
        hints.insert(QStringLiteral("desktop-entry"), QString(AllowedApps::wrenfoldBundleID));
        // The default sound is the server's own; only its absence needs saying.
        if (!post.playsSound)
            hints.insert(QStringLiteral("suppress-sound"), true);

        QDBusMessage call = methodCall(QStringLiteral("Notify"));
        // The icon by its theme name: installed with the desktop entry into hicolor, where the server finds it.
        const QString icon(AllowedApps::wrenfoldBundleID);
        // The C++ types form the D-Bus signature, hence the explicit quint32 and qint32. The empty
        // list means no actions, and -1 leaves the timeout to the server.
        call << QStringLiteral("Wrenfold") << quint32(entry.id) << icon << post.title << post.body << QStringList()
             << hints << qint32(-1);
        entry.inFlight = true;
        auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
        // Captures the identifier rather than a reference to the entry, because inserting other
        // identifiers before the reply may move entries within the hash.
        connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, identifier](QDBusPendingCallWatcher* w) {
            w->deleteLater();
            const QDBusPendingReply<quint32> reply = *w;
            if (reply.isError()) {
                qCWarning(lcNotifications) << "Posting" << identifier << "failed:" << reply.error().message();
                answered(identifier, std::nullopt);
            } else {
                answered(identifier, reply.value());
            }
        });
    }

    // A failed post keeps the earlier id, so a notification that is still showing can be replaced
    // or closed later.
    void answered(const QString& identifier, std::optional<quint32> id)
    {
        Entry& entry = m_entries[identifier];
        entry.inFlight = false;
        if (id)
            entry.id = *id;
        // Closing comes before the queued post: after post A, remove, post B, the answer to A
        // closes A, resets the id to 0 and sends B as a new notification.
        if (entry.closeWhenKnown) {
            entry.closeWhenKnown = false;
            close(entry.id);
            entry.id = 0;
        }
        if (entry.queued) {
            const Post next = *entry.queued;
            entry.queued.reset();
            send(identifier, next);
        }
    }

    // Sent without waiting for a reply. An id of 0 is skipped, as when the first post failed and a
    // removal was waiting for it.
    void close(quint32 id)
    {
        if (id == 0)
            return;
        QDBusMessage call = methodCall(QStringLiteral("CloseNotification"));
        call << id;
        m_bus.send(call);
    }

    QDBusConnection m_bus;
    QHash<QString, Entry> m_entries;
};

} // namespace

std::unique_ptr<NotificationCenter> makeFreedesktopNotificationCenter()
{
    return std::make_unique<FreedesktopNotificationCenter>(QDBusConnection::sessionBus());
}

} // namespace wren

#include "NotificationCenter_dbus.moc"

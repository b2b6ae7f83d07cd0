/*
 * Drives MPRIS players over the D-Bus session bus, with blocking calls that a quit can interrupt.
 * Each method builds a message and hands it to `call`, or to `property` for a value that is read;
 * both send it without blocking and then poll in `await` until an answer, the deadline or the
 * cancellation. `probe` splits that path, sending for every player before it waits for any. Bus
 * errors, timeouts and replies of the wrong shape come back as a `Reply`, and a value counts only
 * when that reply is ok. `cancelAll` sets a flag that stays set, so the object is of no use after
 * it.
 */
#include "Platform/MediaPlayerBus.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QDBusVariant>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

namespace wren {

namespace {

const QString objectPath = QStringLiteral("/org/mpris/MediaPlayer2");
const QString rootInterface = QStringLiteral("org.mpris.MediaPlayer2");
const QString playerInterface = QStringLiteral("org.mpris.MediaPlayer2.Player");
const QString playlistsInterface = QStringLiteral("org.mpris.MediaPlayer2.Playlists");
// Reading a property is a "Get" call on this interface and writing one a "Set", both naming the
// interface the property belongs to.
const QString mediaPlayerBus_dbusPropertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");
// With less than this left, a NoReply error is put down to the deadline whatever its message says.
constexpr qint64 timerSlackMilliseconds = 100;
// How often a waiting call looks at its deadline and at the cancellation.
constexpr std::chrono::milliseconds waitSlice{5};

// Also the answer to a cancelled call, so a caller cannot tell a cancellation from a deadline that
// passed.
MediaPlayerBus::Reply timedOutReply()
{
    return {QStringLiteral("org.freedesktop.DBus.Error.Timeout"), QStringLiteral("timed out"), true};
}

// Calls on several threads share only the connection and the cancellation flag; messages and
// answers live in each call's own variables.
class DBusMediaPlayerBus final : public MediaPlayerBus
{
public:
    explicit DBusMediaPlayerBus(QDBusConnection connection) : m_connection(std::move(connection)) {}

    Answer<QStringList> playerNames(QDeadlineTimer deadline) override
    {
        const auto message =
            QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                                           QStringLiteral("org.freedesktop.DBus"), QStringLiteral("ListNames"));
        QDBusMessage answer;
        Answer<QStringList> result{call(message, deadline, answer), {}};
        if (!result.reply.ok() || answer.arguments().isEmpty())
            return result;
        for (const QString& name : answer.arguments().constFirst().toStringList()) {
            // `sizeof` counts the closing null, hence the minus one: the prefix has 23 characters,
            // and a name needs at least 24 to have a suffix.
            if (name.startsWith(QLatin1StringView(namePrefix)) && name.size() > qsizetype(sizeof(namePrefix) - 1))
                result.value << name;
        }
        // The bus promises no order; sorting gives the same list for the same players.
        std::sort(result.value.begin(), result.value.end());
        return result;
    }

    QList<Probe> probe(const QStringList& names, QDeadlineTimer deadline) override
    {
        // Every question is sent before any answer is awaited: a player that hangs only runs out its own time.
        QList<std::pair<QDBusPendingCall, QDBusPendingCall>> pending;
        // Both questions go out here, and pair i belongs to `names[i]`, which the loop below
        // relies on.
        for (const QString& name : names)
            pending.append({send(propertyGet(name, playlistsInterface, QStringLiteral("PlaylistCount")), deadline),
                            send(propertyGet(name, rootInterface, QStringLiteral("DesktopEntry")), deadline)});
        QList<Probe> probes;
        // One deadline covers the whole loop: ten silent players with one second left cost about
        // one second together. Answers that have arrived are still read after the deadline,
        // because `await` looks for an answer before it looks at the time.
        for (qsizetype i = 0; i < names.size(); ++i) {
            Probe probe{names[i], {}, {}};
            // Shared by both questions, which is fine only because it is read after an ok reply: a
            // failed one leaves the earlier value in it.
            QVariant value;
            probe.playlistCount.reply = propertyValue(pending[i].first, deadline, value);
            if (probe.playlistCount.reply.ok())
                probe.playlistCount.value = value.toUInt();
            probe.desktopEntry.reply = propertyValue(pending[i].second, deadline, value);
            if (probe.desktopEntry.reply.ok())
                probe.desktopEntry.value = value.toString();
            probes.append(probe);
        }
        return probes;
    }

    Answer<QString> owner(const QString& name, QDeadlineTimer deadline) override
    {
        auto message =
            QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                                           QStringLiteral("org.freedesktop.DBus"), QStringLiteral("GetNameOwner"));
        message << name;
        QDBusMessage answer;
        // A name that nobody owns gives a bus error rather than an empty answer, so the reply is
        // not ok when the player has quit.
        Answer<QString> result{call(message, deadline, answer), {}};
        if (result.reply.ok() && !answer.arguments().isEmpty())
            result.value = answer.arguments().constFirst().toString();
        return result;
    }

    Answer<qint64> processId(const QString& name, QDeadlineTimer deadline) override
    {
        auto message = QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
            QStringLiteral("org.freedesktop.DBus"), QStringLiteral("GetConnectionUnixProcessID"));
        message << name;
        QDBusMessage answer;
        Answer<qint64> result{call(message, deadline, answer), 0};
        // The bus sends an unsigned 32-bit number, which fits in `qint64` whole.
        if (result.reply.ok() && !answer.arguments().isEmpty())
            result.value = answer.arguments().constFirst().toLongLong();
        return result;
    }

    Answer<double> volume(const QString& name, QDeadlineTimer deadline) override
    {
        QVariant value;
        Answer<double> result{property(name, playerInterface, QStringLiteral("Volume"), deadline, value), 0};
        if (result.reply.ok())
            result.value = value.toDouble();
        return result;
    }

    Answer<QString> playbackStatus(const QString& name, QDeadlineTimer deadline) override
    {
        QVariant value;
        Answer<QString> result{property(name, playerInterface, QStringLiteral("PlaybackStatus"), deadline, value), {}};
        // A player that answers with no status has said nothing either way.
        if (result.reply.ok() && value.typeId() != QMetaType::QString)
            result.reply.errorName = QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs");
        else if (result.reply.ok())
            result.value = value.toString();
        return result;
    }

    // Only sets the flag and returns; a waiting call sees it at its next look, about 5 ms later at
    // most, and gives up by itself.
    void cancelAll() override { m_cancelled = true; }

    bool hasOwner(const QString& name, QDeadlineTimer deadline) override
    {
        auto message =
            QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                                           QStringLiteral("org.freedesktop.DBus"), QStringLiteral("NameHasOwner"));
        message << name;
        QDBusMessage answer;
        // Every failure reads as "no owner", a timeout or a cancellation included, so false does
        // not prove that the player has quit.
        if (!call(message, deadline, answer).ok() || answer.arguments().isEmpty())
            return false;
        return answer.arguments().constFirst().toBool();
    }

    Answer<uint> playlistCount(const QString& name, QDeadlineTimer deadline) override
    {
        QVariant value;
        Answer<uint> result{property(name, playlistsInterface, QStringLiteral("PlaylistCount"), deadline, value), 0};
        if (result.reply.ok())
            result.value = value.toUInt();
        return result;
    }

    Answer<QString> desktopEntry(const QString& name, QDeadlineTimer deadline) override
    {
        QVariant value;
        Answer<QString> result{property(name, rootInterface, QStringLiteral("DesktopEntry"), deadline, value), {}};
        if (result.reply.ok())
            result.value = value.toString();
        return result;
    }

    Answer<QList<Playlist>> playlists(const QString& name, uint maxCount, const QString& ordering,
                                      QDeadlineTimer deadline) override
    {
        auto message = QDBusMessage::createMethodCall(name, objectPath, playlistsInterface,
                                                      QStringLiteral("GetPlaylists"));
        // Start at the first playlist, take at most `maxCount`, in the given order, not reversed.
        // The explicit `uint` matters: a plain 0 would go out as a signed number and not fit the
        // method's signature.
        message << uint(0) << maxCount << ordering << false;
        QDBusMessage answer;
        Answer<QList<Playlist>> result{call(message, deadline, answer), {}};
        if (!result.reply.ok())
            return result;
        // Qt hands over a compound type it has no registered conversion for as a raw
        // `QDBusArgument`; anything else here is not the expected list.
        if (answer.arguments().isEmpty() || !answer.arguments().constFirst().canConvert<QDBusArgument>()) {
            result.reply = malformed();
            return result;
        }
        // Const on purpose: on a const argument `beginStructure` and `endStructure` pick the
        // overloads that read, on a non-const one those that write.
        const auto argument = answer.arguments().constFirst().value<QDBusArgument>();
        // An array of structures of object path, name and icon. Checked before reading, since the
        // extraction below reports no mismatch by itself.
        if (argument.currentSignature() != QLatin1StringView("a(oss)")) {
            result.reply = malformed();
            return result;
        }
        argument.beginArray();
        while (!argument.atEnd()) {
            QDBusObjectPath path;
            QString title;
            QString icon;
            argument.beginStructure();
            // The icon is read only to take the fields in the order of the signature, and is then
            // dropped.
            argument >> path >> title >> icon;
            argument.endStructure();
            result.value.append({path.path(), title});
        }
        argument.endArray();
        return result;
    }

    Reply activatePlaylist(const QString& name, const QString& path, QDeadlineTimer deadline) override
    {
        auto message = QDBusMessage::createMethodCall(name, objectPath, playlistsInterface,
                                                      QStringLiteral("ActivatePlaylist"));
        // Sent as an object path, which is a D-Bus type of its own; a plain `QString` would go out
        // as a string and not fit the method.
        message << QVariant::fromValue(QDBusObjectPath(path));
        QDBusMessage answer;
        return call(message, deadline, answer);
    }

    Reply openUri(const QString& name, const QString& uri, QDeadlineTimer deadline) override
    {
        auto message = QDBusMessage::createMethodCall(name, objectPath, playerInterface, QStringLiteral("OpenUri"));
        message << uri;
        QDBusMessage answer;
        return call(message, deadline, answer);
    }

    Reply play(const QString& name, QDeadlineTimer deadline) override
    {
        return simpleCall(name, QStringLiteral("Play"), deadline);
    }

    Reply pause(const QString& name, QDeadlineTimer deadline) override
    {
        return simpleCall(name, QStringLiteral("Pause"), deadline);
    }

    Reply stop(const QString& name, QDeadlineTimer deadline) override
    {
        return simpleCall(name, QStringLiteral("Stop"), deadline);
    }

    Reply setVolume(const QString& name, double volume, QDeadlineTimer deadline) override
    {
        // The volume goes out as given; keeping it within 0-1 is up to the caller.
        return setProperty(name, QStringLiteral("Volume"), QVariant(volume), deadline);
    }

    Reply setShuffle(const QString& name, bool shuffle, QDeadlineTimer deadline) override
    {
        return setProperty(name, QStringLiteral("Shuffle"), QVariant(shuffle), deadline);
    }

private:
    // Leaves `timedOut` false, so a player that answers nonsense can be told from one that does
    // not answer.
    static Reply malformed()
    {
        return {QStringLiteral("org.freedesktop.DBus.Error.InvalidSignature"), QStringLiteral("unexpected reply")};
    }

    QDBusPendingCall send(const QDBusMessage& message, QDeadlineTimer deadline)
    {
        // The library gets the same limit as `await`: 2500 ms left is passed as 2500, and a
        // deadline already past as 1, because a negative number would mean the library's own
        // default. A deadline that never ends passes -1 and so takes that default.
        const qint64 remaining = deadline.isForever() ? -1 : std::max<qint64>(1, deadline.remainingTime());
        return m_connection.asyncCall(message, int(std::min<qint64>(remaining, 0x7fffffff)));
    }

    // Waits for the answer in short slices rather than blocking in the library, which no quit could interrupt.
    Reply await(const QDBusPendingCall& pending, QDeadlineTimer deadline, QDBusMessage& answer)
    {
        // The answer is looked for first, so one that has arrived wins over a deadline or
        // cancellation in the same round. The sleep shrinks near the end: with 3 ms left it lasts
        // 3 ms, not 5.
        while (!pending.isFinished()) {
            if (m_cancelled || deadline.hasExpired())
                return timedOutReply();
            std::this_thread::sleep_for(std::min<std::chrono::milliseconds>(
                waitSlice, std::chrono::milliseconds(std::max<qint64>(1, deadline.remainingTime()))));
        }
        answer = pending.reply();
        if (answer.type() == QDBusMessage::ReplyMessage)
            return {};
        // Neither a reply nor an error means that no message came back at all, as on a lost
        // connection.
        if (answer.type() != QDBusMessage::ErrorMessage)
            return {QStringLiteral("org.freedesktop.DBus.Error.Disconnected"), QStringLiteral("no answer")};
        // The library reports its own time limit as NoReply, give or take its timer's rounding; the bus reports a
        // peer that went away without answering as NoReply too, saying so.
        if ((answer.errorName() == QLatin1StringView("org.freedesktop.DBus.Error.NoReply")
             || answer.errorName() == QLatin1StringView("org.freedesktop.DBus.Error.Timeout"))
            && (deadline.remainingTime() < timerSlackMilliseconds
                || !answer.errorMessage().contains(QLatin1StringView("disconnected"), Qt::CaseInsensitive)))
            return timedOutReply();
        // A NoReply that says "disconnected" with 900 ms left gets here and keeps its name, so the
        // caller learns that the player went away. With 40 ms left, or without that word, it has
        // already become a timeout above.
        return {answer.errorName(), answer.errorMessage()};
    }

    Reply call(const QDBusMessage& message, QDeadlineTimer deadline, QDBusMessage& answer)
    {
        // Checked before sending, so a call that is too late or cancelled never reaches the
        // player. One that times out after sending is not taken back: the player may still carry
        // it out.
        if (m_cancelled || deadline.hasExpired())
            return timedOutReply();
        return await(send(message, deadline), deadline, answer);
    }

    // Builds the message without sending it, so that `probe` and `property` can each choose when
    // to wait.
    static QDBusMessage propertyGet(const QString& name, const QString& interface, const QString& key)
    {
        auto message = QDBusMessage::createMethodCall(name, objectPath, mediaPlayerBus_dbusPropertiesInterface,
                                                      QStringLiteral("Get"));
        message << interface << key;
        return message;
    }

    Reply propertyValue(const QDBusPendingCall& pending, QDeadlineTimer deadline, QVariant& value)
    {
        QDBusMessage answer;
        const Reply reply = await(pending, deadline, answer);
        if (!reply.ok())
            return reply;
        if (answer.arguments().isEmpty())
            return malformed();
        // "Get" wraps its result in a variant, which is taken off here. `value` is written only on
        // success. An answer that holds no variant leaves it invalid with the reply still ok,
        // which is why `playbackStatus` checks the type as well.
        value = answer.arguments().constFirst().value<QDBusVariant>().variant();
        return {};
    }

    Reply simpleCall(const QString& name, const QString& member, QDeadlineTimer deadline)
    {
        QDBusMessage answer;
        return call(QDBusMessage::createMethodCall(name, objectPath, playerInterface, member), deadline, answer);
    }

    Reply property(const QString& name, const QString& interface, const QString& key, QDeadlineTimer deadline,
                   QVariant& value)
    {
        // Repeats the check in `call`, since this path sends by itself and does not pass through
        // there.
        if (m_cancelled || deadline.hasExpired())
            return timedOutReply();
        return propertyValue(send(propertyGet(name, interface, key), deadline), deadline, value);
    }

    Reply setProperty(const QString& name, const QString& key, const QVariant& value, QDeadlineTimer deadline)
    {
        auto message = QDBusMessage::createMethodCall(name, objectPath, mediaPlayerBus_dbusPropertiesInterface, QStringLiteral("Set"));
        // The value has to travel as a variant: without the `QDBusVariant` a volume would go out
        // as a bare double, which does not fit "Set". The interface is fixed, so only Player
        // properties can be written this way.
        message << playerInterface << key << QVariant::fromValue(QDBusVariant(value));
        QDBusMessage answer;
        return call(message, deadline, answer);
    }

    QDBusConnection m_connection;
    // Atomic because `cancelAll` sets it on one thread while waiting calls read it on others.
    std::atomic<bool> m_cancelled{false};
};

} // namespace

std::unique_ptr<MediaPlayerBus> makeDBusMediaPlayerBus()
{
    QDBusConnection connection = QDBusConnection::sessionBus();
    // The null pointer tells the deferred bus to settle on the null bus instead.
    if (!connection.isConnected())
        return nullptr;
    return std::make_unique<DBusMediaPlayerBus>(connection);
}

} // namespace wren

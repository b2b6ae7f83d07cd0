/*
 * Plays the part of a bus with media players, all state sitting behind one mutex. Probes read the
 * player table directly, while control calls go through `record`, which logs them and picks the
 * reply: unknown name, timeout, scripted failure or success. The calling method then applies the
 * effect to the player, or stores it if the player hangs, and `setHung` with false carries out
 * what was stored. Deadlines are ignored, so a timeout is answered at once.
 */
#include "support/FakeMediaPlayerBus.h"

namespace wren::test {

namespace {

MediaPlayerBus::Reply unknownName()
{
    return {QStringLiteral("org.freedesktop.DBus.Error.ServiceUnknown"), QStringLiteral("no owner")};
}

MediaPlayerBus::Reply timedOutReply()
{
    MediaPlayerBus::Reply reply;
    reply.timedOut = true;
    return reply;
}

// `sizeof` counts the prefix's terminating null, hence the minus one. The name is cut by length
// alone, without checking that it starts with the prefix.
QString suffix(const QString& name)
{
    return name.mid(qsizetype(sizeof(MediaPlayerBus::namePrefix) - 1));
}

} // namespace

void FakeMediaPlayerBus::addPlayer(const QString& name, Player player)
{
    std::lock_guard lock(m_mutex);
    m_players.insert(name, std::move(player));
    // Adding a name again replaces both player and owner number, so callers can tell the new
    // instance from the old.
    m_owners.insert(name, m_nextOwner++);
}

void FakeMediaPlayerBus::setHung(const QString& name, bool hung)
{
    std::lock_guard lock(m_mutex);
    if (hung) {
        m_hung.insert(name);
        return;
    }
    m_hung.remove(name);
    // `take` empties the store, so late writes land once. Of volumes 0.5 and 0.2 written while
    // hung, the last one, 0.2, remains. If the player was removed meanwhile, they are dropped.
    const QList<double> late = m_lateVolumes.take(name);
    if (!late.isEmpty() && m_players.contains(name))
        m_players[name].volume = late.last();
    const QString lateStatus = m_lateStatuses.take(name);
    if (!lateStatus.isEmpty() && m_players.contains(name))
        m_players[name].status = lateStatus;
}

double FakeMediaPlayerBus::volumeOf(const QString& name) const
{
    std::lock_guard lock(m_mutex);
    // Reads past a hang, unlike `volume`. An unknown name gives a default `Player`, so 1 rather
    // than an error.
    return m_players.value(name).volume;
}

void FakeMediaPlayerBus::setOwnVolume(const QString& name, double volume)
{
    std::lock_guard lock(m_mutex);
    if (m_players.contains(name))
        m_players[name].volume = volume;
}

void FakeMediaPlayerBus::addPlayer(const QString& name)
{
    addPlayer(name, Player());
}

void FakeMediaPlayerBus::appearOnLaunch(const QString& program, const QString& name)
{
    appearOnLaunch(program, name, Player());
}

void FakeMediaPlayerBus::removePlayer(const QString& name)
{
    std::lock_guard lock(m_mutex);
    // The owner number stays behind, but `owner` and `processId` look in `m_players` first, and
    // adding the name again overwrites it.
    m_players.remove(name);
}

void FakeMediaPlayerBus::appearOnLaunch(const QString& program, const QString& name, Player player)
{
    std::lock_guard lock(m_mutex);
    m_onLaunch.insert(program, {name, std::move(player)});
}

void FakeMediaPlayerBus::fail(const QString& member, Reply reply)
{
    std::lock_guard lock(m_mutex);
    // Keyed by member alone, so the failure applies to every player until another reply is set for
    // that member.
    m_failures.insert(member, std::move(reply));
}

void FakeMediaPlayerBus::setBeforeCall(std::function<void(const QString&)> hook)
{
    std::lock_guard lock(m_mutex);
    m_beforeCall = std::move(hook);
}

bool FakeMediaPlayerBus::launch(const QStringList& program)
{
    std::lock_guard lock(m_mutex);
    m_launches << program.join(u' ');
    // `value(0)` gives an empty string for an empty command instead of failing. The scripted entry
    // is kept, so a second launch puts a fresh copy of the player in place with a new owner.
    const auto it = m_onLaunch.constFind(program.value(0));
    if (it == m_onLaunch.constEnd())
        return true; // started, but it never shows up on the bus
    m_players.insert(it->first, it->second);
    m_owners.insert(it->first, m_nextOwner++);
    return true;
}

QStringList FakeMediaPlayerBus::launches() const
{
    std::lock_guard lock(m_mutex);
    return m_launches;
}

QStringList FakeMediaPlayerBus::calls() const
{
    std::lock_guard lock(m_mutex);
    return m_calls;
}

void FakeMediaPlayerBus::clearCalls()
{
    std::lock_guard lock(m_mutex);
    m_calls.clear();
}

MediaPlayerBus::Answer<QStringList> FakeMediaPlayerBus::playerNames(QDeadlineTimer)
{
    std::lock_guard lock(m_mutex);
    return {{}, m_players.keys()};
}

bool FakeMediaPlayerBus::hasOwner(const QString& name, QDeadlineTimer)
{
    std::lock_guard lock(m_mutex);
    // A hung player still has an owner: the bus itself answers this question, as it does for
    // `owner` and `processId`, so none of them looks at `m_hung`.
    return m_players.contains(name);
}

MediaPlayerBus::Answer<uint> FakeMediaPlayerBus::playlistCount(const QString& name, QDeadlineTimer)
{
    std::lock_guard lock(m_mutex);
    const auto it = m_players.constFind(name);
    if (it == m_players.constEnd())
        return {unknownName(), 0};
    // Tested before `offersPlaylists`, since a hung player cannot even say that it lacks the
    // interface.
    if (m_hung.contains(name))
        return {timedOutReply(), 0};
    if (!it->offersPlaylists)
        return {{QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs"), QStringLiteral("no such interface")}, 0};
    return {{}, uint(it->playlists.size())};
}

MediaPlayerBus::Answer<QString> FakeMediaPlayerBus::desktopEntry(const QString& name, QDeadlineTimer)
{
    std::lock_guard lock(m_mutex);
    const auto it = m_players.constFind(name);
    if (it == m_players.constEnd())
        return {unknownName(), {}};
    if (m_hung.contains(name))
        return {timedOutReply(), {}};
    return {{}, it->desktopEntry};
}

MediaPlayerBus::Answer<QString> FakeMediaPlayerBus::owner(const QString& name, QDeadlineTimer)
{
    std::lock_guard lock(m_mutex);
    if (!m_players.contains(name))
        return {unknownName(), {}};
    // The first player added gets ":1.1" and process 1001, the second ":1.2" and 1002.
    return {{}, QStringLiteral(":1.%1").arg(m_owners.value(name))};
}

MediaPlayerBus::Answer<qint64> FakeMediaPlayerBus::processId(const QString& name, QDeadlineTimer)
{
    std::lock_guard lock(m_mutex);
    if (!m_players.contains(name))
        return {unknownName(), 0};
    return {{}, 1000 + m_owners.value(name)};
}

MediaPlayerBus::Answer<double> FakeMediaPlayerBus::volume(const QString& name, QDeadlineTimer)
{
    std::lock_guard lock(m_mutex);
    const auto it = m_players.constFind(name);
    if (it == m_players.constEnd())
        return {unknownName(), 0};
    if (m_hung.contains(name))
        return {timedOutReply(), 0};
    return {{}, it->volume};
}

MediaPlayerBus::Answer<QString> FakeMediaPlayerBus::playbackStatus(const QString& name, QDeadlineTimer)
{
    std::lock_guard lock(m_mutex);
    const auto it = m_players.constFind(name);
    if (it == m_players.constEnd())
        return {unknownName(), {}};
    if (m_hung.contains(name))
        return {timedOutReply(), {}};
    return {{}, it->status};
}

QString FakeMediaPlayerBus::statusOf(const QString& name) const
{
    std::lock_guard lock(m_mutex);
    return m_players.value(name).status;
}

MediaPlayerBus::Answer<QList<MediaPlayerBus::Playlist>>
FakeMediaPlayerBus::playlists(const QString& name, uint maxCount, const QString& ordering, QDeadlineTimer)
{
    // Called before taking the lock, because `record` locks the same non-recursive mutex. The
    // logged arguments read as start index 0, the count, the ordering and no reversal.
    const Reply reply = record(name, QStringLiteral("GetPlaylists"),
                               QStringLiteral("0 %1 %2 false").arg(maxCount).arg(ordering));
    if (!reply.ok())
        return {reply, {}};
    std::lock_guard lock(m_mutex);
    // The player may have gone since `record` released the lock; `value` then yields an empty
    // list.
    return {{}, m_players.value(name).playlists.mid(0, qsizetype(maxCount))};
}

MediaPlayerBus::Reply FakeMediaPlayerBus::activatePlaylist(const QString& name, const QString& path, QDeadlineTimer)
{
    QString status = QStringLiteral("Playing");
    {
        // The lock ends with this block, as `recordWithStatus` locks again. An empty playlist is
        // still activated successfully but leads to Stopped.
        std::lock_guard lock(m_mutex);
        if (m_players.value(name).emptyPlaylists.contains(path))
            status = QStringLiteral("Stopped");
    }
    return recordWithStatus(name, QStringLiteral("ActivatePlaylist"), path, status);
}

MediaPlayerBus::Reply FakeMediaPlayerBus::openUri(const QString& name, const QString& uri, QDeadlineTimer)
{
    return recordWithStatus(name, QStringLiteral("OpenUri"), uri, QStringLiteral("Playing"));
}

MediaPlayerBus::Reply FakeMediaPlayerBus::play(const QString& name, QDeadlineTimer)
{
    return recordWithStatus(name, QStringLiteral("Play"), {}, QStringLiteral("Playing"));
}

MediaPlayerBus::Reply FakeMediaPlayerBus::pause(const QString& name, QDeadlineTimer)
{
    return recordWithStatus(name, QStringLiteral("Pause"), {}, QStringLiteral("Paused"));
}

MediaPlayerBus::Reply FakeMediaPlayerBus::stop(const QString& name, QDeadlineTimer)
{
    return recordWithStatus(name, QStringLiteral("Stop"), {}, QStringLiteral("Stopped"));
}

MediaPlayerBus::Reply FakeMediaPlayerBus::setVolume(const QString& name, double volume, QDeadlineTimer)
{
    // The outcome decides where the volume goes: to the player on success, to the late list while
    // it hangs, and nowhere after a scripted failure.
    const Reply reply = record(name, QStringLiteral("Volume"), QString::number(volume));
    std::lock_guard lock(m_mutex);
    if (reply.ok() && m_players.contains(name))
        m_players[name].volume = volume;
    else if (m_hung.contains(name))
        m_lateVolumes[name] << volume;
    return reply;
}

MediaPlayerBus::Reply FakeMediaPlayerBus::setShuffle(const QString& name, bool shuffle, QDeadlineTimer)
{
    return record(name, QStringLiteral("Shuffle"), shuffle ? QStringLiteral("true") : QStringLiteral("false"));
}

MediaPlayerBus::Reply FakeMediaPlayerBus::record(const QString& name, const QString& member, const QString& arguments)
{
    QString call = suffix(name) + u' ' + member;
    if (!arguments.isEmpty())
        call += u' ' + arguments;
    std::function<void(const QString&)> hook;
    {
        std::lock_guard lock(m_mutex);
        // Copied under the lock but run outside it, so the hook may call back into this object,
        // for example to remove or hang the player. The checks below come afterwards, so such a
        // change already affects this call.
        hook = m_beforeCall;
    }
    if (hook)
        hook(call);
    std::lock_guard lock(m_mutex);
    m_calls << call;
    // The order matters: a missing player is unknown even if marked hung, and a hung one times out
    // even if the member has a scripted failure. Without a script, `value` gives a default
    // `Reply`, which counts as success.
    if (!m_players.contains(name))
        return unknownName();
    if (m_hung.contains(name))
        return timedOutReply();
    return m_failures.value(member);
}

MediaPlayerBus::Reply FakeMediaPlayerBus::recordWithStatus(const QString& name, const QString& member,
                                                         const QString& arguments, const QString& status)
{
    const Reply reply = record(name, member, arguments);
    // `record` has released the lock, so the player's presence is checked again; indexing a
    // missing name would create a player.
    std::lock_guard lock(m_mutex);
    if (reply.ok() && m_players.contains(name))
        m_players[name].status = status;
    else if (reply.timedOut && m_hung.contains(name))
        m_lateStatuses[name] = status;
    return reply;
}

} // namespace wren::test

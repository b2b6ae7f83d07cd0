/*
 * Supplies the fallback answers of the player bus and a wrapper that puts off connecting.
 * `makeMediaPlayerBus` returns the wrapper at once. Its first call of whatever kind picks the
 * session bus, or the null bus when there is no connection, and that choice holds for the
 * wrapper's whole life. From then on the wrapper passes calls on unchanged, with the caller's
 * deadline.
 */
#include "Platform/MediaPlayerBus.h"

#include <mutex>

namespace wren {

QList<MediaPlayerBus::Probe> MediaPlayerBus::probe(const QStringList& names, QDeadlineTimer deadline)
{
    QList<Probe> probes;
    // Two single calls for each player, in turn. The deadline is a point in time, so what one
    // player uses up is gone for those after it; the session bus overrides this to send everything
    // first.
    for (const QString& name : names)
        probes.append({name, playlistCount(name, deadline), desktopEntry(name, deadline)});
    return probes;
}

MediaPlayerBus::Answer<qint64> MediaPlayerBus::processId(const QString&, QDeadlineTimer)
{
    // An implementation that cannot tell process ids keeps this one: the reply is not ok, so the 0
    // is not to be read as an id.
    return {{QStringLiteral("org.freedesktop.DBus.Error.NotSupported"), QStringLiteral("no process ids")}, 0};
}

MediaPlayerBus::Answer<QString> MediaPlayerBus::playbackStatus(const QString&, QDeadlineTimer)
{
    return {{QStringLiteral("org.freedesktop.DBus.Error.NotSupported"), QStringLiteral("no playback status")}, {}};
}

namespace {

/// Settles on the session bus or the null bus at the first call, on whichever thread makes it: asking for the
/// bus at launch would hold up the first window until it is connected, and the players are first wanted when
/// music starts.
class DeferredMediaPlayerBus final : public MediaPlayerBus
{
public:
    Answer<QStringList> playerNames(QDeadlineTimer deadline) override { return bus().playerNames(deadline); }
    bool hasOwner(const QString& name, QDeadlineTimer deadline) override { return bus().hasOwner(name, deadline); }
    Answer<uint> playlistCount(const QString& name, QDeadlineTimer deadline) override
    {
        return bus().playlistCount(name, deadline);
    }
    Answer<QString> desktopEntry(const QString& name, QDeadlineTimer deadline) override
    {
        return bus().desktopEntry(name, deadline);
    }
    // Passed on although the base class has a body. Without this override the code would still
    // compile, but the base version would ask one player at a time; `processId` and
    // `playbackStatus` would likewise answer "NotSupported".
    QList<Probe> probe(const QStringList& names, QDeadlineTimer deadline) override
    {
        return bus().probe(names, deadline);
    }
    Answer<QString> owner(const QString& name, QDeadlineTimer deadline) override
    {
        return bus().owner(name, deadline);
    }
    Answer<qint64> processId(const QString& name, QDeadlineTimer deadline) override
    {
        return bus().processId(name, deadline);
    }
    Answer<double> volume(const QString& name, QDeadlineTimer deadline) override
    {
        return bus().volume(name, deadline);
    }
    Answer<QString> playbackStatus(const QString& name, QDeadlineTimer deadline) override
    {
        return bus().playbackStatus(name, deadline);
    }
    Answer<QList<Playlist>> playlists(const QString& name, uint maxCount, const QString& ordering,
                                      QDeadlineTimer deadline) override
    {
        return bus().playlists(name, maxCount, ordering, deadline);
    }
    Reply activatePlaylist(const QString& name, const QString& path, QDeadlineTimer deadline) override
    {
        return bus().activatePlaylist(name, path, deadline);
    }
    Reply openUri(const QString& name, const QString& uri, QDeadlineTimer deadline) override
    {
        return bus().openUri(name, uri, deadline);
    }
    Reply play(const QString& name, QDeadlineTimer deadline) override { return bus().play(name, deadline); }
    Reply pause(const QString& name, QDeadlineTimer deadline) override { return bus().pause(name, deadline); }
    Reply stop(const QString& name, QDeadlineTimer deadline) override { return bus().stop(name, deadline); }
    Reply setVolume(const QString& name, double volume, QDeadlineTimer deadline) override
    {
        return bus().setVolume(name, volume, deadline);
    }
    Reply setShuffle(const QString& name, bool shuffle, QDeadlineTimer deadline) override
    {
        return bus().setShuffle(name, shuffle, deadline);
    }
    // Settles the bus too when nothing has been called yet, so the cancellation reaches the bus
    // that later calls will use.
    void cancelAll() override { bus().cancelAll(); }

private:
    MediaPlayerBus& bus()
    {
        // Threads that arrive during the first call wait here until the choice is made. `m_bus` is
        // not changed afterwards, so the reference can be used without a lock.
        std::call_once(m_chosen, [this] {
            m_bus = makeDBusMediaPlayerBus();
            if (!m_bus)
                m_bus = makeNullMediaPlayerBus();
        });
        return *m_bus;
    }

    std::once_flag m_chosen;
    std::unique_ptr<MediaPlayerBus> m_bus;
};

} // namespace

std::unique_ptr<MediaPlayerBus> makeMediaPlayerBus()
{
    return std::make_unique<DeferredMediaPlayerBus>();
}

} // namespace wren

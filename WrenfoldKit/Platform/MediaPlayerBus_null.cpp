/*
 * Answers each media player call at once with a constant, ignoring names, arguments and deadlines,
 * for use where there is no session bus. Listing players gives an empty answer and hasOwner denies
 * every name. The other queries and the commands share the one error reply built by unknown(), so
 * a named player looks like a D-Bus service that is not running.
 */
#include "Platform/MediaPlayerBus.h"

namespace wren {

namespace {

class NullMediaPlayerBus final : public MediaPlayerBus
{
public:
    Answer<QStringList> playerNames(QDeadlineTimer) override { return {}; }
    bool hasOwner(const QString&, QDeadlineTimer) override { return false; }
    Answer<uint> playlistCount(const QString&, QDeadlineTimer) override { return {unknown(), 0}; }
    Answer<QString> desktopEntry(const QString&, QDeadlineTimer) override { return {unknown(), {}}; }
    Answer<QString> owner(const QString&, QDeadlineTimer) override { return {unknown(), {}}; }
    Answer<double> volume(const QString&, QDeadlineTimer) override { return {unknown(), 0}; }
    Answer<QList<Playlist>> playlists(const QString&, uint, const QString&, QDeadlineTimer) override
    {
        return {unknown(), {}};
    }
    Reply activatePlaylist(const QString&, const QString&, QDeadlineTimer) override { return unknown(); }
    Reply openUri(const QString&, const QString&, QDeadlineTimer) override { return unknown(); }
    Reply play(const QString&, QDeadlineTimer) override { return unknown(); }
    Reply pause(const QString&, QDeadlineTimer) override { return unknown(); }
    Reply stop(const QString&, QDeadlineTimer) override { return unknown(); }
    Reply setVolume(const QString&, double, QDeadlineTimer) override { return unknown(); }
    Reply setShuffle(const QString&, bool, QDeadlineTimer) override { return unknown(); }
    // No call here is ever left pending, so there is nothing to cancel.
    void cancelAll() override {}

private:
    // The first string is the D-Bus error name for a destination without an owner, the second the
    // readable message.
    static Reply unknown()
    {
        return {QStringLiteral("org.freedesktop.DBus.Error.ServiceUnknown"), QStringLiteral("no session bus")};
    }
};

} // namespace

std::unique_ptr<MediaPlayerBus> makeNullMediaPlayerBus()
{
    return std::make_unique<NullMediaPlayerBus>();
}

} // namespace wren

#pragma once

#include <QDeadlineTimer>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

namespace wren {

/// Media players that take remote control over MPRIS: which are running, and the few calls that drive a
/// playlist. Every call blocks until it is answered, `deadline` passes or `cancelAll` is called, so it belongs on
/// a worker thread; any thread may call. Calls go to the player's object "/org/mpris/MediaPlayer2".
class MediaPlayerBus
{
public:
    /// The outcome of one call: ok, or the bus error's name and message.
    struct Reply
    {
        QString errorName;
        QString errorMessage;
        bool timedOut = false; // the deadline passed before an answer came

        bool ok() const { return errorName.isEmpty() && !timedOut; }
        bool operator==(const Reply&) const = default;
    };

    /// One entry of a player's playlist list.
    struct Playlist
    {
        QString path; // object path, the handle for `activatePlaylist`
        QString name;

        bool operator==(const Playlist&) const = default;
    };

    template <class T> struct Answer
    {
        Reply reply;
        T value{};
    };

    /// What one player said when asked whether it offers playlists and which desktop entry it is.
    struct Probe
    {
        QString name;
        Answer<uint> playlistCount;
        Answer<QString> desktopEntry;
    };

    static constexpr char namePrefix[] = "org.mpris.MediaPlayer2.";
    static constexpr char accessDenied[] = "org.freedesktop.DBus.Error.AccessDenied";

    virtual ~MediaPlayerBus() = default;

    /// The bus names of running players ("org.mpris.MediaPlayer2." + a suffix), sorted.
    virtual Answer<QStringList> playerNames(QDeadlineTimer deadline) = 0;
    /// Whether `name` has an owner now, that is, whether that player runs.
    virtual bool hasOwner(const QString& name, QDeadlineTimer deadline) = 0;
    /// The Playlists interface's PlaylistCount: an error where the player has no playlists.
    virtual Answer<uint> playlistCount(const QString& name, QDeadlineTimer deadline) = 0;
    /// The root interface's DesktopEntry: the player's desktop entry id.
    virtual Answer<QString> desktopEntry(const QString& name, QDeadlineTimer deadline) = 0;
    /// Asks every player in `names` at once, each answer awaited until `deadline`, so a player that hangs
    /// costs the others nothing; in the order of `names`.
    virtual QList<Probe> probe(const QStringList& names, QDeadlineTimer deadline);
    /// The unique connection name that owns `name`: it changes when the player quits and starts again.
    virtual Answer<QString> owner(const QString& name, QDeadlineTimer deadline) = 0;
    /// The process id of the connection that owns `name`; an error where the bus does not say.
    virtual Answer<qint64> processId(const QString& name, QDeadlineTimer deadline);
    /// The Player interface's Volume, 0-1.
    virtual Answer<double> volume(const QString& name, QDeadlineTimer deadline) = 0;
    /// The Player interface's PlaybackStatus: "Playing", "Paused" or "Stopped".
    virtual Answer<QString> playbackStatus(const QString& name, QDeadlineTimer deadline);
    /// GetPlaylists(0, `maxCount`, `ordering`, false).
    virtual Answer<QList<Playlist>> playlists(const QString& name, uint maxCount, const QString& ordering,
                                              QDeadlineTimer deadline) = 0;
    virtual Reply activatePlaylist(const QString& name, const QString& path, QDeadlineTimer deadline) = 0;
    virtual Reply openUri(const QString& name, const QString& uri, QDeadlineTimer deadline) = 0;
    virtual Reply play(const QString& name, QDeadlineTimer deadline) = 0;
    virtual Reply pause(const QString& name, QDeadlineTimer deadline) = 0;
    virtual Reply stop(const QString& name, QDeadlineTimer deadline) = 0;
    /// The Player interface's Volume, 0-1.
    virtual Reply setVolume(const QString& name, double volume, QDeadlineTimer deadline) = 0;
    virtual Reply setShuffle(const QString& name, bool shuffle, QDeadlineTimer deadline) = 0;

    /// Ends every call waiting now at once (timed out) and fails every later one: for the quit, which must not
    /// wait for a player that hangs.
    virtual void cancelAll() = 0;
};

/// The session bus, asked for at the first call (from any thread); the null bus when there is none.
std::unique_ptr<MediaPlayerBus> makeMediaPlayerBus();
/// The session bus, or nothing when it does not connect.
std::unique_ptr<MediaPlayerBus> makeDBusMediaPlayerBus();
/// Finds no player; every call fails.
std::unique_ptr<MediaPlayerBus> makeNullMediaPlayerBus();

} // namespace wren

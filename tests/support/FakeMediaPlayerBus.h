#pragma once

#include "Platform/MediaPlayerBus.h"

#include <QHash>
#include <QMap>
#include <QSet>

#include <functional>
#include <mutex>

namespace wren::test {

/// Media players in memory. Records every control call as "<name suffix> <Member> <arguments>" (probes such as
/// ListNames, NameHasOwner, GetNameOwner, PlaylistCount, DesktopEntry and reading Volume are not recorded); errors are scripted per member.
/// Safe to call from any thread.
class FakeMediaPlayerBus final : public MediaPlayerBus
{
public:
    struct Player
    {
        QList<Playlist> playlists;
        bool offersPlaylists = true;
        QString desktopEntry;
        double volume = 1;
        /// Paths of playlists that play nothing when activated (empty ones): the player stays Stopped.
        QStringList emptyPlaylists = {};
        QString status = QStringLiteral("Stopped"); // PlaybackStatus
    };

    void addPlayer(const QString& name, Player player);
    void addPlayer(const QString& name);
    void removePlayer(const QString& name);
    /// Launching `program` (the first word of a launch command) makes `name` appear.
    void appearOnLaunch(const QString& program, const QString& name, Player player);
    void appearOnLaunch(const QString& program, const QString& name);
    /// Every later call of `member` ("Play", "Volume", "GetPlaylists", ...) answers `reply`.
    void fail(const QString& member, Reply reply);
    /// A player that hangs: its own calls (reads too) time out while recorded, until it answers again. As a real
    /// one, it then carries out the volume writes and the Play, Pause or Stop it did not answer, late, in order.
    void setHung(const QString& name, bool hung);
    double volumeOf(const QString& name) const;
    /// The player sets a volume of its own, as one may when its sound begins.
    void setOwnVolume(const QString& name, double volume);
    /// Runs on the calling thread before each recorded call.
    void setBeforeCall(std::function<void(const QString& call)> hook);

    bool launch(const QStringList& program);
    QStringList launches() const;
    QStringList calls() const;
    void clearCalls();

    Answer<QStringList> playerNames(QDeadlineTimer deadline) override;
    bool hasOwner(const QString& name, QDeadlineTimer deadline) override;
    Answer<uint> playlistCount(const QString& name, QDeadlineTimer deadline) override;
    Answer<QString> desktopEntry(const QString& name, QDeadlineTimer deadline) override;
    Answer<QString> owner(const QString& name, QDeadlineTimer deadline) override;
    /// 1000 plus the owner's number.
    Answer<qint64> processId(const QString& name, QDeadlineTimer deadline) override;
    Answer<double> volume(const QString& name, QDeadlineTimer deadline) override;
    /// Follows the calls that got through: Playing after an activation or Play, Paused, Stopped.
    Answer<QString> playbackStatus(const QString& name, QDeadlineTimer deadline) override;
    QString statusOf(const QString& name) const;
    Answer<QList<Playlist>> playlists(const QString& name, uint maxCount, const QString& ordering,
                                      QDeadlineTimer deadline) override;
    Reply activatePlaylist(const QString& name, const QString& path, QDeadlineTimer deadline) override;
    Reply openUri(const QString& name, const QString& uri, QDeadlineTimer deadline) override;
    Reply play(const QString& name, QDeadlineTimer deadline) override;
    Reply pause(const QString& name, QDeadlineTimer deadline) override;
    Reply stop(const QString& name, QDeadlineTimer deadline) override;
    Reply setVolume(const QString& name, double volume, QDeadlineTimer deadline) override;
    Reply setShuffle(const QString& name, bool shuffle, QDeadlineTimer deadline) override;
    void cancelAll() override {}

private:
    Reply record(const QString& name, const QString& member, const QString& arguments);
    /// Records the call and, when it got through, moves the player to `status`.
    Reply recordWithStatus(const QString& name, const QString& member, const QString& arguments,
                           const QString& status);

    mutable std::mutex m_mutex;
    QMap<QString, Player> m_players;
    QHash<QString, int> m_owners; // a player that appears again gets a new owner
    int m_nextOwner = 1;
    QHash<QString, std::pair<QString, Player>> m_onLaunch;
    QHash<QString, Reply> m_failures;
    QSet<QString> m_hung;
    QHash<QString, QList<double>> m_lateVolumes; // written while hung
    QHash<QString, QString> m_lateStatuses;      // the status the last call sent while hung leads to
    std::function<void(const QString&)> m_beforeCall;
    QStringList m_calls;
    QStringList m_launches;
};

} // namespace wren::test

#pragma once

#include <QString>

namespace wren {

/// Why the player app could not do what was asked. The app or playlist name is the payload; the last two
/// kinds carry none.
class PlayerProblem
{
public:
    enum class Kind {
        needsPermission,
        notInstalled,
        playlistNotFound,
        failed,
        noPlaylistChosen,
        invalidLink,
        notPlaying,
        playlistEnded,
    };

    static PlayerProblem needsPermission(const QString& app) { return {Kind::needsPermission, app}; }
    static PlayerProblem notInstalled(const QString& app) { return {Kind::notInstalled, app}; }
    /// `app`: the player asked, named in the sentence.
    static PlayerProblem playlistNotFound(const QString& name, const QString& app = QStringLiteral("Music"))
    {
        return {Kind::playlistNotFound, name, false, app};
    }
    static PlayerProblem failed(const QString& app) { return {Kind::failed, app}; }
    /// `failed`, because the app did not answer in time.
    static PlayerProblem notAnswering(const QString& app) { return {Kind::failed, app, true}; }
    static PlayerProblem noPlaylistChosen() { return {Kind::noPlaylistChosen, {}}; }
    static PlayerProblem invalidLink() { return {Kind::invalidLink, {}}; }
    /// The player took the playlist but plays nothing of it (an empty playlist, most often).
    static PlayerProblem notPlaying(const QString& playlist) { return {Kind::notPlaying, playlist}; }
    /// The playlist played and came to its end: nothing of it is left to play.
    static PlayerProblem playlistEnded(const QString& playlist) { return {Kind::playlistEnded, playlist}; }

    Kind kind() const { return m_kind; }
    /// The app (or, for playlistNotFound, notPlaying and playlistEnded, the playlist name); empty for
    /// noPlaylistChosen and invalidLink.
    const QString& payload() const { return m_payload; }
    /// The sentence the focus screen and the Sound settings show.
    QString message() const;

    bool operator==(const PlayerProblem&) const = default;

private:
    PlayerProblem(Kind kind, const QString& payload, bool timedOut = false, const QString& app = {})
        : m_kind(kind), m_payload(payload), m_timedOut(timedOut), m_app(app)
    {
    }

    Kind m_kind;
    QString m_payload;
    bool m_timedOut = false;
    QString m_app; // playlistNotFound: the player that has no such playlist
};

} // namespace wren

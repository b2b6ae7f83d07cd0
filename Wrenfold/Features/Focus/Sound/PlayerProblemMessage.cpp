/*
 * Turns a stored problem into one English sentence: the kind picks the wording, and the payload,
 * time-out flag and app name fill it in.
 */
#include "Features/Focus/Sound/PlayerProblem.h"

#include "Features/Focus/Sound/PlaylistScript.h"

namespace wren {

QString PlayerProblem::message() const
{
    // Without a default label, compilers that check enum switches can warn when a new kind has no
    // sentence.
    switch (m_kind) {
    case Kind::needsPermission:
        return QStringLiteral("Wrenfold isn't allowed to control ") + m_payload
            + QStringLiteral(" yet. Allow it in your desktop's privacy settings, then try again.");
    case Kind::notInstalled:
        return m_payload + QStringLiteral(" isn't installed on this computer.");
    // The payload is the playlist here, so the player comes from `m_app`:
    // `playlistNotFound("Rain")` ends in `"Rain" in Music.`
    case Kind::playlistNotFound:
        return QStringLiteral("Couldn't find a playlist called \"") + m_payload + QStringLiteral("\" in ") + m_app
            + u'.';
    // The time-out is tested first, so a Spotify that didn't answer gets the advice to close it,
    // not to sign in.
    case Kind::failed:
        if (m_timedOut)
            return m_payload + QStringLiteral(" didn't answer in time. Close it and try again.");
        // Only Spotify has an account to sign in to; a player of the student's own music files has none.
        if (m_payload == PlaylistScript::appName(MusicSource::spotify))
            return QStringLiteral("Couldn't control ") + m_payload
                + QStringLiteral(". Open it once, make sure you are signed in, and try again.");
        return QStringLiteral("Couldn't control ") + m_payload
            + QStringLiteral(". Open it once, check that it plays your music, and try again.");
    // This kind and `invalidLink` have an empty payload, so their sentences are fixed text.
    case Kind::noPlaylistChosen:
        return QStringLiteral("Choose a playlist first (Settings > Sound).");
    case Kind::invalidLink:
        return QStringLiteral("That doesn't look like a Spotify playlist link. In Spotify choose Share > Copy link "
                              "to playlist.");
    case Kind::notPlaying:
        return QStringLiteral("The playlist \"") + m_payload
            + QStringLiteral("\" didn't start playing. It may be empty: add songs to it, or choose another playlist "
                             "(Settings > Sound).");
    case Kind::playlistEnded:
        return QStringLiteral("The playlist \"") + m_payload
            + QStringLiteral("\" has played to its end. Add songs to it, or choose a longer one (Settings > Sound).");
    }
    // Each kind returns above; only a value outside the enum gets here and yields an empty string.
    return {};
}

} // namespace wren

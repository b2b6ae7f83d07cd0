#pragma once

#include "Features/Focus/Sound/MusicSource.h"

#include <QString>

#include <optional>

namespace wren::PlaylistScript {

/// The web player's host and the service's web domain that links are accepted from.
inline constexpr char spotifyWebPlayerHost[] = "open.spotify.com";
inline constexpr char spotifyWebDomain[] = "spotify.com";

/// Steps of a volume fade 0.1 s apart: seconds / 0.1 rounded half away from zero, at least 1.
int fadeSteps(double seconds);

/// The lines that step a player's volume from `from` to `to` over `seconds` and end exactly at `to`.
QString fadeLines(int from, int to, double seconds);

/// A playlist reference as a double-quoted script string: backslashes doubled, quotes escaped, line feeds
/// turned into spaces.
QString quoted(const QString& reference);

/// "spotify:<kind>:<id>" for a URI or a web link that names a playlist, album, artist or show; nothing for
/// any other text.
std::optional<QString> spotifyURI(const QString& text);

/// "Music" or "Spotify" (empty for the generated source): the name in scripts, messages and the log.
QString appName(MusicSource source);

/// Volume to 0, shuffle, play `reference` (Music: a playlist name; Spotify: a URI), fade from 0 to `level`.
QString startScript(MusicSource source, const QString& reference, bool shuffle, int level, double fade);
/// Volume to `current`, play, fade from `current` to `level`.
QString resumeScript(MusicSource source, int current, int level, double fade);
/// Fade from `current` to 0, pause, volume back to `restore`.
QString stopScript(MusicSource source, int current, double fade, int restore);
QString levelScript(MusicSource source, int level);
QString pauseScript(MusicSource source);

/// The listing script that prints the names of the user's own Music playlists, one a line.
QString playlistsScript();

} // namespace wren::PlaylistScript

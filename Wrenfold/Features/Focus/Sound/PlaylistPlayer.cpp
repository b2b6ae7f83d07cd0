#include "Features/Focus/Sound/PlaylistPlayer.h"

namespace wren {

QSet<QString> PlaylistPlayer::allowedAppIDs(MusicSource source)
{
    switch (source) {
    case MusicSource::generated:
        return {};
    case MusicSource::appleMusic:
        // The desktop's music player: Rhythmbox, installed from the distribution or as a Flatpak.
        return {QStringLiteral("org.gnome.Rhythmbox3"), QStringLiteral("rhythmbox")};
    case MusicSource::spotify:
        return {QStringLiteral("spotify"), QStringLiteral("com.spotify.Client")};
    }
    return {};
}

} // namespace wren

#pragma once

#include "Features/Focus/Sound/PlaylistPlayer.h"

namespace wren {

/// A player with no app to control: commands do nothing, listing finds no playlists and, as no app plays for
/// the session, no app is allowed.
class NullPlaylistPlayer final : public PlaylistPlayer
{
public:
    void start(MusicSource, const QString&, bool, int, double) override {}
    void resume(MusicSource, int, double) override {}
    void stop(MusicSource, double, int) override {}
    void setLevel(MusicSource, int) override {}
    void pauseNow(MusicSource) override {}
    void listPlaylists(PlaylistsCallback done) override
    {
        if (done)
            done(QStringList());
    }
    QSet<QString> allowedAppIDs(MusicSource) const override { return {}; }
};

} // namespace wren

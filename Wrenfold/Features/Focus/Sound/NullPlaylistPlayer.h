#pragma once

#include "Features/Focus/Sound/PlaylistPlayer.h"

namespace wren {

/// A player with no app to control: commands do nothing and listing finds no playlists.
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
};

} // namespace wren

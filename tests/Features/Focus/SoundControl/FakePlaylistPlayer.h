#pragma once

#include "Features/Focus/Sound/PlaylistPlayer.h"

#include <QHash>
#include <QSet>
#include <QStringList>

namespace wren::test {

/// Records the commands the controller sends to the player app.
class FakePlaylistPlayer final : public PlaylistPlayer
{
public:
    void start(MusicSource source, const QString& playlist, bool, int, double) override
    {
        calls.append(QStringLiteral("start ") + toString(source) + QLatin1Char(' ') + playlist);
        reportPlaying(playsAtOnce);
    }
    void resume(MusicSource source, int, double) override
    {
        calls.append(QStringLiteral("resume ") + toString(source));
        reportPlaying(playsAtOnce);
    }
    void stop(MusicSource source, double, int) override { calls.append(QStringLiteral("stop ") + toString(source)); }
    void setLevel(MusicSource source, int) override { calls.append(QStringLiteral("setLevel ") + toString(source)); }
    void pauseNow(MusicSource source) override { calls.append(QStringLiteral("pauseNow ") + toString(source)); }
    /// Answers with no names at once, or holds the request while `holdPlaylists` is set.
    void listPlaylists(PlaylistsCallback done) override
    {
        if (holdPlaylists)
            heldPlaylists = std::move(done);
        else
            done(QStringList());
    }
    QSet<QString> allowedAppIDs(MusicSource source) const override { return allowed.value(toString(source)); }

    /// Delivers `answer` to the held request.
    void answerPlaylists(const std::variant<QStringList, PlayerProblem>& answer)
    {
        PlaylistsCallback done = std::move(heldPlaylists);
        heldPlaylists = nullptr;
        if (done)
            done(answer);
    }

    void report(const std::optional<PlayerProblem>& problem) { reportProblem(problem); }
    void reportPlays(bool playing) { reportPlaying(playing); }
    /// The player met `id` driving `source`'s app.
    void learn(MusicSource source, const QString& id)
    {
        allowed[toString(source)].insert(id);
        reportAllowedAppsChanged();
    }

    QStringList calls;
    bool holdPlaylists = false;
    bool playsAtOnce = true; // a start or resume is heard at once; else once the test says so
    PlaylistsCallback heldPlaylists;
    QHash<QString, QSet<QString>> allowed{{QStringLiteral("appleMusic"), {QStringLiteral("org.example.Music")}},
                                          {QStringLiteral("spotify"), {QStringLiteral("spotify")}}};
};

} // namespace wren::test

/*
 * Drives a MusicController through fakes and compares the commands it sends its PlaylistPlayer, as
 * exact strings, with the expected log. Each test stores settings in m_defaults and calls
 * launch(), which builds a controller around a new RecordingPlayer and feeds it a session state.
 * The test then changes session states, settings, the output or the fake clock and reads the log.
 * Settings, clock and fakes are shared by all launches within one test, while the log starts empty
 * with each new player. Settings read at launch must therefore be stored before that call.
 */
#include "support/WrenTest.h"

#include "support/FakeAudioEngine.h"
#include "support/FakeAudioOutputSource.h"
#include "support/FakeReduceMotionSource.h"
#include "support/FakeScheduler.h"

#include "Features/Focus/Sound/MusicController.h"
#include "Features/Focus/Sound/PlaylistPlayer.h"
#include "Features/Focus/Sound/SoundRenderer.h"
#include "WrenCore/Focus/TimerState.h"
#include "WrenCore/UserDefaults.h"

namespace wren {
namespace {

// The two ids differ so that a test can tell a resumed session from a new one: playing again under
// the same id gives a resume, playing under the other id gives a start.
const QUuid sessionA = QUuid::fromString(QStringLiteral("{00000000-0000-0000-0000-00000000000a}"));
const QUuid sessionB = QUuid::fromString(QStringLiteral("{00000000-0000-0000-0000-00000000000b}"));
const Instant startDate = Instant::fromUnixSeconds(1'800'000'000);
// The query part does not reach the player: the expected commands carry spotify:playlist: followed
// by the id alone.
const QString playlistLink = QStringLiteral("https://open.spotify.com/playlist/37i9dQZF1DX8Uebhn9wzrS?si=x");

// Shares its default id with the paused helper, so calling the two in turn without arguments
// describes one session being paused and continued.
TimerState musicControllerPlayerTestRunning(const QUuid& id = sessionA)
{
    return TimerState::running(PlannedSession(id, startDate, 1500.0), startDate + 1500.0);
}

TimerState musicControllerPlayerTestPaused(const QUuid& id = sessionA)
{
    return TimerState::paused(PlannedSession(id, startDate, 1500.0), 600.0);
}

const QString focus = QStringLiteral("Focus");

// Records every command with its arguments.
class RecordingPlayer final : public PlaylistPlayer
{
public:
    void start(MusicSource source, const QString& playlist, bool shuffle, int level, double fade) override
    {
        // The flag is cast so that it prints as 1 or 0. Fades use QString's default number format,
        // so 2.0 is logged as 2 and 0.6 as 0.6, which the expected strings depend on.
        calls << QStringLiteral("start %1 [%2] shuffle=%3 level=%4 fade=%5")
                     .arg(toString(source), playlist)
                     .arg(int(shuffle))
                     .arg(level)
                     .arg(fade);
    }
    void resume(MusicSource source, int level, double fade) override
    {
        calls << QStringLiteral("resume %1 level=%2 fade=%3").arg(toString(source)).arg(level).arg(fade);
    }
    void stop(MusicSource source, double fade, int restore) override
    {
        calls << QStringLiteral("stop %1 fade=%2 restore=%3").arg(toString(source)).arg(fade).arg(restore);
    }
    void setLevel(MusicSource source, int level) override
    {
        calls << QStringLiteral("level %1 %2").arg(toString(source)).arg(level);
    }
    void pauseNow(MusicSource source) override { calls << QStringLiteral("pauseNow ") + toString(source); }
    void cancelAll() override { calls << QStringLiteral("cancelAll"); }
    void listPlaylists(PlaylistsCallback done) override
    {
        calls << QStringLiteral("list");
        // Holds the callback instead of answering, so a fetch stays in progress until the test
        // calls answerList. A second listing would overwrite the first callback.
        pendingList = std::move(done);
    }
    // Leaves no entry in the log, so a query here cannot disturb the exact comparisons.
    QSet<QString> allowedAppIDs(MusicSource) const override { return {}; }

    // Lets a test raise a problem from the player's side, through the inherited reportProblem,
    // without any command having been sent.
    void report(const std::optional<PlayerProblem>& problem) { reportProblem(problem); }
    /// Answers the listing still waiting.
    void answerList(const std::variant<QStringList, PlayerProblem>& result)
    {
        // A failed ASSERT returns from this helper only; the calling test carries on.
        ASSERT_TRUE(pendingList);
        // The slot is emptied before the callback runs, so a listing requested from inside the
        // callback would be stored and not wiped afterwards.
        std::exchange(pendingList, nullptr)(result);
    }

    QStringList calls;
    // Null whenever no listing waits for an answer.
    PlaylistsCallback pendingList;
};

class MusicControllerPlayerTest : public ::testing::Test
{
protected:
    // Returns a reference that, like m_player, is good only until the next launch, which replaces
    // the controller. The default state is paused, so the log is still empty on return; with a
    // running state and a usable playlist it already holds the start command.
    MusicController& launch(MusicSource source, const TimerState& restored = musicControllerPlayerTestPaused())
    {
        m_defaults.set(QStringLiteral("music.enabled"), true);
        m_defaults.set(QStringLiteral("music.source"), toString(source));
        auto player = std::make_unique<RecordingPlayer>();
        // Ownership moves to the controller below, so the raw pointer is taken first to keep the
        // log readable.
        m_player = player.get();
        // The new controller is built before the assignment destroys the old one. m_player already
        // points at the new player by then, so nothing the old controller sends while going away
        // can appear in the log under test.
        m_controller = std::make_unique<MusicController>(
            m_defaults,
            [](AudioEngine::RenderCallback render) {
                return std::make_unique<test::FakeAudioEngine>(std::move(render));
            },
            m_output, m_motion, m_scheduler, std::move(player));
        m_controller->publishExternalApp();
        m_controller->start();
        m_controller->sessionStateChanged(restored);
        return *m_controller;
    }

    // Members are destroyed in reverse order, so the controller, declared last, goes before the
    // settings, scheduler and fakes it was built with.
    UserDefaults m_defaults;
    test::FakeScheduler m_scheduler;
    test::FakeAudioOutputSource m_output;
    test::FakeReduceMotionSource m_motion;
    RecordingPlayer* m_player = nullptr;
    std::unique_ptr<MusicController> m_controller;
};

TEST_F(MusicControllerPlayerTest, theFirstPlayingCueStartsTheTrimmedPlaylistAtTheRoundedLevel)
{
    // 0.125 is exact in binary, so it gives precisely 12.5 percent and shows that a half rounds up
    // to 13, where truncation would give 12. 0.004 gives 0.4 and becomes 0, and a level of 0 still
    // starts the playlist.
    const std::pair<double, int> levels[] = {{0.125, 13}, {0.004, 0}, {1.0, 100}};
    for (const auto& [volume, level] : levels) {
        SCOPED_TRACE(volume);
        m_defaults.set(QStringLiteral("music.appleMusicPlaylist"), QStringLiteral("  Focus \n"));
        m_defaults.set(QStringLiteral("music.volume"), volume);
        MusicController& controller = launch(MusicSource::appleMusic);
        controller.sessionStateChanged(musicControllerPlayerTestRunning());
        EXPECT_EQ(m_player->calls,
                  QStringList{QStringLiteral("start appleMusic [Focus] shuffle=1 level=%1 fade=2").arg(level)});
    }
}

TEST_F(MusicControllerPlayerTest, aReferenceProblemSendsNothing)
{
    // A well-formed link, but to a track and not a playlist, which counts as invalid.
    m_defaults.set(QStringLiteral("music.spotifyLink"),
                   QStringLiteral("https://open.spotify.com/track/37i9dQZF1DX8Uebhn9wzrS"));
    MusicController& controller = launch(MusicSource::spotify);
    controller.sessionStateChanged(musicControllerPlayerTestRunning());
    EXPECT_TRUE(m_player->calls.isEmpty());
    EXPECT_EQ(controller.playerProblem(), PlayerProblem::invalidLink());

    controller.setSpotifyLink(QStringLiteral(" \n"));
    // The controller is already in the running state, so a pause has to come between to produce
    // another playing cue. Changing the link alone sends nothing.
    controller.sessionStateChanged(musicControllerPlayerTestPaused());
    controller.sessionStateChanged(musicControllerPlayerTestRunning());
    EXPECT_TRUE(m_player->calls.isEmpty()); // never started, so nothing to stop either
    EXPECT_EQ(controller.playerProblem(), PlayerProblem::noPlaylistChosen());

    controller.setSpotifyLink(playlistLink);
    controller.sessionStateChanged(musicControllerPlayerTestPaused());
    controller.sessionStateChanged(musicControllerPlayerTestRunning());
    // The session id is the same as before, yet this is a start and not a resume, because the
    // earlier cues never got a playlist going. Level 60 applies as no volume was stored.
    EXPECT_EQ(m_player->calls,
              QStringList{"start spotify [spotify:playlist:37i9dQZF1DX8Uebhn9wzrS] shuffle=1 level=60 fade=2"});
}

TEST_F(MusicControllerPlayerTest, pauseStopsResumeResumesAndANewSessionStartsAgain)
{
    m_defaults.set(QStringLiteral("music.appleMusicPlaylist"), QStringLiteral("Focus"));
    MusicController& controller = launch(MusicSource::appleMusic);
    controller.sessionStateChanged(musicControllerPlayerTestRunning());
    controller.sessionStateChanged(musicControllerPlayerTestPaused());
    controller.sessionStateChanged(musicControllerPlayerTestRunning());
    // Sends nothing while the playlist plays. The new value first shows in the next start, since a
    // resume carries no shuffle flag.
    controller.setShuffle(false);
    controller.sessionStateChanged(musicControllerPlayerTestPaused());
    // The state before this is a pause, as it was before the resume; only the different id turns
    // this cue into a start.
    controller.sessionStateChanged(musicControllerPlayerTestRunning(sessionB));
    EXPECT_EQ(m_player->calls,
              (QStringList{"start appleMusic [Focus] shuffle=1 level=60 fade=2", "stop appleMusic fade=0.8 restore=60",
                           "resume appleMusic level=60 fade=2", "stop appleMusic fade=0.8 restore=60",
                           "start appleMusic [Focus] shuffle=0 level=60 fade=2"}));
}

TEST_F(MusicControllerPlayerTest, aSourceSwitchFadesTheOldSourceOutAndStartsTheNewOne)
{
    m_defaults.set(QStringLiteral("music.appleMusicPlaylist"), QStringLiteral("Focus"));
    m_defaults.set(QStringLiteral("music.spotifyLink"), playlistLink);
    MusicController& controller = launch(MusicSource::spotify, musicControllerPlayerTestRunning());
    // Plants a problem so that the check after the switch proves it was cleared, not merely
    // absent.
    m_player->report(PlayerProblem::failed(QStringLiteral("Spotify")));
    m_player->calls.clear();
    // The old source is stopped before the new one starts, with a fade of 0.3 instead of the 0.8
    // used for a pause.
    controller.setSource(MusicSource::appleMusic);
    EXPECT_EQ(m_player->calls,
              (QStringList{"stop spotify fade=0.3 restore=60", "start appleMusic [Focus] shuffle=1 level=60 fade=2"}));
    EXPECT_EQ(controller.playerProblem(), std::nullopt);

    // From the generated sound: the renderer fades out over 0.3 s, then Music starts.
    m_defaults.set(QStringLiteral("music.source"), QStringLiteral("generated"));
    MusicController& fromGenerated = launch(MusicSource::generated, musicControllerPlayerTestRunning());
    EXPECT_EQ(fromGenerated.renderer().target(), 1.0);
    fromGenerated.setSource(MusicSource::appleMusic);
    EXPECT_EQ(fromGenerated.renderer().target(), 0.0);
    // The gain falls by a fixed step per sample: 0.3 s at 44100 Hz is 13230 samples, so each step
    // is 1/13230 and the last one reaches 0.
    EXPECT_DOUBLE_EQ(fromGenerated.renderer().step(), 1.0 / (0.3 * 44100.0));
    // No stop is logged, because the generated sound is faded by the renderer and not by the
    // player.
    EXPECT_EQ(m_player->calls, QStringList{"start appleMusic [Focus] shuffle=1 level=60 fade=2"});
}

TEST_F(MusicControllerPlayerTest, aSliderDragSendsOneLevelAfterItsLastChange)
{
    m_defaults.set(QStringLiteral("music.appleMusicPlaylist"), QStringLiteral("Focus"));
    MusicController& controller = launch(MusicSource::appleMusic, musicControllerPlayerTestRunning());
    m_player->calls.clear();
    // The level goes out 150 ms after the last change. The first change falls at 0 ms and the
    // second at 100 ms, so nothing is sent at 150 ms or at 249 ms, and at 250 ms one command
    // carries 42. The value 50 is never sent.
    controller.setVolume(0.5);
    m_scheduler.advance(100);
    controller.setVolume(0.42);
    m_scheduler.advance(149);
    EXPECT_TRUE(m_player->calls.isEmpty());
    m_scheduler.advance(1);
    EXPECT_EQ(m_player->calls, QStringList{"level appleMusic 42"});

    // Not playing: the app's volume is left alone.
    controller.sessionStateChanged(musicControllerPlayerTestPaused());
    m_player->calls.clear();
    controller.setVolume(0.3);
    // Far beyond the 150 ms delay, so a level command that was merely late would show up here.
    m_scheduler.advance(1000);
    EXPECT_TRUE(m_player->calls.isEmpty());
}

TEST_F(MusicControllerPlayerTest, quittingWhileThePlaylistPlaysPausesTheApp)
{
    m_defaults.set(QStringLiteral("music.appleMusicPlaylist"), QStringLiteral("Focus"));
    MusicController& controller = launch(MusicSource::appleMusic, musicControllerPlayerTestRunning());
    controller.stopAtQuit();
    // Only the last two entries matter, as the launch has already logged a start. The pause comes
    // before the cancel and has no fade.
    EXPECT_EQ(m_player->calls.mid(m_player->calls.size() - 2), (QStringList{"pauseNow appleMusic", "cancelAll"}));

    // Whatever plays, no command or wait for the app outlives the quit: a resume may still be launching it.
    for (const MusicSource source : {MusicSource::spotify, MusicSource::generated}) {
        MusicController& other = launch(source, musicControllerPlayerTestPaused());
        m_player->calls.clear();
        other.stopAtQuit();
        EXPECT_EQ(m_player->calls, QStringList{"cancelAll"});
    }
}

TEST_F(MusicControllerPlayerTest, thePlaylistStartsAfreshOnceTheServerThatTookThePlayersStreamIsBack)
{
    m_defaults.set(QStringLiteral("music.appleMusicPlaylist"), QStringLiteral("Focus"));
    const QString start = QStringLiteral("start appleMusic [Focus] shuffle=1 level=60 fade=2");
    const QString stop = QStringLiteral("stop appleMusic fade=0.8 restore=60");

    // Back while the session plays: started again at once, and only once.
    m_output.switchTo(QStringLiteral("sink"));
    MusicController& controller = launch(MusicSource::appleMusic, musicControllerPlayerTestRunning());
    // An empty output stands for the server being gone. Its return gives the second start, while
    // the later move from sink to headset goes between two present outputs and adds none.
    m_output.switchTo({});
    m_output.switchTo(QStringLiteral("sink"));
    m_output.switchTo(QStringLiteral("headset"));
    EXPECT_EQ(m_player->calls, (QStringList{start, start}));

    // Gone during a pause: the resume starts it, as a Play would find nothing to play.
    m_player->calls.clear();
    // The return during the pause sends nothing by itself; it only turns the next cue from a
    // resume into a start.
    controller.sessionStateChanged(musicControllerPlayerTestPaused());
    m_output.switchTo({});
    m_output.switchTo(QStringLiteral("sink"));
    controller.sessionStateChanged(musicControllerPlayerTestRunning());
    EXPECT_EQ(m_player->calls, (QStringList{stop, start}));

    // The server's first answer at launch is no return: the session's start stands.
    m_output.switchTo({});
    launch(MusicSource::appleMusic, musicControllerPlayerTestRunning());
    m_output.switchTo(QStringLiteral("sink"));
    EXPECT_EQ(m_player->calls, QStringList{start});

    // The generated sound reconnects by itself; its source sends the player nothing.
    launch(MusicSource::generated, musicControllerPlayerTestRunning());
    m_output.switchTo({});
    m_output.switchTo(QStringLiteral("sink"));
    EXPECT_TRUE(m_player->calls.isEmpty());
}

// --- Playlist tests and fetches from the Sound settings

TEST_F(MusicControllerPlayerTest, aPlaylistTestPlaysTwelveSecondsOrUntilToggledOrSwitchedAway)
{
    m_defaults.set(QStringLiteral("music.appleMusicPlaylist"), QStringLiteral(" Focus\t"));
    m_defaults.set(QStringLiteral("music.spotifyLink"), playlistLink);
    MusicController& controller = launch(MusicSource::appleMusic);
    controller.toggleTestPlaylist();
    EXPECT_TRUE(controller.isTestingPlaylist());
    // The clock counts milliseconds: after 11,999 the test still runs, and one more reaches the 12
    // s limit. A test fades in over 0.6 s, a session over 2 s.
    m_scheduler.advance(11'999);
    EXPECT_EQ(m_player->calls, QStringList{"start appleMusic [Focus] shuffle=1 level=60 fade=0.6"});
    m_scheduler.advance(1);
    EXPECT_FALSE(controller.isTestingPlaylist());
    EXPECT_EQ(m_player->calls.last(), QStringLiteral("stop appleMusic fade=0.8 restore=60"));

    // A second toggle stops at once, and the 12 s stop never follows.
    m_player->calls.clear();
    controller.toggleTestPlaylist();
    m_scheduler.advance(3000);
    controller.toggleTestPlaylist();
    // Brings the total to 23 s since the start, past the 12 s limit, so a leftover timer would add
    // a second stop.
    m_scheduler.advance(20'000);
    EXPECT_EQ(m_player->calls, (QStringList{"start appleMusic [Focus] shuffle=1 level=60 fade=0.6",
                                            "stop appleMusic fade=0.8 restore=60"}));

    // Switching the source stops the old app over 0.3 s; quitting during a test pauses the app.
    m_player->calls.clear();
    controller.toggleTestPlaylist();
    // With no session running, the switch ends the test without starting the new source; Spotify
    // starts only at the next toggle.
    controller.setSource(MusicSource::spotify);
    EXPECT_FALSE(controller.isTestingPlaylist());
    controller.toggleTestPlaylist();
    controller.stopAtQuit();
    EXPECT_EQ(m_player->calls, (QStringList{"start appleMusic [Focus] shuffle=1 level=60 fade=0.6",
                                            "stop appleMusic fade=0.3 restore=60",
                                            "start spotify [spotify:playlist:37i9dQZF1DX8Uebhn9wzrS] shuffle=1 "
                                            "level=60 fade=0.6",
                                            "pauseNow spotify", "cancelAll"}));
}

TEST_F(MusicControllerPlayerTest, aPlayingCueTakesTheTestOverAndStartsThePlaylistAfresh)
{
    m_defaults.set(QStringLiteral("music.appleMusicPlaylist"), focus);
    MusicController& controller = launch(MusicSource::appleMusic);
    controller.toggleTestPlaylist();
    controller.setShuffle(false);
    // The session's start follows the test's directly, with no stop between them, and picks up the
    // shuffle setting changed during the test.
    controller.sessionStateChanged(musicControllerPlayerTestRunning());
    EXPECT_FALSE(controller.isTestingPlaylist());
    // Outlasts the 12 s limit, so a test timer that survived the takeover would stop the session's
    // playlist and show in the log.
    m_scheduler.advance(20'000);
    EXPECT_EQ(m_player->calls, (QStringList{"start appleMusic [Focus] shuffle=1 level=60 fade=0.6",
                                            "start appleMusic [Focus] shuffle=0 level=60 fade=2"}));

    // While the session sound plays there is nothing to test.
    controller.toggleTestPlaylist();
    EXPECT_FALSE(controller.isTestingPlaylist());
    EXPECT_EQ(m_player->calls.size(), 2);
}

TEST_F(MusicControllerPlayerTest, aTestWithoutAUsablePlaylistShowsWhyAndSendsNothing)
{
    struct Case
    {
        MusicSource source;
        QString playlist;
        QString link;
        std::optional<PlayerProblem> problem;
    };
    // In the two failing cases the other source's setting is usable, which shows that only the
    // chosen source's setting counts. The generated source has no playlist to test, so it is
    // refused without a problem.
    const Case cases[] = {
        {MusicSource::generated, focus, playlistLink, std::nullopt},
        {MusicSource::appleMusic, QStringLiteral(" \n"), playlistLink, PlayerProblem::noPlaylistChosen()},
        {MusicSource::spotify, focus, QStringLiteral("https://example.com/playlist/1"), PlayerProblem::invalidLink()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(toString(c.source).toStdString());
        m_defaults.set(QStringLiteral("music.appleMusicPlaylist"), c.playlist);
        m_defaults.set(QStringLiteral("music.spotifyLink"), c.link);
        // A new controller per case keeps a problem from one case out of the next.
        MusicController& controller = launch(c.source);
        controller.toggleTestPlaylist();
        EXPECT_FALSE(controller.isTestingPlaylist());
        EXPECT_EQ(controller.playerProblem(), c.problem);
        EXPECT_TRUE(m_player->calls.isEmpty());
    }
}

TEST_F(MusicControllerPlayerTest, fetchingPlaylistsKeepsTheLastNamesOnFailure)
{
    MusicController& controller = launch(MusicSource::appleMusic);
    controller.loadPlaylists();
    controller.loadPlaylists(); // ignored while the first fetch runs
    EXPECT_TRUE(controller.isLoadingPlaylists());
    EXPECT_EQ(m_player->calls, QStringList{"list"});
    // Raised while the fetch waits, so that the successful answer can be seen to clear it.
    m_player->report(PlayerProblem::failed(QStringLiteral("Music")));
    m_player->answerList(QStringList{"Focus", "Lo-fi"});
    EXPECT_FALSE(controller.isLoadingPlaylists());
    EXPECT_EQ(controller.playlists(), (QStringList{"Focus", "Lo-fi"}));
    EXPECT_EQ(controller.playerProblem(), std::nullopt);

    controller.loadPlaylists();
    m_player->answerList(PlayerProblem::needsPermission(QStringLiteral("Music")));
    EXPECT_EQ(controller.playlists(), (QStringList{"Focus", "Lo-fi"}));
    EXPECT_EQ(controller.playerProblem(), PlayerProblem::needsPermission(QStringLiteral("Music")));

    // No names most likely means the player was never opened: say so.
    controller.loadPlaylists();
    // Unlike the failed fetch above, an empty answer replaces the stored names, so the list ends
    // up empty as well as a problem being shown.
    m_player->answerList(QStringList());
    EXPECT_TRUE(controller.playlists().isEmpty());
    EXPECT_EQ(controller.playerProblem(), PlayerProblem::failed(QStringLiteral("Music")));
    EXPECT_FALSE(controller.isLoadingPlaylists());

    // Only the Music source has playlists to fetch.
    m_player->calls.clear();
    controller.setSource(MusicSource::spotify);
    controller.loadPlaylists();
    EXPECT_FALSE(controller.isLoadingPlaylists());
    // Looks for the listing alone, so whatever the source switch itself may send does not matter.
    EXPECT_FALSE(m_player->calls.contains(QStringLiteral("list")));
}

} // namespace
} // namespace wren

#include "support/WrenTest.h"

#include "support/FakeMediaPlayerBus.h"
#include "support/FakePlayerStreamHold.h"
#include "support/FakeQuitStreamGuard.h"
#include "support/LogCapture.h"
#include "support/FakeAudioEngine.h"
#include "support/FakeAudioOutputSource.h"
#include "support/FakeReduceMotionSource.h"
#include "support/FakeScheduler.h"

#include "Features/Focus/Sound/MprisPlaylistPlayer.h"
#include "Features/Focus/Sound/MusicController.h"
#include "Features/Focus/Sound/PlayerCommand.h"

#include "Platform/QuitPauseKeeper.h"
#include "Platform/ScriptRun.h"

#include "Platform/DesktopAppIndex.h"
#include "WrenCore/Focus/SessionController.h"
#include "WrenCore/Focus/UserDefaultsTimerStateStore.h"
#include "WrenCore/UserDefaults.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>

namespace wren {

static void PrintTo(const PlayerProblem& problem, std::ostream* out)
{
    *out << problem.message().toStdString();
}

namespace {

using test::FakeMediaPlayerBus;
using namespace std::chrono_literals;

const QString music = QStringLiteral("org.mpris.MediaPlayer2.rhythmbox");
const QString spotify = QStringLiteral("org.mpris.MediaPlayer2.spotify");
const QString musicEntry = QStringLiteral("org.gnome.Rhythmbox3");
const QString uri = QStringLiteral("spotify:playlist:37i9dQZF1DX8Uebhn9wzrS");

MediaPlayerBus::Reply error(const char* name)
{
    return {QString::fromLatin1(name), QStringLiteral("refused")};
}

class MprisPlaylistPlayerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        MprisPlaylistPlayer::Dependencies deps;
        deps.bus = bus;
        deps.clock = &clock;
        // Jobs wait until the test runs them, so it decides what overlaps.
        deps.runAsync = [this](std::function<void()> job) { jobs << std::move(job); };
        deps.sleep = [this](std::chrono::milliseconds duration, const ScriptRun& run) {
            slept += duration;
            if (onSleep)
                onSleep();
            return !run.isCancelled();
        };
        deps.launch = [this](const QStringList& program) { return bus->launch(program); };
        deps.defaultMusicApp = [this] { return defaultApp; };
        deps.otherMusicApps = [this] { return otherApps; };
        deps.execFor = [this](const QString& id) -> std::optional<QStringList> {
            if (!installed.contains(id))
                return std::nullopt;
            return QStringList{id, QStringLiteral("--hidden")};
        };
        deps.nameFor = [this](const QString& id) -> std::optional<QString> {
            if (!names.contains(id))
                return std::nullopt;
            return names.value(id);
        };
        deps.streamHold = [this]() -> std::shared_ptr<PlayerStreamHold> { return makeHold ? makeHold() : nullptr; };
        deps.presencePoll = presencePoll;
        deps.pauseAfterQuit = pauseAfterQuit;
        player = std::make_unique<MprisPlaylistPlayer>(std::move(deps));
        player->setOnProblem([this](const std::optional<PlayerProblem>& problem) { reports << problem; });
    }

    /// A bus, player and records of their own, for the next case of a table.
    void startAfresh()
    {
        bus = std::make_shared<FakeMediaPlayerBus>();
        jobs.clear();
        reports.clear();
        slept = 0ms;
        SetUp();
    }

    /// The volume calls of a player brought back to the session's level 60 from silence.
    static QStringList riseFromSilence()
    {
        QStringList fade;
        for (const char* volume : {"0.06", "0.12", "0.18", "0.24", "0.3", "0.36", "0.42", "0.48", "0.54", "0.6"})
            fade << QStringLiteral("rhythmbox Volume ") + QLatin1StringView(volume);
        return fade;
    }

    void runJobs()
    {
        while (!jobs.isEmpty())
            jobs.takeFirst()();
        QCoreApplication::processEvents();
    }

    /// Runs what each round's answers start too, until nothing is left (a bounded number of rounds).
    void runAllJobs()
    {
        for (int round = 0; round < 20 && !jobs.isEmpty(); ++round)
            runJobs();
        EXPECT_TRUE(jobs.isEmpty());
    }

    /// A session's start and resume of the "Focus" playlist in the student's music player, run to their end.
    void startFocus()
    {
        player->start(MusicSource::appleMusic, QStringLiteral("Focus"), false, 60, 0);
        runAllJobs();
    }

    void resumeFocus()
    {
        player->resume(MusicSource::appleMusic, 60, 0);
        runAllJobs();
    }

    void addMusic(QList<MediaPlayerBus::Playlist> playlists = {{QStringLiteral("/p/1"), QStringLiteral("Focus")}})
    {
        bus->addPlayer(music, {std::move(playlists), true, musicEntry});
    }

    std::shared_ptr<FakeMediaPlayerBus> bus = std::make_shared<FakeMediaPlayerBus>();
    test::FakeClock clock;
    QList<std::function<void()>> jobs;
    std::chrono::milliseconds slept{0};
    std::function<void()> onSleep; // what happens while a command waits
    QStringList installed;
    std::optional<QString> defaultApp = musicEntry;
    QStringList otherApps;
    QHash<QString, QString> names; // the installed apps' names
    std::unique_ptr<MprisPlaylistPlayer> player;
    QList<std::optional<PlayerProblem>> reports;
    std::function<std::shared_ptr<PlayerStreamHold>()> makeHold;
    std::function<bool(const QuitPauseRequest&)> pauseAfterQuit;
    std::chrono::milliseconds presencePoll{0}; // off unless a test follows the player

    /// Every hold the player asks for writes what is done to it into `log`, and is kept in `holds`.
    void logHoldsInto(QStringList& log, std::vector<std::shared_ptr<test::FakePlayerStreamHold>>& holds)
    {
        makeHold = [&log, &holds] {
            auto logged = [&log](const QString& event) { log << event; };
            holds.push_back(std::make_shared<test::FakePlayerStreamHold>(logged));
            return holds.back();
        };
    }
};

TEST_F(MprisPlaylistPlayerTest, aMusicStartActivatesThePlaylistFromSilenceAndFadesUp)
{
    addMusic({{QStringLiteral("/p/1"), QStringLiteral("Deep Work")}, {QStringLiteral("/p/2"), QStringLiteral("Focus")}});
    player->start(MusicSource::appleMusic, QStringLiteral("Focus"), true, 60, 0.3);
    runJobs();
    // Stopped before the playlist: Rhythmbox's activation is a play-pause, which pauses a playlist playing.
    EXPECT_EQ(bus->calls(), (QStringList{"rhythmbox Volume 0", "rhythmbox Shuffle true",
                                         "rhythmbox GetPlaylists 0 2 Alphabetical false",
                                         "rhythmbox Stop", "rhythmbox ActivatePlaylist /p/2", "rhythmbox Volume 0.2",
                                         "rhythmbox Volume 0.4", "rhythmbox Volume 0.6"}));
    EXPECT_EQ(slept, 200ms);
    EXPECT_EQ(reports, (QList<std::optional<PlayerProblem>>{std::nullopt}));
    EXPECT_EQ(player->tracker().to, 60);
}

TEST_F(MprisPlaylistPlayerTest, aStartIsHeldMutedUntilThePlayerReportsSilenceAfterThePlaylistPlays)
{
    QStringList log;
    std::vector<std::shared_ptr<test::FakePlayerStreamHold>> holds;
    logHoldsInto(log, holds);
    bus->setBeforeCall([&](const QString& call) { log << call; });
    addMusic();
    player->start(MusicSource::appleMusic, QStringLiteral("Focus"), false, 60, 0.3);
    runJobs();
    EXPECT_EQ(log, (QStringList{"hold 1001", "rhythmbox Volume 0", "rhythmbox Shuffle false",
                                "rhythmbox GetPlaylists 0 1 Alphabetical false", "rhythmbox Stop",
                                "rhythmbox ActivatePlaylist /p/1",
                                "rhythmbox Volume 0", "let out 0.6", "rhythmbox Volume 0.2", "rhythmbox Volume 0.4",
                                "rhythmbox Volume 0.6"}));
    EXPECT_EQ(slept, PlayerCommand::holdSettle + 200ms);
    EXPECT_EQ(reports, (QList<std::optional<PlayerProblem>>{std::nullopt}));
}

TEST_F(MprisPlaylistPlayerTest, aStartThatEndsEarlyNeverLeavesThePlayerMuted)
{
    const QString activate = QStringLiteral("rhythmbox ActivatePlaylist /p/1");
    struct Case
    {
        const char* name;
        std::function<void(FakeMediaPlayerBus&)> arrange;
        QString duringCall; // the call during which the test acts, if any
        std::function<void(MprisPlaylistPlayer&)> act;
        QStringList tail;
    };
    const QList<Case> cases = {
        {"the player refuses the playlist",
         [](FakeMediaPlayerBus& bus) { bus.fail(QStringLiteral("ActivatePlaylist"), error("x.Failed")); },
         {},
         {},
         {activate, "release"}},
        {"a new start replaces it",
         {},
         activate,
         [](MprisPlaylistPlayer& player) {
             player.start(MusicSource::appleMusic, QStringLiteral("Focus"), false, 60, 0);
         },
         {activate, "release"}},
        {"the quit", {}, activate, [](MprisPlaylistPlayer& player) { player.cancelAll(); },
         {activate, "rhythmbox Pause", "rhythmbox Volume 0.6", "release"}}, // paused at the student's level
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startAfresh();
        QStringList log;
        std::vector<std::shared_ptr<test::FakePlayerStreamHold>> holds;
        logHoldsInto(log, holds);
        bool acted = false;
        bus->setBeforeCall([&](const QString& call) {
            log << call;
            if (call == c.duringCall && !acted) {
                acted = true;
                c.act(*player);
            }
        });
        addMusic();
        if (c.arrange)
            c.arrange(*bus);
        player->start(MusicSource::appleMusic, QStringLiteral("Focus"), false, 60, 0.3);
        // Only the first command's part of the log: a replacing start holds and lets out on its own.
        const auto first = [&] { return log.mid(0, log.indexOf(QStringLiteral("release")) + 1); };
        runJobs();
        EXPECT_EQ(first().mid(first().size() - c.tail.size()), c.tail);
        EXPECT_EQ(log.count(QStringLiteral("release")) + log.filter(QStringLiteral("let out")).size(),
                  log.filter(QStringLiteral("hold ")).size());
        for (const auto& hold : holds)
            EXPECT_FALSE(hold->isHeld());
        bus->setBeforeCall({});
    }
}

TEST_F(MprisPlaylistPlayerTest, aPlaylistNameIsOnlyComparedNeverSent)
{
    const QString odd = QStringLiteral("My \"Mix\"\\Beats $(rm -rf ~)\nB");
    const std::pair<QString, QString> cases[] = {
        {odd, QStringLiteral("/p/3")},
        {QStringLiteral("focus"), QStringLiteral("/p/1")}, // no exact match: the first ignoring case
        {QStringLiteral("FOCUS"), QStringLiteral("/p/2")}, // exact beats an earlier caseless match
    };
    for (const auto& [name, path] : cases) {
        SCOPED_TRACE(name.toStdString());
        bus->clearCalls();
        addMusic({{QStringLiteral("/p/1"), QStringLiteral("Focus")},
                  {QStringLiteral("/p/2"), QStringLiteral("FOCUS")},
                  {QStringLiteral("/p/3"), odd}});
        player->start(MusicSource::appleMusic, name, false, 50, 0);
        runJobs();
        EXPECT_THAT(bus->calls(), ::testing::Contains(QStringLiteral("rhythmbox ActivatePlaylist ") + path));
    }
}

TEST_F(MprisPlaylistPlayerTest, aSpotifyStartOpensTheURI)
{
    bus->addPlayer(spotify);
    player->start(MusicSource::spotify, uri, true, 40, 0);
    runJobs();
    EXPECT_EQ(bus->calls(), (QStringList{"spotify Volume 0", "spotify Shuffle true", "spotify OpenUri " + uri,
                                         "spotify Volume 0.4"}));
}

TEST_F(MprisPlaylistPlayerTest, aMissingAppIsNotInstalledBeforeAnyCall)
{
    player->start(MusicSource::appleMusic, QStringLiteral("Focus"), true, 60, 2);
    player->start(MusicSource::spotify, uri, true, 60, 2);
    runJobs();
    EXPECT_TRUE(bus->calls().isEmpty());
    EXPECT_TRUE(bus->launches().isEmpty());
    EXPECT_EQ(reports, (QList<std::optional<PlayerProblem>>{PlayerProblem::notInstalled(QStringLiteral("Music")),
                                                            PlayerProblem::notInstalled(QStringLiteral("Spotify"))}));
}

TEST_F(MprisPlaylistPlayerTest, anInstalledAppIsLaunchedAndWaitedFor)
{
    installed << QStringLiteral("com.spotify.Client");
    bus->appearOnLaunch(QStringLiteral("com.spotify.Client"), spotify);
    player->start(MusicSource::spotify, uri, false, 60, 0);
    runJobs();
    EXPECT_EQ(bus->launches(), QStringList{"com.spotify.Client --hidden"});
    EXPECT_EQ(slept, 1500ms); // there at the first look, then time to settle
    EXPECT_EQ(reports, (QList<std::optional<PlayerProblem>>{std::nullopt}));

    // Started but never on the bus: 50 looks 0.2 s apart, 1.5 s more, then it cannot be driven.
    installed << musicEntry;
    names = {{musicEntry, QStringLiteral("Rhythmbox")}};
    slept = 0ms;
    reports.clear();
    player->start(MusicSource::appleMusic, QStringLiteral("Focus"), false, 60, 0);
    runJobs();
    EXPECT_EQ(slept, 50 * 200ms + 1500ms);
    EXPECT_EQ(reports, (QList<std::optional<PlayerProblem>>{PlayerProblem::failed(QStringLiteral("Rhythmbox"))}));
}

TEST_F(MprisPlaylistPlayerTest, stopLevelAndPauseNowLeaveAnAppThatDoesNotRunAlone)
{
    player->start(MusicSource::spotify, uri, false, 60, 0);
    runJobs();
    const LevelTracker before = player->tracker();
    player->stop(MusicSource::spotify, 0.8, 60);
    player->setLevel(MusicSource::spotify, 20);
    player->pauseNow(MusicSource::spotify);
    runJobs();
    EXPECT_TRUE(bus->calls().isEmpty());
    EXPECT_EQ(player->tracker(), before);
}

TEST_F(MprisPlaylistPlayerTest, aReplacedCommandMakesNoCallAndReportsNothing)
{
    addMusic({{QStringLiteral("/p/1"), QStringLiteral("A")}, {QStringLiteral("/p/2"), QStringLiteral("B")}});
    player->start(MusicSource::appleMusic, QStringLiteral("A"), false, 60, 0);
    player->start(MusicSource::appleMusic, QStringLiteral("B"), false, 60, 0);
    runJobs();
    EXPECT_THAT(bus->calls(), ::testing::Not(::testing::Contains(QStringLiteral("rhythmbox ActivatePlaylist /p/1"))));
    EXPECT_THAT(bus->calls(), ::testing::Contains(QStringLiteral("rhythmbox ActivatePlaylist /p/2")));
    EXPECT_EQ(reports.size(), 1);

    // Replaced while it runs: it stops before its next call.
    bus->clearCalls();
    reports.clear();
    bus->setBeforeCall([this](const QString& call) {
        if (call == QLatin1String("rhythmbox ActivatePlaylist /p/1"))
            player->resume(MusicSource::appleMusic, 60, 0);
    });
    player->start(MusicSource::appleMusic, QStringLiteral("A"), false, 60, 0.5);
    runJobs();
    bus->setBeforeCall({});
    EXPECT_EQ(bus->calls(), (QStringList{"rhythmbox Volume 0", "rhythmbox Shuffle false",
                                         "rhythmbox GetPlaylists 0 2 Alphabetical false", "rhythmbox Stop",
                                         "rhythmbox ActivatePlaylist /p/1", "rhythmbox Volume 0", "rhythmbox Play",
                                         "rhythmbox Volume 0.6"}));
    EXPECT_EQ(reports.size(), 1);
}

TEST_F(MprisPlaylistPlayerTest, failuresMapToProblemsAndAreLogged)
{
    struct Case
    {
        const char* name;
        MusicSource source;
        const char* member;
        MediaPlayerBus::Reply reply;
        bool resume;
        std::optional<PlayerProblem> problem;
        QString log;
    };
    const Case cases[] = {
        {"missing playlist on start", MusicSource::appleMusic, "none", {}, false,
         PlayerProblem::playlistNotFound(QStringLiteral("Nope")), "Music script failed: no such playlist"},
        {"no lookup on resume", MusicSource::appleMusic, "none", {}, true, std::nullopt, {}},
        {"access denied", MusicSource::appleMusic, "Play", error(MediaPlayerBus::accessDenied), true,
         PlayerProblem::needsPermission(QStringLiteral("Music")),
         "Music script failed: org.freedesktop.DBus.Error.AccessDenied: refused"},
        {"spotify access denied", MusicSource::spotify, "OpenUri", error(MediaPlayerBus::accessDenied), false,
         PlayerProblem::needsPermission(QStringLiteral("Spotify")), {}},
        {"timeout", MusicSource::spotify, "Play", {{}, {}, true}, true,
         PlayerProblem::notAnswering(QStringLiteral("Spotify")), "Spotify script failed: timed out"},
        {"volume timeout", MusicSource::spotify, "Volume", {{}, {}, true}, false,
         PlayerProblem::notAnswering(QStringLiteral("Spotify")), {}},
        {"other error", MusicSource::spotify, "OpenUri", error("org.mpris.MediaPlayer2.Error.Failed"), false,
         PlayerProblem::failed(QStringLiteral("Spotify")), {}},
        {"volume refused", MusicSource::spotify, "Volume", error("org.freedesktop.DBus.Error.NotSupported"), false,
         std::nullopt, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startAfresh();
        addMusic();
        bus->addPlayer(spotify);
        bus->fail(QString::fromLatin1(c.member), c.reply);
        test::LogCapture log("app.wrenfold.player");
        if (c.resume)
            player->resume(c.source, 60, 0);
        else
            player->start(c.source, c.source == MusicSource::spotify ? uri : QStringLiteral("Nope"), true, 60, 0);
        runJobs();
        EXPECT_EQ(reports, (QList<std::optional<PlayerProblem>>{c.problem}));
        if (!c.log.isEmpty()) {
            EXPECT_EQ(log.take(), QStringList{c.log});
            EXPECT_EQ(log.levels(), QList<QtMsgType>{QtWarningMsg}); // seen without any logging rule
        }
    }
}

TEST_F(MprisPlaylistPlayerTest, onlyStartAndResumeClearAProblem)
{
    bus->addPlayer(spotify);
    player->stop(MusicSource::spotify, 0, 50);
    runJobs();
    player->setLevel(MusicSource::spotify, 40);
    runJobs();
    EXPECT_TRUE(reports.isEmpty());
    EXPECT_THAT(bus->calls(), ::testing::Contains(QStringLiteral("spotify Pause")));
    player->resume(MusicSource::spotify, 40, 0);
    runJobs();
    EXPECT_EQ(reports, (QList<std::optional<PlayerProblem>>{std::nullopt}));
}

TEST_F(MprisPlaylistPlayerTest, resumeStartsFromTheEstimatedLevel)
{
    bus->addPlayer(spotify);
    player->start(MusicSource::spotify, uri, false, 60, 0);
    player->stop(MusicSource::spotify, 2, 60);
    clock.advance(1);
    bus->clearCalls();
    player->resume(MusicSource::spotify, 60, 2);
    runJobs();
    ASSERT_GE(bus->calls().size(), 2);
    EXPECT_EQ(bus->calls().mid(0, 2), (QStringList{"spotify Volume 0.3", "spotify Play"}));
    EXPECT_EQ(bus->calls().last(), QStringLiteral("spotify Volume 0.6"));
}

TEST_F(MprisPlaylistPlayerTest, aSwitchBetweenTheAppsLetsTheOldAppsStopFinish)
{
    addMusic();
    bus->addPlayer(spotify);
    player->start(MusicSource::spotify, uri, false, 60, 0);
    runJobs();
    bus->clearCalls();
    player->stop(MusicSource::spotify, 0.3, 60);
    player->start(MusicSource::appleMusic, QStringLiteral("Focus"), false, 60, 2);
    runJobs();
    const QStringList calls = bus->calls();
    EXPECT_EQ(calls.filter(QStringLiteral("spotify ")),
              (QStringList{"spotify Volume 0.4", "spotify Volume 0.2", "spotify Volume 0", "spotify Pause",
                           "spotify Volume 0.6"}));
    EXPECT_THAT(calls, ::testing::Contains(QStringLiteral("rhythmbox ActivatePlaylist /p/1")));
}

TEST_F(MprisPlaylistPlayerTest, pauseNowEndsTheAppsCommandAndPausesAtOnce)
{
    bus->addPlayer(spotify);
    player->start(MusicSource::spotify, uri, false, 60, 2);
    player->pauseNow(MusicSource::spotify);
    // The start's fade never ran: the player gets the session's level back.
    EXPECT_EQ(bus->calls(), (QStringList{"spotify Pause", "spotify Volume 0.6"}));
    runJobs();
    EXPECT_EQ(bus->calls(), (QStringList{"spotify Pause", "spotify Volume 0.6"}));
    EXPECT_TRUE(reports.isEmpty());
}

TEST_F(MprisPlaylistPlayerTest, pauseNowRunsOffTheCallersThreadWithinTheQuitsTwoSeconds)
{
    bus->addPlayer(spotify);
    MprisPlaylistPlayer::Dependencies deps;
    deps.bus = bus;
    deps.clock = &clock;
    deps.runAsync = [this](std::function<void()> job) { jobs << std::move(job); };
    std::optional<std::chrono::milliseconds> waited;
    QList<std::function<void()>> handedOff;
    deps.runAndWait = [&](std::function<void()> job, std::chrono::milliseconds limit) {
        waited = limit;
        handedOff << std::move(job);
    };
    MprisPlaylistPlayer quitting(std::move(deps));
    quitting.pauseNow(MusicSource::spotify);
    EXPECT_EQ(waited, std::optional<std::chrono::milliseconds>(2000ms));
    EXPECT_TRUE(bus->calls().isEmpty()); // nothing on the calling thread
    ASSERT_EQ(handedOff.size(), 1);
    handedOff.takeFirst()();
    EXPECT_EQ(bus->calls(), QStringList{"spotify Pause"});
}

TEST_F(MprisPlaylistPlayerTest, listingTrimsNamesAndDropsEmptyOnes)
{
    addMusic({{"/p/1", "Focus"}, {"/p/2", ""}, {"/p/3", "  Lo-fi  "}, {"/p/4", "\t "}, {"/p/q", "Play Queue"},
              {"/p/5", "Deep Work"}});
    std::optional<std::variant<QStringList, PlayerProblem>> result;
    player->listPlaylists([&](const std::variant<QStringList, PlayerProblem>& value) { result = value; });
    runJobs();
    ASSERT_TRUE(result);
    EXPECT_EQ(std::get<QStringList>(*result), (QStringList{"Focus", "Lo-fi", "Deep Work"}));

    bus->fail(QStringLiteral("GetPlaylists"), error(MediaPlayerBus::accessDenied));
    test::LogCapture log("app.wrenfold.player");
    player->listPlaylists([&](const std::variant<QStringList, PlayerProblem>& value) { result = value; });
    runJobs();
    EXPECT_EQ(std::get<PlayerProblem>(*result), PlayerProblem::needsPermission(QStringLiteral("Music")));
    EXPECT_TRUE(log.take().isEmpty());

    bus->removePlayer(music);
    player->listPlaylists([&](const std::variant<QStringList, PlayerProblem>& value) { result = value; });
    runJobs();
    EXPECT_EQ(std::get<PlayerProblem>(*result), PlayerProblem::notInstalled(QStringLiteral("Music")));
}

TEST_F(MprisPlaylistPlayerTest, theMusicPlayerIsTheDefaultHandlerAmongThoseOfferingPlaylists)
{
    FakeMediaPlayerBus names;
    names.addPlayer(QStringLiteral("org.mpris.MediaPlayer2.amarok"), {{}, true, QStringLiteral("amarok")});
    names.addPlayer(QStringLiteral("org.mpris.MediaPlayer2.vlc"), {{}, false, QStringLiteral("vlc")});
    names.addPlayer(spotify, {{}, true, QStringLiteral("spotify")});
    const QDeadlineTimer deadline(1s);
    EXPECT_EQ(PlayerCommand::findPlayer(names, MusicSource::appleMusic, musicEntry, deadline),
              QStringLiteral("org.mpris.MediaPlayer2.amarok"));
    names.addPlayer(music, {{}, true, musicEntry});
    EXPECT_EQ(PlayerCommand::findPlayer(names, MusicSource::appleMusic, musicEntry, deadline), music);
    EXPECT_EQ(PlayerCommand::findPlayer(names, MusicSource::appleMusic, QString(), deadline),
              QStringLiteral("org.mpris.MediaPlayer2.amarok"));
    EXPECT_EQ(PlayerCommand::findPlayer(names, MusicSource::spotify, QString(), deadline), spotify);
    EXPECT_EQ(PlayerCommand::findPlayer(names, MusicSource::generated, QString(), deadline), std::nullopt);
}

TEST_F(MprisPlaylistPlayerTest, allowedAppsFollowTheDrivenPlayers)
{
    int changes = 0;
    player->setOnAllowedAppsChanged([&] { ++changes; });
    EXPECT_EQ(player->allowedAppIDs(MusicSource::spotify), (QSet<QString>{"spotify", "com.spotify.Client"}));
    EXPECT_EQ(player->allowedAppIDs(MusicSource::appleMusic), QSet<QString>{musicEntry});

    bus->addPlayer(spotify, {{}, true, QStringLiteral("spotify-launcher")});
    player->start(MusicSource::spotify, uri, false, 60, 0);
    runJobs();
    EXPECT_EQ(player->allowedAppIDs(MusicSource::spotify),
              (QSet<QString>{"spotify", "com.spotify.Client", "spotify-launcher"}));
    EXPECT_EQ(changes, 1);
    player->resume(MusicSource::spotify, 60, 0); // the same entry again: nothing new to tell
    runJobs();
    EXPECT_EQ(changes, 1);

    bus->addPlayer(QStringLiteral("org.mpris.MediaPlayer2.lollypop"),
                   {{{QStringLiteral("/p/1"), QStringLiteral("Focus")}}, true, QStringLiteral("org.gnome.Lollypop")});
    player->start(MusicSource::appleMusic, QStringLiteral("Focus"), false, 60, 0);
    runJobs();
    EXPECT_EQ(player->allowedAppIDs(MusicSource::appleMusic), (QSet<QString>{musicEntry, "org.gnome.Lollypop"}));
    EXPECT_EQ(changes, 2);
    EXPECT_TRUE(player->allowedAppIDs(MusicSource::generated).isEmpty());

    // Another default player chosen while Wrenfold runs counts as allowed before a command may launch it.
    defaultApp = QStringLiteral("org.kde.elisa");
    player->start(MusicSource::appleMusic, QStringLiteral("Focus"), false, 60, 0);
    EXPECT_EQ(changes, 3);
    EXPECT_TRUE(player->allowedAppIDs(MusicSource::appleMusic).contains(QStringLiteral("org.kde.elisa")));
    runJobs();
}

TEST_F(MprisPlaylistPlayerTest, aResumeStartsThePlaylistAgainWhereThePlayerLostIt)
{
    const QStringList fromTheStart = {"rhythmbox Volume 0", "rhythmbox Shuffle true",
                                      "rhythmbox GetPlaylists 0 1 Alphabetical false", "rhythmbox Stop",
                                      "rhythmbox ActivatePlaylist /p/1", "rhythmbox Volume 0.6"};
    struct Case
    {
        const char* name;
        std::function<void()> meanwhile; // between the session's start and the resume
        QStringList calls;               // of the resume
    };
    const Case cases[] = {
        {"the player still has it", [] {}, {"rhythmbox Volume 0", "rhythmbox Play", "rhythmbox Volume 0.6"}},
        {"the player quit and was opened again", [this] { bus->removePlayer(music); addMusic(); }, fromTheStart},
        {"the player was stopped meanwhile and refuses a plain Play", [this] {
             bus->fail(QStringLiteral("Play"), error("org.mpris.MediaPlayer2.Player.Failed"));
         }, QStringList{"rhythmbox Volume 0", "rhythmbox Play"} + fromTheStart},
        {"the player quit and is launched", [this] {
             bus->removePlayer(music);
             installed << musicEntry;
             bus->appearOnLaunch(musicEntry, music, {{{QStringLiteral("/p/1"), QStringLiteral("Focus")}}, true, musicEntry});
         }, fromTheStart},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        installed.clear();
        startAfresh();
        addMusic();
        player->start(MusicSource::appleMusic, QStringLiteral("Focus"), true, 60, 0);
        runJobs();
        player->stop(MusicSource::appleMusic, 0, 60);
        runJobs();
        c.meanwhile();
        bus->clearCalls();
        player->resume(MusicSource::appleMusic, 60, 0);
        runJobs();
        EXPECT_EQ(bus->calls(), c.calls);
        EXPECT_EQ(reports.last(), std::nullopt);
    }

    // A first start that failed: the next resume starts the playlist rather than playing whatever is loaded.
    bus->fail(QStringLiteral("ActivatePlaylist"), {{}, {}, true});
    player->start(MusicSource::appleMusic, QStringLiteral("Focus"), true, 60, 0);
    runJobs();
    EXPECT_EQ(reports.last(), PlayerProblem::notAnswering(QStringLiteral("Music")));
    bus->fail(QStringLiteral("ActivatePlaylist"), {});
    bus->clearCalls();
    player->resume(MusicSource::appleMusic, 60, 0);
    runJobs();
    EXPECT_EQ(bus->calls(), fromTheStart);
    EXPECT_EQ(reports.last(), std::nullopt);
}

TEST_F(MprisPlaylistPlayerTest, aPlayerThatQuitsWhileTheSessionPlaysIsSaidToAndGetsThePlaylistAgainOnceBack)
{
    presencePoll = 2s;
    SetUp();
    names = {{musicEntry, QStringLiteral("Rhythmbox")}};
    addMusic();
    player->start(MusicSource::appleMusic, QStringLiteral("Focus"), true, 60, 0);
    runJobs();
    runJobs(); // a look that finds it still there
    EXPECT_EQ(reports, (QList<std::optional<PlayerProblem>>{std::nullopt}));
    ASSERT_EQ(jobs.size(), 1); // the next look

    bus->removePlayer(music);
    runJobs();
    runJobs(); // one sentence, however long it stays away
    EXPECT_EQ(reports, (QList<std::optional<PlayerProblem>>{std::nullopt, PlayerProblem::failed(QStringLiteral("Rhythmbox"))}));

    // Opened again by the student, with nothing queued: the playlist starts from silence up to the level.
    addMusic();
    bus->clearCalls();
    runJobs();
    runJobs();
    EXPECT_THAT(bus->calls(), ::testing::Contains(QStringLiteral("rhythmbox ActivatePlaylist /p/1")));
    EXPECT_EQ(bus->volumeOf(music), 0.6);
    EXPECT_EQ(reports.last(), std::nullopt);

    // Paused, the player is no longer looked at.
    player->stop(MusicSource::appleMusic, 0, 60);
    runJobs();
    runJobs();
    EXPECT_TRUE(jobs.isEmpty());
}

TEST_F(MprisPlaylistPlayerTest, thePlayerIsNeverLeftSilentByAQuitOrAHangItRecoversFrom)
{
    struct Case
    {
        const char* name;
        std::function<void()> sequence; // after a start at level 60 with a 0.4 s fade, calls cleared
        QStringList calls;
        double volume; // the player's at the end
    };
    bool quitting = false;
    const Case cases[] = {
        {"a quit in the middle of the fade-in",
         [&] {
             player->start(MusicSource::appleMusic, QStringLiteral("Focus"), false, 60, 0.4);
             onSleep = [&] {
                 if (!std::exchange(quitting, true))
                     player->pauseNow(MusicSource::appleMusic);
             };
             runJobs();
             onSleep = {};
         },
         {"rhythmbox Volume 0", "rhythmbox Shuffle false", "rhythmbox GetPlaylists 0 1 Alphabetical false",
          "rhythmbox Stop", "rhythmbox ActivatePlaylist /p/1", "rhythmbox Volume 0.15", "rhythmbox Pause",
          "rhythmbox Volume 0.6"},
         0.6},
        {"a quit while the player hangs in the middle of the fade-in",
         [&] {
             player->start(MusicSource::appleMusic, QStringLiteral("Focus"), false, 60, 0.4);
             onSleep = [&] {
                 if (std::exchange(quitting, true))
                     return;
                 bus->setHung(music, true);
                 QCoreApplication::processEvents(); // what the main thread heard of the start meanwhile
                 player->pauseNow(MusicSource::appleMusic);
                 player->cancelAll();
             };
             runJobs();
             onSleep = {};
             bus->setHung(music, false);
         },
         {"rhythmbox Volume 0.15", "rhythmbox Pause", "rhythmbox Volume 0.6"},
         0.6},
        {"a quit in the middle of the fade-out of a pause",
         [&] {
             player->start(MusicSource::appleMusic, QStringLiteral("Focus"), false, 60, 0);
             runJobs();
             player->stop(MusicSource::appleMusic, 0.4, 60);
             onSleep = [&] {
                 if (!std::exchange(quitting, true))
                     player->cancelAll(); // the session's sound is paused already: no pauseNow
             };
             runJobs();
             onSleep = {};
         },
         {"rhythmbox Volume 0.45", "rhythmbox Pause", "rhythmbox Volume 0.6"},
         0.6},
        {"a player that hangs is sent nothing more until it answers again",
         [&] {
             player->start(MusicSource::appleMusic, QStringLiteral("Focus"), false, 60, 0);
             runJobs();
             bus->clearCalls();
             bus->setHung(music, true);
             player->stop(MusicSource::appleMusic, 0, 60);
             runJobs();
             EXPECT_EQ(bus->calls(), QStringList{"rhythmbox Volume 0"}); // timed out, carried out when it recovers
             EXPECT_EQ(reports.last(), PlayerProblem::notAnswering(QStringLiteral("Music")));
             bus->clearCalls();
             player->resume(MusicSource::appleMusic, 60, 0);
             runJobs();
             player->stop(MusicSource::appleMusic, 0, 60);
             runJobs();
             EXPECT_EQ(bus->calls(), QStringList{});
             bus->setHung(music, false);
             player->resume(MusicSource::appleMusic, 60, 0);
             runJobs();
             EXPECT_EQ(reports.last(), std::nullopt);
         },
         {"rhythmbox Volume 0", "rhythmbox Play", "rhythmbox Volume 0.6"},
         0.6},
        {"a player that hung in a stop and answers again is paused at the student's level",
         [&] {
             player->start(MusicSource::appleMusic, QStringLiteral("Focus"), false, 60, 0);
             runJobs();
             bus->setHung(music, true);
             player->stop(MusicSource::appleMusic, 0, 60);
             runJobs();
             runJobs(); // asked again, still no answer
             EXPECT_EQ(reports.last(), PlayerProblem::notAnswering(QStringLiteral("Music")));
             bus->clearCalls();
             bus->setHung(music, false); // carries out the Volume 0 it hung in, late
             runAllJobs();
             EXPECT_EQ(reports.last(), std::nullopt);
         },
         {"rhythmbox Volume 0", "rhythmbox Pause", "rhythmbox Volume 0.6"},
         0.6},
        {"a quit while it hangs leaves it paused at the student's level once it answers",
         [&] {
             player->start(MusicSource::appleMusic, QStringLiteral("Focus"), false, 60, 0);
             runJobs();
             bus->setHung(music, true);
             player->stop(MusicSource::appleMusic, 0, 60);
             runJobs();
             player->pauseNow(MusicSource::appleMusic);
             player->cancelAll();
             bus->setHung(music, false);
             runAllJobs();
         },
         {"rhythmbox Volume 0", "rhythmbox Pause", "rhythmbox Volume 0.6"},
         0.6},
        {"a player that hung in a stop and answers again after the resume plays at the session's level",
         [&] {
             player->start(MusicSource::appleMusic, QStringLiteral("Focus"), false, 60, 0);
             runJobs();
             bus->setHung(music, true);
             player->stop(MusicSource::appleMusic, 0, 60);
             runJobs();
             player->resume(MusicSource::appleMusic, 60, 0); // not sent: it has not answered yet
             runJobs();
             bus->clearCalls();
             bus->setHung(music, false);
             runAllJobs();
         },
         QStringList{"rhythmbox Volume 0", "rhythmbox Play"} + riseFromSilence(),
         0.6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        quitting = false;
        startAfresh();
        addMusic();
        c.sequence();
        const QStringList calls = bus->calls();
        EXPECT_EQ(calls.mid(calls.size() - c.calls.size()), c.calls) << calls.join(u',').toStdString();
        EXPECT_EQ(bus->volumeOf(music), c.volume);
    }
}

TEST_F(MprisPlaylistPlayerTest, aStartLaunchesOnePlayerAndOneWithoutPlaylistsIsNamedThenPassedOver)
{
    const QString mpv = QStringLiteral("org.mpris.MediaPlayer2.mpv");
    const QString audacious = QStringLiteral("org.mpris.MediaPlayer2.audacious");
    names = {{QStringLiteral("mpv"), QStringLiteral("mpv Media Player")}};
    defaultApp = QStringLiteral("mpv");
    otherApps = {QStringLiteral("mpv"), QStringLiteral("audacious"), musicEntry};
    installed << QStringLiteral("mpv") << QStringLiteral("audacious") << musicEntry;
    bus->appearOnLaunch(QStringLiteral("mpv"), mpv, {{}, false, QStringLiteral("mpv")});
    bus->appearOnLaunch(QStringLiteral("audacious"), audacious, {{}, false, QStringLiteral("audacious")});
    bus->appearOnLaunch(musicEntry, music, {{{QStringLiteral("/p/1"), QStringLiteral("Focus")}}, true, musicEntry});
    player->start(MusicSource::appleMusic, QStringLiteral("Focus"), false, 60, 0);
    runJobs();
    // Its "no such interface" is an answer: no waiting for it to change its mind, no other player opened, and
    // one sentence that names it.
    EXPECT_EQ(bus->launches(), QStringList{QStringLiteral("mpv --hidden")});
    EXPECT_FALSE(bus->calls().join(u',').contains(QStringLiteral("ActivatePlaylist")));
    EXPECT_EQ(reports, (QList<std::optional<PlayerProblem>>{PlayerProblem::failed(QStringLiteral("mpv Media Player"))}));

    // The next start opens the next installed player, and only that one; it has playlists.
    player->start(MusicSource::appleMusic, QStringLiteral("Focus"), false, 60, 0);
    runJobs();
    EXPECT_EQ(bus->launches(), (QStringList{QStringLiteral("mpv --hidden"), QStringLiteral("audacious --hidden")}));
    EXPECT_EQ(reports.last(), PlayerProblem::failed(QStringLiteral("audacious")));
    player->start(MusicSource::appleMusic, QStringLiteral("Focus"), false, 60, 0);
    runJobs();
    EXPECT_EQ(bus->launches().size(), 3);
    EXPECT_THAT(bus->calls(), ::testing::Contains(QStringLiteral("rhythmbox ActivatePlaylist /p/1")));
    EXPECT_EQ(reports.last(), std::nullopt);

    // With no other player installed the same one is named again, never called hung.
    startAfresh();
    otherApps = {QStringLiteral("mpv")};
    installed = {QStringLiteral("mpv")};
    bus->appearOnLaunch(QStringLiteral("mpv"), mpv, {{}, false, QStringLiteral("mpv")});
    for (int round = 0; round < 2; ++round) {
        player->start(MusicSource::appleMusic, QStringLiteral("Focus"), false, 60, 0);
        runJobs();
    }
    EXPECT_EQ(reports, (QList<std::optional<PlayerProblem>>(2, PlayerProblem::failed(QStringLiteral("mpv Media Player")))));
}

TEST_F(MprisPlaylistPlayerTest, aStartLaunchesAtMostOnePlayerAndOneWithoutPlaylistsOnlyAgainOnceTheStudentsPlayerChanges)
{
    const QString mpv = QStringLiteral("org.mpris.MediaPlayer2.mpv");
    const QString audacious = QStringLiteral("org.mpris.MediaPlayer2.audacious");
    names = {{QStringLiteral("mpv"), QStringLiteral("mpv Media Player")}};
    defaultApp = QStringLiteral("mpv");
    otherApps = {QStringLiteral("mpv"), QStringLiteral("audacious")};
    installed << QStringLiteral("mpv") << QStringLiteral("audacious");
    bus->appearOnLaunch(QStringLiteral("mpv"), mpv, {{}, false, QStringLiteral("mpv")});
    bus->appearOnLaunch(QStringLiteral("audacious"), audacious, {{}, false, QStringLiteral("audacious")});
    const std::optional<PlayerProblem> mpvSaid = PlayerProblem::failed(QStringLiteral("mpv Media Player"));

    startFocus();
    ASSERT_EQ(bus->launches(), QStringList{QStringLiteral("mpv --hidden")});
    // The resumes of that start open nothing more, also once the player launched has quit; the sentence stays.
    resumeFocus();
    resumeFocus();
    bus->removePlayer(mpv);
    resumeFocus();
    EXPECT_EQ(bus->launches(), QStringList{QStringLiteral("mpv --hidden")});
    EXPECT_EQ(reports, (QList<std::optional<PlayerProblem>>(4, mpvSaid)));

    // The next start opens the next player; once each was found without playlists, none.
    startFocus();
    EXPECT_EQ(bus->launches().size(), 2);
    EXPECT_EQ(bus->launches().last(), QStringLiteral("audacious --hidden"));
    bus->removePlayer(audacious);
    startFocus();
    resumeFocus();
    EXPECT_EQ(bus->launches().size(), 2);
    EXPECT_EQ(reports.last(), PlayerProblem::failed(QStringLiteral("audacious")));

    // One without playlists stays passed over in the next focus session too: that does not change by itself.
    player->sessionEnded();
    startFocus();
    EXPECT_EQ(bus->launches().size(), 2);

    // Another player chosen as the student's: the players are tried afresh, that one first.
    defaultApp = QStringLiteral("audacious");
    startFocus();
    EXPECT_EQ(bus->launches().size(), 3);
    EXPECT_EQ(bus->launches().last(), QStringLiteral("audacious --hidden"));
}

TEST_F(MprisPlaylistPlayerTest, aLaunchedPlayerThatNeverComesOntoTheBusIsNamedOnceThenPassedOver)
{
    // No default player: one without playlists, one whose bus interface is off, then one with playlists.
    const QString audacious = QStringLiteral("audacious");
    const QString quodLibet = QStringLiteral("io.github.quodlibet.QuodLibet");
    names = {{quodLibet, QStringLiteral("Quod Libet")}};
    defaultApp = std::nullopt;
    otherApps = {audacious, quodLibet, musicEntry};
    installed << audacious << quodLibet << musicEntry;
    bus->appearOnLaunch(audacious, QStringLiteral("org.mpris.MediaPlayer2.audacious"), {{}, false, audacious});
    bus->appearOnLaunch(musicEntry, music, {{{QStringLiteral("/p/1"), QStringLiteral("Focus")}}, true, musicEntry});
    const std::optional<PlayerProblem> quodLibetSaid = PlayerProblem::failed(QStringLiteral("Quod Libet"));

    startFocus();
    ASSERT_EQ(bus->launches(), QStringList{QStringLiteral("audacious --hidden")});
    reports.clear();
    startFocus();
    ASSERT_EQ(bus->launches().last(), QStringLiteral("io.github.quodlibet.QuodLibet --hidden"));
    // It was waited for, then named as one that cannot be driven, not as one that hangs; its resumes launch
    // nothing and say the same. The sentence about the player of the start before ended with its launch.
    resumeFocus();
    resumeFocus();
    EXPECT_EQ(bus->launches().size(), 2);
    EXPECT_EQ(reports,
              (QList<std::optional<PlayerProblem>>{std::nullopt, quodLibetSaid, quodLibetSaid, quodLibetSaid}));

    // The next start launches the next player, not that one again, and its playlist plays.
    startFocus();
    EXPECT_EQ(bus->launches(), (QStringList{QStringLiteral("audacious --hidden"),
                                            QStringLiteral("io.github.quodlibet.QuodLibet --hidden"),
                                            QStringLiteral("org.gnome.Rhythmbox3 --hidden")}));
    EXPECT_THAT(bus->calls(), ::testing::Contains(QStringLiteral("rhythmbox ActivatePlaylist /p/1")));
    EXPECT_EQ(reports.last(), std::nullopt);

    // A player that could not be driven is tried again at a later focus session's start (the student may have
    // turned its bus interface on meanwhile), but only once no other installed player is left to try: the one
    // that plays comes first. One without playlists is not tried again.
    bus->removePlayer(music);
    player->sessionEnded();
    startFocus();
    EXPECT_EQ(bus->launches().last(), QStringLiteral("org.gnome.Rhythmbox3 --hidden"));
    EXPECT_EQ(reports.last(), std::nullopt);
    bus->removePlayer(music);
    installed.removeAll(musicEntry);
    player->sessionEnded();
    startFocus();
    EXPECT_EQ(bus->launches().last(), QStringLiteral("io.github.quodlibet.QuodLibet --hidden"));
    EXPECT_EQ(reports.last(), quodLibetSaid);
    installed << musicEntry;

    // The settings' list of playlists names it the same way, and the next start passes it over too.
    startAfresh();
    otherApps = {quodLibet, musicEntry};
    bus->appearOnLaunch(musicEntry, music, {{{QStringLiteral("/p/1"), QStringLiteral("Focus")}}, true, musicEntry});
    std::optional<std::variant<QStringList, PlayerProblem>> listed;
    player->listPlaylists([&](const std::variant<QStringList, PlayerProblem>& value) { listed = value; });
    runAllJobs();
    ASSERT_TRUE(listed && std::holds_alternative<PlayerProblem>(*listed));
    EXPECT_EQ(std::get<PlayerProblem>(*listed), *quodLibetSaid);
    startFocus();
    EXPECT_EQ(bus->launches(), (QStringList{QStringLiteral("io.github.quodlibet.QuodLibet --hidden"),
                                            QStringLiteral("org.gnome.Rhythmbox3 --hidden")}));

    // One that comes onto the bus and does not answer is named, and passed over the same way: while it runs hung
    // it is said not to answer, and once it is gone the next start opens the next player.
    startAfresh();
    defaultApp = quodLibet;
    otherApps = {quodLibet, musicEntry};
    installed = {quodLibet, musicEntry};
    const QString quodLibetName = QStringLiteral("org.mpris.MediaPlayer2.quodlibet");
    bus->appearOnLaunch(quodLibet, quodLibetName, {{}, true, quodLibet});
    bus->appearOnLaunch(musicEntry, music, {{{QStringLiteral("/p/1"), QStringLiteral("Focus")}}, true, musicEntry});
    bus->setHung(quodLibetName, true);
    startFocus();
    startFocus();
    EXPECT_EQ(bus->launches(), QStringList{QStringLiteral("io.github.quodlibet.QuodLibet --hidden")});
    EXPECT_EQ(reports,
              (QList<std::optional<PlayerProblem>>(2, PlayerProblem::notAnswering(QStringLiteral("Quod Libet")))));
    bus->removePlayer(quodLibetName);
    startFocus();
    EXPECT_EQ(bus->launches().last(), QStringLiteral("org.gnome.Rhythmbox3 --hidden"));
    EXPECT_EQ(reports.last(), std::nullopt);
}

TEST_F(MprisPlaylistPlayerTest, withNoDefaultPlayerEachSessionReachesTheNextPlayerUntilOnePlays)
{
    // Three installed, none the default: one without playlists, one that never comes onto the bus, and one that
    // plays. Each start is a focus session of its own.
    const QString audacious = QStringLiteral("audacious");
    const QString quodLibet = QStringLiteral("io.github.quodlibet.QuodLibet");
    defaultApp = std::nullopt;
    otherApps = {audacious, quodLibet, musicEntry};
    installed << audacious << quodLibet << musicEntry;
    bus->appearOnLaunch(audacious, QStringLiteral("org.mpris.MediaPlayer2.audacious"), {{}, false, audacious});
    bus->appearOnLaunch(musicEntry, music, {{{QStringLiteral("/p/1"), QStringLiteral("Focus")}}, true, musicEntry});
    for (int session = 0; session < 5; ++session) {
        startFocus();
        player->sessionEnded();
    }
    EXPECT_EQ(bus->launches().mid(0, 3), (QStringList{QStringLiteral("audacious --hidden"),
                                                      QStringLiteral("io.github.quodlibet.QuodLibet --hidden"),
                                                      QStringLiteral("org.gnome.Rhythmbox3 --hidden")}));
    // Found running at the later starts: launched no more.
    EXPECT_EQ(bus->launches().size(), 3);
    EXPECT_EQ(reports.last(), std::nullopt);
}

TEST_F(MprisPlaylistPlayerTest, aPlayerLaunchedForTheSessionIsAllowedFromItsLaunchUntilTheSessionEnds)
{
    const QString audacious = QStringLiteral("org.mpris.MediaPlayer2.audacious");
    defaultApp = QStringLiteral("mpv");
    otherApps = {QStringLiteral("mpv"), QStringLiteral("audacious")};
    installed << QStringLiteral("audacious"); // the default one is gone
    bus->appearOnLaunch(QStringLiteral("audacious"), audacious, {{}, false, QStringLiteral("audacious")});
    int changes = 0;
    bool allowedAtLaunch = false;
    player->setOnAllowedAppsChanged([&] { ++changes; });
    player->start(MusicSource::appleMusic, QStringLiteral("Focus"), false, 60, 0);
    // The launch is told before the player is started, so its window finds it allowed.
    onSleep = [&] {
        if (!bus->launches().isEmpty() && !allowedAtLaunch) {
            QCoreApplication::processEvents();
            allowedAtLaunch = player->allowedAppIDs(MusicSource::appleMusic).contains(QStringLiteral("audacious"));
        }
    };
    runAllJobs();
    ASSERT_EQ(bus->launches(), QStringList{QStringLiteral("audacious --hidden")});
    EXPECT_TRUE(allowedAtLaunch);
    EXPECT_EQ(player->allowedAppIDs(MusicSource::appleMusic), (QSet<QString>{"mpv", "audacious"}));
    EXPECT_GE(changes, 1);

    const int before = changes;
    player->sessionEnded();
    EXPECT_EQ(changes, before + 1);
    EXPECT_EQ(player->allowedAppIDs(MusicSource::appleMusic), QSet<QString>{"mpv"});
}

TEST_F(MprisPlaylistPlayerTest, aPlayerLaunchedForARunningSessionStartsNoCountdownInFront)
{
    const QString audacious = QStringLiteral("audacious");
    names = {{QStringLiteral("vlc"), QStringLiteral("VLC media player")}};
    defaultApp = QStringLiteral("vlc");
    otherApps = {QStringLiteral("vlc"), audacious};
    installed << QStringLiteral("vlc") << audacious;
    bus->appearOnLaunch(QStringLiteral("vlc"), QStringLiteral("org.mpris.MediaPlayer2.vlc"),
                        {{}, false, QStringLiteral("vlc")});
    bus->appearOnLaunch(audacious, QStringLiteral("org.mpris.MediaPlayer2.audacious"), {{}, false, audacious});

    // The focus model's wiring: the music follows the session, and its players are the session's extra apps.
    UserDefaults defaults;
    defaults.set(QStringLiteral("music.enabled"), true);
    defaults.set(QStringLiteral("music.source"), toString(MusicSource::appleMusic));
    defaults.set(QStringLiteral("music.appleMusicPlaylist"), QStringLiteral("Focus"));
    test::FakeScheduler scheduler;
    test::FakeAudioOutputSource output;
    test::FakeReduceMotionSource motion;
    MusicController music(
        defaults,
        [](AudioEngine::RenderCallback render) { return std::make_unique<test::FakeAudioEngine>(std::move(render)); },
        output, motion, scheduler, std::move(player));
    UserDefaultsTimerStateStore store(defaults);
    SessionController session(store, [this] { return clock.now(); }, [] { return 0.0; });
    int countdowns = 0;
    session.onGraceStarted = [&](Instant) { ++countdowns; };
    session.onStateChanged = [&] { music.sessionStateChanged(session.state()); };
    music.setOnExternalAppChanged([&](const QSet<QString>& ids) { session.setExtraAllowedBundleIDs(ids); });
    music.publishExternalApp();
    music.start();
    session.frontmostAppChanged(QStringLiteral("app.wrenfold.mac"));

    // The first start opens the default player, which has no playlists; the second opens the next one, whose
    // window comes to the front.
    session.start(false);
    runAllJobs();
    session.giveUp();
    session.dismissResult();
    runAllJobs();
    session.start(false);
    runAllJobs();
    ASSERT_EQ(bus->launches(), (QStringList{QStringLiteral("vlc --hidden"), QStringLiteral("audacious --hidden")}));
    session.frontmostAppChanged(audacious);
    clock.advance(30);
    session.tick();
    EXPECT_EQ(countdowns, 0);
    EXPECT_TRUE(session.isRunning());

    // Allowed for that session only: in the next one it is an app like any other.
    session.frontmostAppChanged(QStringLiteral("app.wrenfold.mac"));
    session.giveUp();
    session.dismissResult();
    session.start(false);
    runAllJobs();
    session.frontmostAppChanged(audacious);
    EXPECT_EQ(countdowns, 1);
}

TEST_F(MprisPlaylistPlayerTest, readingPlaylistsOpensOnlyTheStudentsPlayer)
{
    // No default player: the student's is the first installed one, which turns out to offer no playlists.
    const QString audacious = QStringLiteral("audacious");
    defaultApp = audacious;
    otherApps = {audacious, musicEntry};
    installed << audacious << musicEntry;
    bus->appearOnLaunch(audacious, QStringLiteral("org.mpris.MediaPlayer2.audacious"), {{}, false, audacious});
    bus->appearOnLaunch(musicEntry, music, {{{QStringLiteral("/p/1"), QStringLiteral("Focus")}}, true, musicEntry});
    for (int click = 0; click < 3; ++click) {
        std::optional<std::variant<QStringList, PlayerProblem>> listed;
        player->listPlaylists([&](const std::variant<QStringList, PlayerProblem>& value) { listed = value; });
        runAllJobs();
        ASSERT_TRUE(listed && std::holds_alternative<PlayerProblem>(*listed));
        bus->removePlayer(QStringLiteral("org.mpris.MediaPlayer2.audacious"));
    }
    // Never another player in its place, each with a window of its own.
    EXPECT_EQ(bus->launches(), QStringList{QStringLiteral("audacious --hidden")});
}

TEST_F(MprisPlaylistPlayerTest, onlyAPlayerFoundOfferingPlaylistsIsNamed)
{
    const QString mpv = QStringLiteral("org.mpris.MediaPlayer2.mpv");
    names = {{QStringLiteral("mpv"), QStringLiteral("mpv Media Player")}, {musicEntry, QStringLiteral("Rhythmbox")}};
    defaultApp = QStringLiteral("mpv");
    otherApps = {QStringLiteral("mpv")};
    installed << QStringLiteral("mpv");
    EXPECT_EQ(player->appName(MusicSource::appleMusic), QStringLiteral("Music"));

    // The default player runs and answers, without playlists: still not the one the settings name.
    bus->appearOnLaunch(QStringLiteral("mpv"), mpv, {{}, false, QStringLiteral("mpv")});
    const auto list = [&] {
        player->listPlaylists([](const std::variant<QStringList, PlayerProblem>&) {});
        runJobs();
    };
    list();
    EXPECT_EQ(player->appName(MusicSource::appleMusic), QStringLiteral("Music"));

    addMusic();
    list();
    EXPECT_EQ(player->appName(MusicSource::appleMusic), QStringLiteral("Rhythmbox"));
}

TEST_F(MprisPlaylistPlayerTest, aPlayerWithNothingToPlaySaysThePlaylistIsNotThere)
{
    const MediaPlayerBus::Reply nothing{
        QStringLiteral("org.gtk.GDBus.UnmappedGError.Quark._rb_2dshell_2dplayer_2derror_2dquark.Code0"),
        QStringLiteral("Current playing source is NULL")};
    struct Case
    {
        const char* name;
        QList<MediaPlayerBus::Playlist> playlists;
        QStringList refusing; // the calls the player refuses with "nothing"
        bool resume;          // after a start and a stop, rather than a start
    };
    const Case cases[] = {
        {"it refuses the playlist", {{QStringLiteral("/p/1"), QStringLiteral("Focus")}}, {"ActivatePlaylist"}, false},
        {"stopped meanwhile, it refuses both a plain Play and the playlist",
         {{QStringLiteral("/p/1"), QStringLiteral("Focus")}}, {"Play", "ActivatePlaylist"}, true},
        {"it has no playlists", {}, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startAfresh();
        addMusic(c.playlists);
        if (c.resume) {
            player->start(MusicSource::appleMusic, QStringLiteral("Focus"), false, 60, 0);
            runJobs();
            player->stop(MusicSource::appleMusic, 0, 60);
            runJobs();
        }
        for (const QString& member : c.refusing)
            bus->fail(member, nothing);
        if (c.resume)
            player->resume(MusicSource::appleMusic, 60, 0);
        else
            player->start(MusicSource::appleMusic, QStringLiteral("Focus"), false, 60, 0);
        runJobs();
        ASSERT_FALSE(reports.isEmpty());
        EXPECT_EQ(reports.last(), PlayerProblem::playlistNotFound(QStringLiteral("Focus")));
    }
}

TEST_F(MprisPlaylistPlayerTest, theFoundPlayerIsAllowedBeforeItIsDriven)
{
    bus->addPlayer(QStringLiteral("org.mpris.MediaPlayer2.lollypop"),
                   {{{QStringLiteral("/p/1"), QStringLiteral("Focus")}}, true, QStringLiteral("org.gnome.Lollypop")});
    std::optional<QSet<QString>> allowedAtFirstCall;
    bus->setBeforeCall([&](const QString&) {
        if (allowedAtFirstCall)
            return;
        QCoreApplication::processEvents(); // what the main thread would have heard by now
        allowedAtFirstCall = player->allowedAppIDs(MusicSource::appleMusic);
    });
    player->start(MusicSource::appleMusic, QStringLiteral("Focus"), false, 60, 0);
    runJobs();
    EXPECT_EQ(allowedAtFirstCall, (QSet<QString>{musicEntry, "org.gnome.Lollypop"}));
}

TEST_F(MprisPlaylistPlayerTest, cancelAllEndsTheWaitsOfEveryCommand)
{
    installed << musicEntry << QStringLiteral("spotify");
    player->start(MusicSource::appleMusic, QStringLiteral("Focus"), false, 60, 0); // launched, never appears
    player->start(MusicSource::spotify, uri, false, 60, 0);
    std::optional<std::variant<QStringList, PlayerProblem>> listed;
    player->listPlaylists([&](const std::variant<QStringList, PlayerProblem>& value) { listed = value; });
    player->cancelAll();
    runJobs();
    EXPECT_EQ(slept, 0ms);
    EXPECT_TRUE(reports.isEmpty());
    EXPECT_FALSE(listed);
}

TEST_F(MprisPlaylistPlayerTest, aResumeOpensTheStartsPlayerAgainAndOneReopenedByHandIsPickedUp)
{
    const QString audacious = QStringLiteral("audacious");
    presencePoll = 2s;
    SetUp();
    names = {{musicEntry, QStringLiteral("Rhythmbox")}};
    otherApps = {musicEntry, audacious};
    installed << musicEntry << audacious;
    const FakeMediaPlayerBus::Player rhythmbox{{{QStringLiteral("/p/1"), QStringLiteral("Focus")}}, true, musicEntry};
    bus->appearOnLaunch(musicEntry, music, rhythmbox);
    bus->appearOnLaunch(audacious, QStringLiteral("org.mpris.MediaPlayer2.audacious"),
                        {{{QStringLiteral("/p/1"), QStringLiteral("Focus")}}, true, audacious});
    const QString launchRhythmbox = QStringLiteral("org.gnome.Rhythmbox3 --hidden");
    const auto plays = [&] {
        return bus->calls().contains(QStringLiteral("rhythmbox ActivatePlaylist /p/1")) && bus->volumeOf(music) == 0.6
            && reports.last() == std::nullopt;
    };

    player->start(MusicSource::appleMusic, QStringLiteral("Focus"), false, 60, 0);
    runJobs();
    ASSERT_EQ(bus->launches(), QStringList{launchRhythmbox});
    ASSERT_TRUE(plays());

    // Quit while the session is paused: the resume opens it again, and no other player, and it plays.
    player->stop(MusicSource::appleMusic, 0, 60);
    runJobs();
    bus->removePlayer(music);
    bus->clearCalls();
    player->resume(MusicSource::appleMusic, 60, 0);
    runJobs();
    EXPECT_EQ(bus->launches(), (QStringList{launchRhythmbox, launchRhythmbox}));
    EXPECT_TRUE(plays());

    // Quit while it plays: said at the next look; opened again by the student, it plays at the look after.
    bus->removePlayer(music);
    runJobs();
    EXPECT_EQ(reports.last(), PlayerProblem::failed(QStringLiteral("Rhythmbox")));
    bus->addPlayer(music, rhythmbox);
    bus->clearCalls();
    runJobs(); // the look that finds it back
    runJobs(); // the playlist, from silence
    EXPECT_TRUE(plays());
    EXPECT_EQ(bus->launches().size(), 2);

    // Quit while it plays, then paused and resumed: opened again at the resume.
    bus->removePlayer(music);
    runJobs();
    player->stop(MusicSource::appleMusic, 0, 60);
    runJobs();
    bus->clearCalls();
    player->resume(MusicSource::appleMusic, 60, 0);
    runJobs();
    EXPECT_EQ(bus->launches(), (QStringList(3, launchRhythmbox)));
    EXPECT_TRUE(plays());

    // Gone for good (uninstalled): no other player is opened in its place, and the screen says so.
    player->stop(MusicSource::appleMusic, 0, 60);
    runJobs();
    bus->removePlayer(music);
    installed.removeAll(musicEntry);
    player->resume(MusicSource::appleMusic, 60, 0);
    runJobs();
    EXPECT_EQ(bus->launches().size(), 3);
    EXPECT_EQ(reports.last(), PlayerProblem::failed(QStringLiteral("Rhythmbox")));
}

TEST_F(MprisPlaylistPlayerTest, aPlayerThatHangsWhileHeldStaysHeldUntilItAnswersAndIsHeardFromSilenceOnly)
{
    const QString activate = QStringLiteral("rhythmbox ActivatePlaylist /p/1");
    const QStringList rise = riseFromSilence();
    struct Case
    {
        const char* name;
        QString hangsAt; // the call from which on the player does not answer
        bool pausedMeanwhile;
        QStringList onceItAnswers; // the log from its answer on
    };
    const Case cases[] = {
        {"it answers the playlist command, then not the volume 0 that follows", "rhythmbox Volume 0", false,
         QStringList{"rhythmbox Volume 0", "rhythmbox Play", "let out 0.6"} + rise},
        {"it does not answer the first volume 0", "hold 1001", false,
         QStringList{"rhythmbox Volume 0", "rhythmbox Shuffle false", "rhythmbox GetPlaylists 0 1 Alphabetical false",
                     "rhythmbox Stop", activate, "rhythmbox Volume 0", "let out 0.6"} + rise},
        {"the session pauses while it hangs", "rhythmbox Volume 0", true,
         {"rhythmbox Volume 0", "rhythmbox Pause", "release", "rhythmbox Volume 0.6"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startAfresh();
        names = {{musicEntry, QStringLiteral("Rhythmbox")}};
        QStringList log;
        std::optional<double> volumeAtRelease;
        std::vector<std::shared_ptr<test::FakePlayerStreamHold>> holds;
        makeHold = [&] {
            holds.push_back(std::make_shared<test::FakePlayerStreamHold>([&](const QString& event) {
                log << event;
                if (event == QLatin1StringView("release") || event.startsWith(QLatin1StringView("let out")))
                    volumeAtRelease = bus->volumeOf(music);
                if (event == c.hangsAt)
                    bus->setHung(music, true);
            }));
            return holds.back();
        };
        bool activated = false;
        bus->setBeforeCall([&](const QString& call) {
            log << call;
            if (call == activate) {
                activated = true;
                bus->setOwnVolume(music, 1.0); // its sound begins at a volume of its own
            } else if (activated && call == c.hangsAt) {
                bus->setHung(music, true);
            }
        });
        addMusic();
        player->start(MusicSource::appleMusic, QStringLiteral("Focus"), false, 60, 0.3);
        runJobs();
        ASSERT_EQ(holds.size(), 1u);
        EXPECT_TRUE(holds[0]->isHeld());
        EXPECT_EQ(reports.last(), PlayerProblem::notAnswering(QStringLiteral("Rhythmbox")));
        if (c.pausedMeanwhile) {
            player->stop(MusicSource::appleMusic, 0.8, 60);
            runJobs();
        }
        runJobs(); // asked again: still no answer
        EXPECT_TRUE(holds[0]->isHeld());
        EXPECT_FALSE(log.contains(QStringLiteral("release")));
        EXPECT_FALSE(log.contains(QStringLiteral("let out 0.6")));

        // It answers, after carrying out what it held, and at a volume of its own again.
        bus->setHung(music, false);
        bus->setOwnVolume(music, 1.0);
        log.clear();
        bus->setBeforeCall([&](const QString& call) { log << call; });
        runAllJobs();
        bus->setBeforeCall({});
        EXPECT_EQ(log, c.onceItAnswers);
        EXPECT_EQ(volumeAtRelease, 0.0);
        EXPECT_FALSE(holds[0]->isHeld());
        EXPECT_EQ(bus->volumeOf(music), 0.6);
        EXPECT_EQ(reports.last(), std::nullopt);
    }
}

TEST_F(MprisPlaylistPlayerTest, theSentencesNameThePlayerOfThisStart)
{
    const QString mpv = QStringLiteral("org.mpris.MediaPlayer2.mpv");
    const QString quodLibet = QStringLiteral("io.github.quodlibet.QuodLibet");
    const QString quodLibetName = QStringLiteral("org.mpris.MediaPlayer2.quodlibet");
    names = {{QStringLiteral("mpv"), QStringLiteral("mpv Media Player")}, {quodLibet, QStringLiteral("Quod Libet")}};
    defaultApp = std::nullopt;
    otherApps = {QStringLiteral("mpv"), quodLibet};
    installed << QStringLiteral("mpv") << quodLibet;
    bus->appearOnLaunch(QStringLiteral("mpv"), mpv, {{}, false, QStringLiteral("mpv")});
    startFocus();
    ASSERT_EQ(reports.last(), PlayerProblem::failed(QStringLiteral("mpv Media Player")));

    // The next start opens another player, which does not tell its desktop entry on the bus; the session is paused
    // before it answers: the sentence about the first one is gone with that launch.
    bus->appearOnLaunch(quodLibet, quodLibetName, {{{QStringLiteral("/p/1"), QStringLiteral("Focus")}}, true, {}});
    player->start(MusicSource::appleMusic, QStringLiteral("Focus"), false, 60, 0);
    bool paused = false;
    onSleep = [&] {
        if (bus->launches().size() == 2 && !std::exchange(paused, true)) {
            QCoreApplication::processEvents();
            player->stop(MusicSource::appleMusic, 0.8, 60);
        }
    };
    runAllJobs();
    ASSERT_TRUE(paused);
    EXPECT_EQ(reports.last(), std::nullopt);

    // Opened by the next start, it answers the looks but not the start's calls (a machine under load): the
    // sentence names it, though it never told its name.
    onSleep = {};
    bus->removePlayer(quodLibetName);
    bus->fail(QStringLiteral("Volume"), {{}, {}, true});
    startFocus();
    EXPECT_EQ(bus->launches().size(), 3);
    EXPECT_EQ(reports.last(), PlayerProblem::notAnswering(QStringLiteral("Quod Libet")));
}

TEST(StudentPlayerTest, theDefaultAppElseTheFirstInstalledAudioPlayer)
{
    QTemporaryDir dir;
    const auto write = [&](const QString& id, const QByteArray& keys) {
        QFile file(dir.filePath(id + QStringLiteral(".desktop")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[Desktop Entry]\nType=Application\nExec=" + id.toUtf8() + "\n" + keys);
    };
    write(QStringLiteral("a-video"), "MimeType=audio/mpeg;video/mp4;\nCategories=AudioVideo;Video;Player;\n");
    write(QStringLiteral("b-editor"), "MimeType=audio/mpeg;\nCategories=Audio;AudioVideo;AudioVideoEditing;\n");
    write(QStringLiteral("c-player"), "MimeType=audio/mpeg;audio/ogg;\nCategories=GNOME;Audio;Player;\n");
    write(QStringLiteral("d-player"), "MimeType=audio/mpeg;\nCategories=Audio;Player;\n");
    DesktopAppIndex index({dir.path()});
    EXPECT_EQ(MprisPlaylistPlayer::studentPlayer(index, std::nullopt), QStringLiteral("c-player"));
    EXPECT_EQ(MprisPlaylistPlayer::studentPlayer(index, QStringLiteral("d-player")), QStringLiteral("d-player"));
    EXPECT_EQ(MprisPlaylistPlayer::studentPlayer(index, QStringLiteral("uninstalled")), QStringLiteral("c-player"));
    DesktopAppIndex empty({dir.filePath(QStringLiteral("none"))});
    EXPECT_EQ(MprisPlaylistPlayer::studentPlayer(empty, std::nullopt), std::nullopt);
}

TEST_F(MprisPlaylistPlayerTest, aQuitHandsAPlayerThatDoesNotConfirmItsPauseToTheHelperStillMutedAndItEndsPaused)
{
    const QString activate = QStringLiteral("rhythmbox ActivatePlaylist /p/1");
    const QList<StoredStreamLevel> stored = {
        {QStringLiteral("sink-input-by-media-role:music"), QStringLiteral("front-left,front-right"), {52429, 52429},
         false}};
    struct Case
    {
        const char* name;
        bool heldWhenItHangs; // it stops answering right after its playlist starts, still held
        bool hangs;           // it does not answer the quit's pause
        bool helperStarts;
        bool onlyThePauseHangs = false; // the rest of it answers, and says it plays
    };
    const Case cases[] = {
        {"it hangs with its sound held since the start", true, true, true},
        {"it hangs while it plays at the session's level", false, true, true},
        {"it answers the pause", false, false, true},
        {"it hangs and the helper cannot start", false, true, false},
        // As a player whose pause waits on another program (a notification server that does not answer), while
        // its sound plays on: its Pause returns only once that program has answered.
        {"its pause call does not return while it plays on", false, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startAfresh();
        QStringList log;
        std::vector<std::shared_ptr<test::FakePlayerStreamHold>> holds;
        makeHold = [&] {
            holds.push_back(std::make_shared<test::FakePlayerStreamHold>([&log](const QString& event) { log << event; }));
            holds.back()->stored = stored;
            return holds.back();
        };
        std::optional<QuitPauseRequest> handedOver;
        pauseAfterQuit = [&](const QuitPauseRequest& request) {
            handedOver = request;
            return c.helperStarts;
        };
        SetUp();
        bool activated = false;
        bus->setBeforeCall([&](const QString& call) {
            log << call;
            if (call == activate) {
                activated = true;
                bus->setOwnVolume(music, 1.0); // the level the server stored for it
            } else if (c.heldWhenItHangs && activated && call == QLatin1StringView("rhythmbox Volume 0")) {
                bus->setHung(music, true);
            }
        });
        addMusic();
        player->start(MusicSource::appleMusic, QStringLiteral("Focus"), false, 60, 0.3);
        runJobs();
        const MediaPlayerBus::Reply noAnswer{{}, {}, true};
        if (c.onlyThePauseHangs)
            bus->fail(QStringLiteral("Pause"), noAnswer);
        else if (c.hangs)
            bus->setHung(music, true);
        log.clear();
        player->pauseNow(MusicSource::appleMusic);
        player->cancelAll();
        if (c.hangs && c.helperStarts) {
            // Its stream is not ended (a player takes that for a failed song and plays the next one): it stays
            // muted, and the helper gets it with the session's level and what the server stored before.
            ASSERT_TRUE(handedOver);
            EXPECT_EQ(handedOver->pid, 1001);
            EXPECT_EQ(handedOver->player, music);
            EXPECT_EQ(handedOver->owner, QStringLiteral(":1.1"));
            EXPECT_EQ(handedOver->level, 60);
            EXPECT_EQ(handedOver->stored, stored);
            EXPECT_TRUE(log.contains(QStringLiteral("keep 1001"))) << log.join(u',').toStdString();
            EXPECT_FALSE(log.contains(QStringLiteral("release"))) << log.join(u',').toStdString();
            // The helper pauses it once it answers, and only then lets its sound out.
            test::FakeQuitStreamGuard guard([&log](const QString& event) { log << event; });
            int pauses = 0;
            bus->setBeforeCall([&](const QString& call) {
                log << call;
                if (call == QLatin1StringView("rhythmbox Pause") && ++pauses == 3) {
                    bus->setHung(music, false);
                    bus->fail(QStringLiteral("Pause"), {});
                }
            });
            QuitPauseKeeper(*bus, guard, [](std::chrono::milliseconds) {}).run(*handedOver);
            EXPECT_EQ(bus->statusOf(music), QStringLiteral("Paused"));
            EXPECT_EQ(bus->volumeOf(music), 0.6);
            EXPECT_LT(log.indexOf(QStringLiteral("rhythmbox Volume 0.6")), log.indexOf(QStringLiteral("release")));
            EXPECT_EQ(pauses, 3);
        } else if (c.hangs) {
            // Without the helper nothing could let it out later: it is not kept muted, and its queued pause
            // stops it once it answers.
            EXPECT_FALSE(log.contains(QStringLiteral("keep 1001"))) << log.join(u',').toStdString();
            bus->setHung(music, false);
            EXPECT_EQ(bus->statusOf(music), QStringLiteral("Paused"));
        } else {
            EXPECT_FALSE(handedOver);
            EXPECT_EQ(log.mid(0, 2), (QStringList{"rhythmbox Pause", "rhythmbox Volume 0.6"}));
        }
        bus->setHung(music, false);
        EXPECT_EQ(bus->volumeOf(music), 0.6);
        bus->setBeforeCall({});
    }
}

TEST_F(MprisPlaylistPlayerTest, eachStartReadsTheStoredLevelsAfreshAndAResumeDoesNot)
{
    QStringList log;
    std::vector<std::shared_ptr<test::FakePlayerStreamHold>> holds;
    logHoldsInto(log, holds);
    addMusic();
    player->start(MusicSource::appleMusic, QStringLiteral("Focus"), false, 60, 0.3);
    runJobs();
    player->stop(MusicSource::appleMusic, 0.3, 60);
    runJobs();
    player->resume(MusicSource::appleMusic, 60, 0.3);
    runJobs();
    player->sessionEnded();
    player->start(MusicSource::appleMusic, QStringLiteral("Focus"), false, 60, 0.3);
    runJobs();
    // Holds of the start, the resume and the next start: the starts' read afresh.
    ASSERT_EQ(holds.size(), 3u);
    EXPECT_EQ(holds[0]->renewals, 1);
    EXPECT_EQ(holds[1]->renewals, 0);
    EXPECT_EQ(holds[2]->renewals, 1);
}

TEST_F(MprisPlaylistPlayerTest, theHeldSoundIsLetOutUnderTheSessionsLevelWhateverTheServerShowsAndStaysUnderIt)
{
    using Streams = PlayerStreamHold::Streams;
    struct Case
    {
        const char* name;
        Streams answer;  // the server's
        bool silencedFirst; // louder than the session: the player gets the volume 0 again before it is let out
    };
    const Case cases[] = {
        {"its new stream still plays at the stored level", {true, 1, 1.0}, true},
        {"its stream is at the volume 0 it was given", {true, 1, 0.0}, false},
        {"a slow player whose stream is not there yet", {true, 0, 0}, false},
        {"a player in a sandbox, whose stream the server shows under another process", {true, 0, 0}, false},
        {"no sound server answers", {false, 0, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startAfresh();
        QStringList log;
        std::vector<std::shared_ptr<test::FakePlayerStreamHold>> holds;
        makeHold = [&] {
            auto hold = std::make_shared<test::FakePlayerStreamHold>([&](const QString& event) { log << event; });
            hold->streamsNow = [&] {
                log << QStringLiteral("stream %1").arg(c.answer.count ? c.answer.loudest : -1);
                return c.answer;
            };
            holds.push_back(hold);
            return hold;
        };
        bus->setBeforeCall([&](const QString& call) { log << call; });
        addMusic();
        player->start(MusicSource::appleMusic, QStringLiteral("Focus"), false, 60, 0.2);
        runJobs();
        // Never silenced for the session, never blamed on the playlist: heard, rising from silence to the session's
        // level, which the server keeps it under.
        const qsizetype letOut = log.indexOf(QStringLiteral("let out 0.6"));
        ASSERT_GE(letOut, 0) << log.join(u',').toStdString();
        EXPECT_FALSE(log.contains(QStringLiteral("release"))) << log.join(u',').toStdString();
        EXPECT_EQ(log.mid(letOut + 1), (QStringList{"rhythmbox Volume 0.3", "rhythmbox Volume 0.6"}));
        EXPECT_EQ(log.at(letOut - 1) == QLatin1StringView("rhythmbox Volume 0"), c.silencedFirst)
            << log.join(u',').toStdString();
        EXPECT_EQ(reports.last(), std::nullopt);
        // ... for the whole session: a level change moves the ceiling first, the session's pause ends it.
        EXPECT_TRUE(holds.at(0)->isLetOut());
        log.clear();
        player->setLevel(MusicSource::appleMusic, 80);
        runJobs();
        EXPECT_EQ(log, (QStringList{"let out 0.8", "rhythmbox Volume 0.8"}));
        player->stop(MusicSource::appleMusic, 0, 80);
        runJobs();
        EXPECT_EQ(holds.at(0).use_count(), 1); // the player has let it go
        bus->setBeforeCall({});
    }
}

TEST_F(MprisPlaylistPlayerTest, aPlainResumeKeepsThePlayerUnderTheSessionsLevelAsAStartDoes)
{
    QStringList log;
    std::vector<std::shared_ptr<test::FakePlayerStreamHold>> holds;
    logHoldsInto(log, holds);
    bus->setBeforeCall([&](const QString& call) { log << call; });
    addMusic();
    player->start(MusicSource::appleMusic, QStringLiteral("Focus"), false, 60, 0.2);
    runJobs();
    player->stop(MusicSource::appleMusic, 0, 60);
    runJobs();
    // Paused by the session and played on from there: no hold, no new playlist, but the server keeps it under the
    // session's level before it plays, for as long as it plays.
    for (int resume = 0; resume < 2; ++resume) {
        SCOPED_TRACE(resume);
        log.clear();
        player->resume(MusicSource::appleMusic, 50, 0.2);
        runJobs();
        EXPECT_EQ(log, (QStringList{"rhythmbox Volume 0", "guard 1001 0.5", "rhythmbox Play", "rhythmbox Volume 0.25",
                                    "rhythmbox Volume 0.5"}));
        EXPECT_TRUE(holds.back()->isLetOut());
        log.clear();
        player->setLevel(MusicSource::appleMusic, 40);
        runJobs();
        EXPECT_EQ(log, (QStringList{"let out 0.4", "rhythmbox Volume 0.4"}));
        player->stop(MusicSource::appleMusic, 0, 40);
        runJobs();
        EXPECT_EQ(holds.back().use_count(), 1); // the pause ends it
    }
    bus->setBeforeCall({});
}

TEST_F(MprisPlaylistPlayerTest, aPlaylistThatPlaysNothingIsSaidToByNameAndNeverCountsAsPlaying)
{
    QList<bool> playing;
    player->setOnPlaying([&](bool plays) { playing << plays; });
    FakeMediaPlayerBus::Player rhythmbox{{{QStringLiteral("/p/1"), QStringLiteral("My Top Rated")},
                                          {QStringLiteral("/p/2"), QStringLiteral("Focus")}},
                                         true,
                                         musicEntry};
    rhythmbox.emptyPlaylists = {QStringLiteral("/p/1")};
    bus->addPlayer(music, rhythmbox);
    player->start(MusicSource::appleMusic, QStringLiteral("My Top Rated"), false, 60, 0);
    runJobs();
    EXPECT_EQ(reports.last(), PlayerProblem::notPlaying(QStringLiteral("My Top Rated")));
    EXPECT_TRUE(reports.last()->message().contains(QStringLiteral("\"My Top Rated\"")));
    EXPECT_FALSE(playing.contains(true));
    EXPECT_NE(bus->statusOf(music), QStringLiteral("Playing"));

    // A resume tries the playlist afresh, and says the same while it stays empty.
    bus->clearCalls();
    player->resume(MusicSource::appleMusic, 60, 0);
    runJobs();
    EXPECT_TRUE(bus->calls().contains(QStringLiteral("rhythmbox ActivatePlaylist /p/1")));
    EXPECT_EQ(reports.last(), PlayerProblem::notPlaying(QStringLiteral("My Top Rated")));
    EXPECT_FALSE(playing.contains(true));

    // A playlist the player plays counts as playing once it says so, not before.
    player->start(MusicSource::appleMusic, QStringLiteral("Focus"), false, 60, 0);
    EXPECT_EQ(playing.last(), false);
    runJobs();
    EXPECT_EQ(playing.last(), true);
    EXPECT_EQ(reports.last(), std::nullopt);

    // No stream of its process at the sound server is not the playlist's fault: a player in a sandbox shows its
    // stream under another process, and a slow one opens it later. It plays, driven by its volume.
    startAfresh();
    makeHold = [&] {
        auto hold = std::make_shared<test::FakePlayerStreamHold>([](const QString&) {});
        hold->streamsNow = [] { return PlayerStreamHold::Streams{true, 0, 0}; };
        return hold;
    };
    playing.clear();
    player->setOnPlaying([&](bool plays) { playing << plays; });
    addMusic();
    player->start(MusicSource::appleMusic, QStringLiteral("Focus"), false, 60, 0);
    runJobs();
    EXPECT_EQ(reports.last(), std::nullopt);
    EXPECT_EQ(playing.last(), true);
    EXPECT_EQ(bus->volumeOf(music), 0.6);
}

TEST_F(MprisPlaylistPlayerTest, aPlaylistThatRunsOutWhileTheSessionPlaysIsSaidToByName)
{
    presencePoll = 2s;
    SetUp();
    QList<bool> playing;
    player->setOnPlaying([&](bool plays) { playing << plays; });
    addMusic();
    player->start(MusicSource::appleMusic, QStringLiteral("Focus"), false, 60, 0);
    runJobs();
    ASSERT_EQ(playing.last(), true);
    runJobs(); // a look: it still plays
    EXPECT_EQ(playing.last(), true);
    bus->stop(music, QDeadlineTimer(1000)); // its last song is over
    runJobs();
    EXPECT_EQ(playing.last(), false);
    // It played, so it is not empty: it has ended.
    EXPECT_EQ(reports.last(), PlayerProblem::playlistEnded(QStringLiteral("Focus")));
}

TEST_F(MprisPlaylistPlayerTest, aResumeThatOpensThePlayerAgainCountsAsPlayingOnlyOnceItPlays)
{
    QList<bool> playing;
    player->setOnPlaying([&](bool plays) { playing << plays; });
    installed << musicEntry;
    bus->appearOnLaunch(musicEntry, music, {{{QStringLiteral("/p/1"), QStringLiteral("Focus")}}, true, musicEntry});
    startFocus();
    ASSERT_EQ(playing.last(), true);
    player->stop(MusicSource::appleMusic, 0, 60);
    runJobs();
    bus->removePlayer(music);
    playing.clear();
    player->resume(MusicSource::appleMusic, 60, 0);
    EXPECT_EQ(playing, QList<bool>{false}); // launched, not yet heard
    runJobs();
    EXPECT_EQ(bus->launches().size(), 2);
    EXPECT_EQ(playing.mid(0, 2), (QList<bool>{false, true}));
    EXPECT_FALSE(playing.mid(1).contains(false));
}

} // namespace
} // namespace wren

#include "support/WrenTest.h"

#include "support/FakeMediaPlayerBus.h"
#include "support/FakeQuitStreamGuard.h"

#include "Platform/QuitPauseKeeper.h"

#include <QRegularExpression>

namespace wren {
namespace {

using test::FakeMediaPlayerBus;

const QString rhythmbox = QStringLiteral("org.mpris.MediaPlayer2.rhythmbox");

class QuitPauseKeeperTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FakeMediaPlayerBus::Player player;
        player.status = QStringLiteral("Playing");
        player.volume = 0;
        bus.addPlayer(rhythmbox, player);
        bus.setHung(rhythmbox, true);
        bus.setBeforeCall([this](const QString& call) { onCall(call); });
        request.pid = 1001;
        request.player = rhythmbox;
        request.owner = bus.owner(rhythmbox, {}).value;
        request.level = 60;
        request.stored = QList<StoredStreamLevel>{{QStringLiteral("sink-input-by-media-role:music"),
                                                   QStringLiteral("front-left,front-right"), {52429, 52429}, false}};
    }

    void onCall(const QString& call)
    {
        log << call;
        if (call == QLatin1StringView("rhythmbox Pause") && ++pauses == answersAtPause)
            bus.setHung(rhythmbox, false);
    }

    void run()
    {
        QuitPauseKeeper keeper(bus, guard, [this](std::chrono::milliseconds) { ++sleeps; });
        keeper.run(request);
    }

    FakeMediaPlayerBus bus;
    QStringList log;
    test::FakeQuitStreamGuard guard{[this](const QString& said) { log << said; }};
    QuitPauseRequest request;
    int pauses = 0;
    int answersAtPause = 5; // the player hangs through four Pauses and answers the fifth
    int sleeps = 0;
};

TEST_F(QuitPauseKeeperTest, aHungPlayerStaysMutedUntilItPausesAndThenGetsItsLevelAndStoredLevelsBack)
{
    run();
    EXPECT_EQ(bus.statusOf(rhythmbox), QStringLiteral("Paused"));
    EXPECT_EQ(bus.volumeOf(rhythmbox), 0.6);
    EXPECT_EQ(pauses, 5);
    // Held from the start, and let go only once it has paused and has its level back.
    const QStringList expected = {QStringLiteral("hold 1001"),     QStringLiteral("rhythmbox Pause"),
                                  QStringLiteral("rhythmbox Pause"), QStringLiteral("rhythmbox Pause"),
                                  QStringLiteral("rhythmbox Pause"), QStringLiteral("rhythmbox Pause"),
                                  QStringLiteral("rhythmbox Volume 0.6"), QStringLiteral("release"),
                                  QStringLiteral("put back sink-input-by-media-role:music")};
    EXPECT_EQ(log, expected);
}

TEST_F(QuitPauseKeeperTest, whatThePausedPlayerQueuedAtTheServerPlaysOutMutedFirst)
{
    int looks = 0;
    guard.playsNow = [&] { return ++looks < 4; };
    run();
    EXPECT_EQ(looks, 4);
    EXPECT_EQ(log.mid(log.size() - 3, 1), QStringList{QStringLiteral("rhythmbox Volume 0.6")});
    EXPECT_TRUE(guard.held == false);
}

TEST_F(QuitPauseKeeperTest, aPlayerThatIsGoneOrStartedAgainIsPausedByNoOneAndItsStoredLevelsGoBack)
{
    struct Case
    {
        const char* name;
        bool startedAgain; // else it quits
    };
    for (const Case& c : {Case{"it quit while hung", false}, Case{"it was started again", true}}) {
        SCOPED_TRACE(c.name);
        log.clear();
        pauses = 0;
        answersAtPause = 0;
        bus.removePlayer(rhythmbox);
        if (c.startedAgain) {
            bus.addPlayer(rhythmbox);
            bus.setHung(rhythmbox, false);
        }
        run();
        EXPECT_EQ(log, (QStringList{QStringLiteral("hold 1001"), QStringLiteral("release"),
                                    QStringLiteral("put back sink-input-by-media-role:music")}));
    }
}

TEST_F(QuitPauseKeeperTest, withNoSoundServerThePlayerIsStillPausedOnceItAnswers)
{
    guard.available = false;
    run();
    EXPECT_EQ(bus.statusOf(rhythmbox), QStringLiteral("Paused"));
    EXPECT_EQ(bus.volumeOf(rhythmbox), 0.6);
    EXPECT_FALSE(log.contains(QStringLiteral("release")));
}

TEST_F(QuitPauseKeeperTest, behindPipeWireWirePlumberGetsTheStoredLevelsAndLosesTheHoldsMuteWhateverTheServerHeld)
{
    const QString role = QStringLiteral("sink-input-by-media-role:music");
    const QString byName = QStringLiteral("sink-input-by-application-name:Rhythmbox");
    const QString stereo = QStringLiteral("front-left,front-right");
    // The session played at 60 % (39322); at the quit the hold muted the player's stream, and WirePlumber saved
    // that for the role. Its stream saves its unmuted session level again as it is let go.
    const StoredStreamLevel heldSession{role, stereo, {39322, 39322}, true};
    const StoredStreamLevel letGo{role, stereo, {39322, 39322}, false};
    struct Case
    {
        const char* name;
        quint32 stored;   // the role's level before the session
        bool streamThere; // else the player's stream went before the release: no unmute is saved
        int lateSaves;    // the let-go stream's save reaches the store after a write this many times
    };
    for (const Case& c :
         {Case{"0.6 stored", 39322, true, 0}, Case{"0.8 stored", 52429, true, 0}, Case{"1.0 stored", 65536, true, 0},
          Case{"1.0 stored, no stream", 65536, false, 0}, Case{"0.8 stored, the unmute saved late", 52429, true, 1}}) {
        SCOPED_TRACE(c.name);
        log.clear();
        pauses = 0;
        bus.setHung(rhythmbox, true);
        const StoredStreamLevel before{role, stereo, {c.stored, c.stored}, false};
        // What was last written through the server is what the student had: a put-back of it changes nothing
        // there. The program's own name had nothing stored; the session left it one.
        request.stored = QList<StoredStreamLevel>{before, {byName, {}, {}, false}};
        guard.server = {{role, before}};
        guard.behind =
            QMap<QString, StoredStreamLevel>{{role, heldSession}, {byName, {byName, stereo, {39322, 39322}, true}}};
        guard.streamSaves = c.streamThere ? std::optional(letGo) : std::nullopt;
        guard.lateSaves = c.lateSaves;
        run();
        EXPECT_EQ(bus.statusOf(rhythmbox), QStringLiteral("Paused"));
        EXPECT_EQ(guard.behind->value(role), before);
        EXPECT_EQ(guard.behind->value(byName), (StoredStreamLevel{byName, stereo, {65536, 65536}, false}));
        EXPECT_EQ(guard.server.value(role), before);
        // Written past the server only once it has been put back there, after the release.
        EXPECT_EQ(log.indexOf(QStringLiteral("release")) + 1,
                  log.indexOf(QRegularExpression(QStringLiteral("put back .*"))));
        EXPECT_EQ(log.filter(QStringLiteral("overwrite")).size(), 1 + c.lateSaves);
    }
}

TEST(QuitPauseRequestTest, goesToTheHelperAndBackWholeAndRefusesWhatIsNotARequest)
{
    QuitPauseRequest request;
    request.pid = 4242;
    request.player = rhythmbox;
    request.owner = QStringLiteral(":1.7");
    request.level = 35;
    // Names are the server's: spaces, quotes and a leading dash stay text.
    request.stored = QList<StoredStreamLevel>{
        {QStringLiteral("sink-input-by-application-name:My \"Player\" --level"), QStringLiteral("mono"), {65536}, true},
        {QStringLiteral("sink-input-by-media-role:music"), {}, {}, false}};
    EXPECT_EQ(QuitPauseRequest::fromArguments(request.arguments()), request);
    request.stored.reset();
    request.level.reset();
    EXPECT_EQ(QuitPauseRequest::fromArguments(request.arguments()), request);

    const QStringList good = request.arguments();
    const QStringList bad[] = {
        {},
        good.mid(0, good.size() - 2), // an option without its value
        QStringList(good) << QStringLiteral("--level") << QStringLiteral("101"),
        QStringList(good) << QStringLiteral("--unknown"),
        QStringList{"--pid", "0", "--player", rhythmbox},
        QStringList{"--pid", "12", "--player", "org.example.NotAPlayer"},
        QStringList(good) << QStringLiteral("--stored") << QStringLiteral("name") << QStringLiteral("mono"),
        QStringList(good) << QStringLiteral("--stored") << QStringLiteral("name") << QStringLiteral("mono")
                          << QStringLiteral("2") << QStringLiteral("65536"),
    };
    for (const QStringList& arguments : bad)
        EXPECT_FALSE(QuitPauseRequest::fromArguments(arguments)) << arguments.join(u' ').toStdString();
}

} // namespace
} // namespace wren

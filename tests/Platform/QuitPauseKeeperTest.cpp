#include "support/WrenTest.h"

#include "support/FakeMediaPlayerBus.h"
#include "support/FakeQuitStreamGuard.h"

#include "Platform/QuitPauseKeeper.h"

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

// Runs on a private session bus (see tests/CMakeLists.txt), where the test owns two MPRIS player names.

#include "support/WrenTest.h"

#include "support/EventLoop.h"

#include "Features/Focus/Sound/MprisPlaylistPlayer.h"
#include "Features/Focus/Sound/PlayerCommand.h"

#include "Platform/MediaPlayerBus.h"
#include "Platform/ScriptRun.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QElapsedTimer>
#include <QMetaObject>
#include <QThread>
#include <QThreadPool>

#include <mutex>

namespace wren {
namespace {

using namespace std::chrono_literals;

// One entry of a GetPlaylists reply. The two stream operators below define how it travels over
// D-Bus.
struct FakePlaylist
{
    QDBusObjectPath path;
    QString name;
    QString icon;
};

// The order of the fields fixes the wire signature: an object path followed by two strings, inside
// one structure. Without beginStructure the three would go out as separate values.
QDBusArgument& operator<<(QDBusArgument& argument, const FakePlaylist& playlist)
{
    argument.beginStructure();
    argument << playlist.path << playlist.name << playlist.icon;
    argument.endStructure();
    return argument;
}

// Must read the fields in the order the other operator writes them. The fake only sends playlists,
// but qDBusRegisterMetaType needs both directions.
const QDBusArgument& operator>>(const QDBusArgument& argument, FakePlaylist& playlist)
{
    argument.beginStructure();
    argument >> playlist.path >> playlist.name >> playlist.icon;
    argument.endStructure();
    return argument;
}

} // namespace
} // namespace wren

// Has to stand at global scope and before the type is first used in a QVariant, which is why the
// namespaces are closed and reopened around it.
Q_DECLARE_METATYPE(wren::FakePlaylist)

namespace wren {
namespace {

const QString mprisPath = QStringLiteral("/org/mpris/MediaPlayer2");

// One player on a connection of its own (so the test's own calls really cross the bus): the root, Player and
// Playlists interfaces, recording each call; errors and members that never answer are scripted.
class FakeMprisPlayer final : public QDBusVirtualObject
{
public:
    // The connection takes the bus name as its own name, which keeps it apart from the session
    // connection the tests use. With offersPlaylists false the player answers PlaylistCount with
    // an error, like one without the Playlists interface.
    FakeMprisPlayer(QString busName, QString entry, QList<FakePlaylist> playlists, bool offersPlaylists)
        : m_busName(std::move(busName))
        , m_entry(std::move(entry))
        , m_playlists(std::move(playlists))
        , m_offersPlaylists(offersPlaylists)
        , m_connection(QDBusConnection::connectToBus(QDBusConnection::SessionBus, m_busName))
    {
    }
    // Gives up the named connection, so a later fake with the same bus name can open a new one.
    ~FakeMprisPlayer() override { QDBusConnection::disconnectFromBus(m_busName); }

    // False if there is no connection, if the name is already owned or if the path is taken; the
    // chain stops at the first failure. Callers move the object to its thread beforehand, so the
    // first message already arrives there.
    bool registerOnBus()
    {
        return m_connection.isConnected() && m_connection.registerService(m_busName)
            && m_connection.registerVirtualObject(mprisPath, this);
    }
    // Makes the player vanish from the bus, as if it had quit, while the object and its recorded
    // calls live on. It may run twice: TearDown calls it again for a player that a test has
    // already taken off.
    void unregisterFromBus()
    {
        m_connection.unregisterObject(mprisPath);
        m_connection.unregisterService(m_busName);
    }

    // The name is matched after Get and Set are unwrapped, so hanging "Volume" blocks both reading
    // and writing it. A member that both hangs and fails hangs, since that check comes first.
    void hang(const QString& member)
    {
        std::lock_guard lock(m_mutex);
        m_hanging << member;
    }
    void fail(const QString& member, const QString& errorName)
    {
        std::lock_guard lock(m_mutex);
        m_errors.insert(member, errorName);
    }
    // Returns a copy taken under the lock, because the player's thread may be adding a call while
    // a test polls from the main thread.
    QStringList calls() const
    {
        std::lock_guard lock(m_mutex);
        return m_calls;
    }
    /// The next `reads` reads of Volume still answer the volume from before the last write.
    void reportVolumeLate(int reads)
    {
        std::lock_guard lock(m_mutex);
        m_staleReads = reads;
    }

    QString introspect(const QString&) const override { return {}; }

    // Runs on the player's thread for each message to the object. It first turns the message into
    // a readable line, then records it and consults the script under the lock, and finally
    // replies. Returning true tells Qt that the message was dealt with, whether or not a reply
    // went out.
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        const QList<QVariant> args = message.arguments();
        QString member = message.member();
        QString call = member;
        // Property access arrives as Get or Set with the interface, the property name and, for
        // Set, the value. From here on, member is the property and message.member() still tells
        // reading from writing. Setting Volume to 0.3 is recorded as "Set Volume 0.3".
        if (member == QLatin1String("Get") || member == QLatin1String("Set")) {
            member = args.value(1).toString();
            call = message.member() + u' ' + member;
            if (message.member() == QLatin1String("Set"))
                call += u' ' + args.value(2).value<QDBusVariant>().variant().toString();
        } else {
            // Methods are recorded with their arguments in order, as in "GetPlaylists 0 2
            // Alphabetical false". An object path is unpacked separately because it is a type of
            // its own, not a string.
            for (const QVariant& arg : args) {
                if (arg.canConvert<QDBusObjectPath>() && arg.userType() == qMetaTypeId<QDBusObjectPath>())
                    call += u' ' + arg.value<QDBusObjectPath>().path();
                else
                    call += u' ' + arg.toString();
            }
        }
        QString errorName;
        double volume = 0;
        {
            // The lock covers only what the tests can change or read meanwhile. What the reply
            // needs is copied out, and the reply is sent after the lock is released.
            std::lock_guard lock(m_mutex);
            // Of the reads only the volume's: the look-ups are the searcher's business.
            if (message.member() != QLatin1String("Get") || member == QLatin1String("Volume"))
                m_calls << call;
            // The call is already recorded here, so a test can see that it arrived. Since true
            // means handled, Qt sends no error either, and the caller waits until it times out or
            // is cancelled.
            if (m_hanging.contains(member))
                return true; // never answers
            errorName = m_errors.value(member);
            // The old value is kept so that late reads can still report it.
            if (message.member() == QLatin1String("Set") && member == QLatin1String("Volume")) {
                m_before = m_volume;
                m_volume = args.value(2).value<QDBusVariant>().variant().toDouble();
            }
            // With two stale reads and a change from 0.6 to 0, the reads answer 0.6, 0.6 and then
            // 0. Only reads of Volume use up the count.
            volume = m_staleReads > 0 ? m_before : m_volume;
            if (message.member() == QLatin1String("Get") && member == QLatin1String("Volume") && m_staleReads > 0)
                --m_staleReads;
        }
        if (!errorName.isEmpty())
            return connection.send(message.createErrorReply(errorName, QStringLiteral("scripted")));
        if (message.member() == QLatin1String("Get") && member == QLatin1String("Volume"))
            return connection.send(message.createReply(QVariant::fromValue(QDBusVariant(volume))));
        // Fixed, whatever Stop or Pause were sent before, so no test can read the playing state
        // back from the fake.
        if (member == QLatin1String("PlaybackStatus"))
            return connection.send(message.createReply(QVariant::fromValue(QDBusVariant(QStringLiteral("Playing")))));
        if (member == QLatin1String("DesktopEntry"))
            return connection.send(message.createReply(QVariant::fromValue(QDBusVariant(m_entry))));
        if (member == QLatin1String("PlaylistCount")) {
            // This error is what tells a player without playlists from one that offers them.
            if (!m_offersPlaylists)
                return connection.send(message.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs"),
                                                                QStringLiteral("no such interface")));
            // The cast fixes the wire type to an unsigned 32-bit integer; the list's own size type
            // would go out as 64 bits.
            return connection.send(message.createReply(QVariant::fromValue(QDBusVariant(uint(m_playlists.size())))));
        }
        // The whole list is returned; the index, count and order in the request are recorded but
        // not applied.
        if (member == QLatin1String("GetPlaylists"))
            return connection.send(message.createReply(QVariant::fromValue(m_playlists)));
        // Everything else, such as Stop, OpenUri, ActivatePlaylist or setting a property, succeeds
        // with an empty reply.
        return connection.send(message.createReply());
    }

private:
    const QString m_busName;
    const QString m_entry;
    const QList<FakePlaylist> m_playlists;
    const bool m_offersPlaylists;
    QDBusConnection m_connection;
    // Guards the fields below it. The const fields above are never written after construction and
    // are read without it. Mutable so that calls() can lock in a const method.
    mutable std::mutex m_mutex;
    QStringList m_calls;
    QStringList m_hanging;
    QHash<QString, QString> m_errors;
    double m_volume = 1;
    double m_before = 1;
    int m_staleReads = 0;
};

const QString testName = QStringLiteral("org.mpris.MediaPlayer2.wrenfoldtest");
const QString spotifyName = QStringLiteral("org.mpris.MediaPlayer2.spotify");

// Puts two fake players on the session bus, one with playlists and one without, both served by a
// single extra thread. Tests then either query the bus wrapper directly or drive a real
// MprisPlaylistPlayer from makePlayer(), and check the outcome through the calls the fakes
// recorded.
class MprisPlayerDBusTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Both the struct and its list must be known to Qt's D-Bus layer before a reply containing
        // them is sent.
        qDBusRegisterMetaType<FakePlaylist>();
        qDBusRegisterMetaType<QList<FakePlaylist>>();
        // Skipping leaves SetUp before the thread and the players exist. TearDown still runs after
        // a skip, hence its null checks.
        if (!QDBusConnection::sessionBus().isConnected())
            GTEST_SKIP() << "no session bus";
        thread.start();
        music = std::make_unique<FakeMprisPlayer>(
            testName, QStringLiteral("org.wrenfold.TestPlayer"),
            QList<FakePlaylist>{{QDBusObjectPath(QStringLiteral("/org/wrenfold/playlist/1")), QStringLiteral("Deep Work"), {}},
                                {QDBusObjectPath(QStringLiteral("/org/wrenfold/playlist/2")), QStringLiteral("Focus"), {}}},
            true);
        spotify = std::make_unique<FakeMprisPlayer>(spotifyName, QStringLiteral("spotify"), QList<FakePlaylist>{}, false);
        // The players answer from their own thread, so blocking calls from the main thread reach them.
        music->moveToThread(&thread);
        spotify->moveToThread(&thread);
        ASSERT_TRUE(music->registerOnBus());
        ASSERT_TRUE(spotify->registerOnBus());
        bus = makeDBusMediaPlayerBus();
        ASSERT_TRUE(bus);
    }

    // The players leave the bus first, then the thread is stopped and waited for. They are
    // destroyed only afterwards with the fixture, when no handler can still be running in them.
    // Destroying a QThread that is still running would abort the program.
    void TearDown() override
    {
        if (music)
            music->unregisterFromBus();
        if (spotify)
            spotify->unregisterFromBus();
        thread.quit();
        thread.wait();
    }

    // A real player on the real bus, with the surroundings replaced: waits take no time, launches
    // are only recorded, and the default app is whatever the test has set. Commands still run on
    // worker threads, so a test has to wait for their report.
    std::unique_ptr<MprisPlaylistPlayer> makePlayer(std::chrono::milliseconds pauseTimeout = 2000ms)
    {
        MprisPlaylistPlayer::Dependencies deps;
        deps.bus = bus;
        deps.clock = &clock;
        deps.runAsync = [](std::function<void()> job) { QThreadPool::globalInstance()->start(std::move(job)); };
        // Returns at once, so fades finish immediately. The false after a cancellation tells the
        // waiting command to stop.
        deps.sleep = [](std::chrono::milliseconds, const ScriptRun& run) { return !run.isCancelled(); };
        // Runs with launchMutex held, including the onLaunch callback. A callback that called
        // launched() would therefore lock the same mutex twice and hang.
        deps.launch = [this](const QStringList& program) {
            const std::lock_guard lock(launchMutex);
            launches << program.join(u' ');
            // Without a callback the launch counts as failed, though it is recorded.
            return onLaunch ? onLaunch(program) : false;
        };
        deps.defaultMusicApp = [this] { return defaultApp; };
        // Every app id resolves to a command line, so "x.y" is launched as "x.y --quiet".
        deps.execFor = [](const QString& id) { return std::optional<QStringList>(QStringList{id, QStringLiteral("--quiet")}); };
        deps.pauseTimeout = pauseTimeout;
        return std::make_unique<MprisPlaylistPlayer>(std::move(deps));
    }

    // A player like the test's own, on a name of its own.
    std::unique_ptr<FakeMprisPlayer> addPlayer(const QString& name, const QString& entry)
    {
        auto player = std::make_unique<FakeMprisPlayer>(
            name, entry,
            QList<FakePlaylist>{{QDBusObjectPath(QStringLiteral("/org/wrenfold/playlist/2")), QStringLiteral("Focus"), {}}},
            true);
        // Has to happen before registering, and on the thread that created the object, since Qt
        // only lets an object be pushed away from its current thread.
        player->moveToThread(&thread);
        EXPECT_TRUE(player->registerOnBus());
        return player;
    }

    QStringList launched() const
    {
        const std::lock_guard lock(launchMutex);
        return launches;
    }

    mutable std::mutex launchMutex;
    QStringList launches;
    std::function<bool(const QStringList&)> onLaunch;
    std::optional<QString> defaultApp;

    // Declared before the players so that it is destroyed after them.
    QThread thread;
    std::unique_ptr<FakeMprisPlayer> music;
    std::unique_ptr<FakeMprisPlayer> spotify;
    std::shared_ptr<MediaPlayerBus> bus;
    test::FakeClock clock;
};

TEST_F(MprisPlayerDBusTest, findsThePlayersAndProbesForPlaylists)
{
    const QDeadlineTimer deadline(test::waitCeiling);
    const auto names = bus->playerNames(deadline);
    ASSERT_TRUE(names.reply.ok());
    // Listed in name order, with the player without playlists first. That makes the findPlayer
    // check below meaningful: it has to pass over the first name.
    EXPECT_EQ(names.value, (QStringList{spotifyName, testName}));
    EXPECT_TRUE(bus->hasOwner(testName, deadline));
    EXPECT_FALSE(bus->hasOwner(QStringLiteral("org.mpris.MediaPlayer2.absent"), deadline));
    const auto count = bus->playlistCount(testName, deadline);
    EXPECT_TRUE(count.reply.ok());
    EXPECT_EQ(count.value, 2u);
    EXPECT_EQ(bus->playlistCount(spotifyName, deadline).reply.errorName,
              QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs"));
    EXPECT_EQ(bus->desktopEntry(testName, deadline).value, QStringLiteral("org.wrenfold.TestPlayer"));
    // The fake named spotify answers the playlist probe with an error, which leaves the other one
    // as the match.
    EXPECT_EQ(PlayerCommand::findPlayer(*bus, MusicSource::appleMusic, QString(), deadline), testName);
    const auto listed = bus->playlists(testName, 2, QStringLiteral("Alphabetical"), deadline);
    EXPECT_EQ(listed.value, (QList<MediaPlayerBus::Playlist>{{"/org/wrenfold/playlist/1", "Deep Work"},
                                                             {"/org/wrenfold/playlist/2", "Focus"}}));
}

TEST_F(MprisPlayerDBusTest, aStartMakesItsCallsInOrder)
{
    auto player = makePlayer();
    QList<std::optional<PlayerProblem>> reports;
    player->setOnProblem([&](const std::optional<PlayerProblem>& problem) { reports << problem; });
    // A volume of 60 per cent, reached by a fade of 0.2 s.
    player->start(MusicSource::appleMusic, QStringLiteral("Focus"), true, 60, 0.2);
    // The callback also fires on success, with nullopt, so the first report marks the end of the
    // command.
    ASSERT_TRUE(test::waitUntil([&] { return !reports.isEmpty(); }));
    EXPECT_EQ(reports.constFirst(), std::nullopt);
    // The player is silenced and the silence read back before anything changes, so neither the old
    // track nor the start of the new one is heard at the wrong volume. The 2 in GetPlaylists is
    // the fake's playlist count. The fade then reaches 0.6 in two steps, 0.3 and 0.6.
    EXPECT_EQ(music->calls(), (QStringList{"Set Volume 0", "Get Volume", "Set Shuffle true",
                                           "GetPlaylists 0 2 Alphabetical false", "Stop",
                                           "ActivatePlaylist /org/wrenfold/playlist/2", "Set Volume 0.3",
                                           "Set Volume 0.6"}));

    // A player that applies the volume late: nothing plays until it reports the silence.
    music->reportVolumeLate(2);
    reports.clear();
    player->start(MusicSource::appleMusic, QStringLiteral("Focus"), true, 60, 0);
    ASSERT_TRUE(test::waitUntil([&] { return !reports.isEmpty(); }));
    // The first start made eight calls, so the second begins at position 8. Two late reads still
    // answer 0.6 and the third answers 0; only then does the next step follow.
    EXPECT_EQ(music->calls().mid(8, 5), (QStringList{"Set Volume 0", "Get Volume", "Get Volume", "Get Volume",
                                                     "Set Shuffle true"}));

    spotify->fail(QStringLiteral("OpenUri"), QStringLiteral("org.freedesktop.DBus.Error.AccessDenied"));
    reports.clear();
    player->start(MusicSource::spotify, QStringLiteral("spotify:album:37i9dQZF1DX8Uebhn9wzrS"), false, 60, 0);
    ASSERT_TRUE(test::waitUntil([&] { return !reports.isEmpty(); }));
    // The D-Bus error AccessDenied is reported as a missing permission, under the app's display
    // name.
    EXPECT_EQ(reports.constFirst(), PlayerProblem::needsPermission(QStringLiteral("Spotify")));
    // Nothing follows the refused OpenUri: without music there is no fade back up.
    EXPECT_EQ(spotify->calls(), (QStringList{"Set Volume 0", "Get Volume", "Set Shuffle false",
                                             "OpenUri spotify:album:37i9dQZF1DX8Uebhn9wzrS"}));
}

TEST_F(MprisPlayerDBusTest, aHungPlayerBesideAHealthyOneIsSkipped)
{
    // First by name, so a search in name order under one shared limit would spend it all there.
    auto stuck = addPlayer(QStringLiteral("org.mpris.MediaPlayer2.aaastuck"), QStringLiteral("stuck"));
    // These are the two properties a search asks about, so every question to this player goes
    // unanswered.
    stuck->hang(QStringLiteral("PlaylistCount"));
    stuck->hang(QStringLiteral("DesktopEntry"));
    // The limit of 3 s covers the whole search, so the silent player may use up only part of it.
    EXPECT_EQ(PlayerCommand::findPlayer(*bus, MusicSource::appleMusic, QString(), QDeadlineTimer(3s)), testName);

    auto player = makePlayer();
    QList<std::optional<PlayerProblem>> reports;
    player->setOnProblem([&](const std::optional<PlayerProblem>& problem) { reports << problem; });
    player->start(MusicSource::appleMusic, QStringLiteral("Focus"), false, 60, 0);
    ASSERT_TRUE(test::waitUntil([&] { return !reports.isEmpty(); }));
    EXPECT_EQ(reports.constFirst(), std::nullopt);
    EXPECT_THAT(music->calls(), ::testing::Contains(QStringLiteral("ActivatePlaylist /org/wrenfold/playlist/2")));
    // Look-ups other than Volume are not recorded, so an empty list means that no command was sent
    // to it.
    EXPECT_TRUE(stuck->calls().isEmpty());
    // This fake is local and is destroyed before TearDown, while its thread still runs, so it
    // leaves the bus first.
    stuck->unregisterFromBus();
}

TEST_F(MprisPlayerDBusTest, aHungStudentsPlayerIsNotAnsweringNeverNotRunning)
{
    defaultApp = QStringLiteral("org.wrenfoldtest.Player");
    // A launch would succeed if it were tried, so the empty list of launches at the end shows that
    // none was.
    onLaunch = [](const QStringList&) { return true; };
    auto driven = makePlayer();
    QList<std::optional<PlayerProblem>> reports;
    driven->setOnProblem([&](const std::optional<PlayerProblem>& problem) { reports << problem; });
    // A successful start first, so that the player object has a bus name it has already driven
    // when the hang begins.
    driven->start(MusicSource::appleMusic, QStringLiteral("Focus"), false, 60, 0);
    ASSERT_TRUE(test::waitUntil([&] { return !reports.isEmpty(); }));
    reports.clear();
    // Covers the look-ups as well as the commands, so the player owns its name but answers nothing
    // that a resume may ask.
    for (const char* member : {"PlaylistCount", "DesktopEntry", "Volume", "Play", "Pause"})
        music->hang(QString::fromLatin1(member));

    // Driven before, it is asked alone; hung, it says so, and no second one is launched.
    driven->resume(MusicSource::appleMusic, 60, 0);
    ASSERT_TRUE(test::waitUntil([&] { return !reports.isEmpty(); }));
    // takeFirst() also empties the list, so the next wait is for the report of the second player
    // object.
    EXPECT_EQ(reports.takeFirst(), PlayerProblem::notAnswering(QStringLiteral("Music")));

    // Not driven yet: its bus name gives it away as the student's player.
    auto fresh = makePlayer();
    fresh->setOnProblem([&](const std::optional<PlayerProblem>& problem) { reports << problem; });
    fresh->resume(MusicSource::appleMusic, 60, 0);
    ASSERT_TRUE(test::waitUntil([&] { return !reports.isEmpty(); }));
    EXPECT_EQ(reports.takeFirst(), PlayerProblem::notAnswering(QStringLiteral("Music")));
    EXPECT_TRUE(launched().isEmpty());
    EXPECT_EQ(PlayerProblem::notAnswering(QStringLiteral("Rhythmbox")).message(),
              QStringLiteral("Rhythmbox didn't answer in time. Close it and try again."));
}

TEST_F(MprisPlayerDBusTest, aPlayerThatQuitsMidSessionPlaysThePlaylistAgainOnResume)
{
    auto player = makePlayer();
    QList<std::optional<PlayerProblem>> reports;
    player->setOnProblem([&](const std::optional<PlayerProblem>& problem) { reports << problem; });
    player->start(MusicSource::appleMusic, QStringLiteral("Focus"), true, 60, 0);
    ASSERT_TRUE(test::waitUntil([&] { return !reports.isEmpty(); }));

    // It quits; opened again it has nothing loaded, so Play alone would play nothing.
    music->unregisterFromBus();
    // The old fake must be gone before the next one is made, since both use the same bus name and
    // connection name.
    music.reset();
    music = addPlayer(testName, QStringLiteral("org.wrenfold.TestPlayer"));
    reports.clear();
    player->resume(MusicSource::appleMusic, 60, 0);
    ASSERT_TRUE(test::waitUntil([&] { return !reports.isEmpty(); }));
    EXPECT_EQ(reports.constFirst(), std::nullopt);
    // The resume runs the full start sequence, with the shuffle setting kept from the earlier
    // start. The replacement has a single playlist, hence the 1 in GetPlaylists, and a fade of 0
    // sets the volume in one step.
    EXPECT_EQ(music->calls(), (QStringList{"Set Volume 0", "Get Volume", "Set Shuffle true",
                                           "GetPlaylists 0 1 Alphabetical false", "Stop",
                                           "ActivatePlaylist /org/wrenfold/playlist/2", "Set Volume 0.6"}));
}

TEST_F(MprisPlayerDBusTest, aClosedPlayerIsLaunchedThroughItsDesktopEntryAndAllowedAtOnce)
{
    music->unregisterFromBus();
    music.reset();
    defaultApp = QStringLiteral("org.wrenfold.TestPlayer");
    std::unique_ptr<FakeMprisPlayer> opened;
    // Called on the worker. The QThread object itself lives in the main thread, so the inner
    // function is queued there and runs when that thread next handles events, during waitUntil.
    // Returning true only says that the launch began; the command still has to wait for the name
    // to appear.
    onLaunch = [&](const QStringList&) {
        // Like a real launch, the player shows up a little later, on its own connection.
        QMetaObject::invokeMethod(&thread, [&] { opened = addPlayer(testName, QStringLiteral("org.wrenfold.TestPlayer")); });
        return true;
    };
    // The launch, the look and the driving happen on the worker, so the player must appear from elsewhere.
    auto player = makePlayer();
    // Checked before the start: the default app is allowed even while it is not running.
    EXPECT_EQ(player->allowedAppIDs(MusicSource::appleMusic), QSet<QString>{"org.wrenfold.TestPlayer"});
    QList<std::optional<PlayerProblem>> reports;
    player->setOnProblem([&](const std::optional<PlayerProblem>& problem) { reports << problem; });
    player->start(MusicSource::appleMusic, QStringLiteral("Focus"), false, 60, 0);
    ASSERT_TRUE(test::waitUntil([&] { return !reports.isEmpty(); }));
    EXPECT_EQ(reports.constFirst(), std::nullopt);
    EXPECT_EQ(launched(), QStringList{"org.wrenfold.TestPlayer --quiet"});
    ASSERT_TRUE(opened);
    EXPECT_THAT(opened->calls(), ::testing::Contains(QStringLiteral("ActivatePlaylist /org/wrenfold/playlist/2")));
    opened->unregisterFromBus();
}

TEST_F(MprisPlayerDBusTest, cancelAllEndsEveryCallAndWaitAtOnce)
{
    music->hang(QStringLiteral("Pause"));
    music->hang(QStringLiteral("Volume"));
    // Starts from the standard dependencies, not from makePlayer(), because its sleep returns at
    // once and would leave no wait to cancel.
    MprisPlaylistPlayer::Dependencies deps = MprisPlaylistPlayer::standardDependencies(clock);
    deps.bus = bus;
    deps.launch = [](const QStringList&) { return true; }; // started, never on the bus
    deps.defaultMusicApp = [] { return std::optional<QString>(QStringLiteral("org.wrenfold.Absent")); };
    deps.execFor = [](const QString& id) { return std::optional<QStringList>(QStringList{id}); };
    // A pool of its own, so waiting for it covers just this player's commands. The limit of 3 s
    // below is shorter than either wait would last without the cancellation.
    QThreadPool pool;
    deps.runAsync = [&pool](std::function<void()> job) { pool.start(std::move(job)); };
    MprisPlaylistPlayer player(std::move(deps));
    // One command blocked in a call to the hung player, one in the wait for a launched player.
    spotify->unregisterFromBus();
    // spotify has just left the bus, so the second command has to launch it and then waits for a
    // name that never appears.
    player.stop(MusicSource::appleMusic, 30, 60);
    player.start(MusicSource::spotify, QStringLiteral("spotify:album:37i9dQZF1DX8Uebhn9wzrS"), false, 60, 0);
    // A hung call is recorded before it is left unanswered, so seeing it here means that the
    // worker is inside that call when the cancellation comes.
    ASSERT_TRUE(test::waitUntil([&] { return music->calls().contains(QStringLiteral("Set Volume 0")); }));
    player.pauseNow(MusicSource::appleMusic);
    player.cancelAll();
    // Without the cancellation the two would run on for 5 s and 11 s.
    EXPECT_TRUE(pool.waitForDone(3000));
}


TEST_F(MprisPlayerDBusTest, aHungPlayerCannotHoldUpThePauseAtQuit)
{
    spotify->hang(QStringLiteral("Pause"));
    // A short timeout in place of the 2 s default, so that the limit under test is reached
    // quickly.
    auto player = makePlayer(300ms);
    QElapsedTimer elapsed;
    elapsed.start();
    player->pauseNow(MusicSource::spotify);
    // The pause blocks the calling thread for at most its timeout of 300 ms; the rest of the 1500
    // ms is slack for a slow machine.
    EXPECT_LT(elapsed.elapsed(), 1500);
    // One Pause and nothing else: no retry and no volume change after the timeout.
    EXPECT_EQ(spotify->calls(), QStringList{"Pause"});

    // The same call inside a command ends as a failure that says so.
    PlayerCommand command = PlayerCommand::pause(MusicSource::spotify);
    command.timeout = 300ms;
    ScriptRun run;
    // Runs the command directly on the test's thread, with a sleep that returns at once, so its
    // outcome can be inspected without a player object in between.
    PlayerCommand::Context context{*bus, run, [](std::chrono::milliseconds) { return true; }, {}};
    const PlayerCommand::Outcome outcome = command.run(context);
    // A timeout is told apart from other failures by its error text, so the wording is part of
    // what is checked.
    EXPECT_EQ(outcome.status, PlayerCommand::Outcome::Status::failed);
    EXPECT_EQ(outcome.error, QStringLiteral("timed out"));
}

} // namespace
} // namespace wren

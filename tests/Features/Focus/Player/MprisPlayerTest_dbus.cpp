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
#include <QThread>
#include <QThreadPool>

#include <mutex>

namespace wren {
namespace {

using namespace std::chrono_literals;

struct FakePlaylist
{
    QDBusObjectPath path;
    QString name;
    QString icon;
};

QDBusArgument& operator<<(QDBusArgument& argument, const FakePlaylist& playlist)
{
    argument.beginStructure();
    argument << playlist.path << playlist.name << playlist.icon;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, FakePlaylist& playlist)
{
    argument.beginStructure();
    argument >> playlist.path >> playlist.name >> playlist.icon;
    argument.endStructure();
    return argument;
}

} // namespace
} // namespace wren

Q_DECLARE_METATYPE(wren::FakePlaylist)

namespace wren {
namespace {

const QString mprisPath = QStringLiteral("/org/mpris/MediaPlayer2");

// One player on a connection of its own (so the test's own calls really cross the bus): the root, Player and
// Playlists interfaces, recording each call; errors and members that never answer are scripted.
class FakeMprisPlayer final : public QDBusVirtualObject
{
public:
    FakeMprisPlayer(QString busName, QString entry, QList<FakePlaylist> playlists, bool offersPlaylists)
        : m_busName(std::move(busName))
        , m_entry(std::move(entry))
        , m_playlists(std::move(playlists))
        , m_offersPlaylists(offersPlaylists)
        , m_connection(QDBusConnection::connectToBus(QDBusConnection::SessionBus, m_busName))
    {
    }
    ~FakeMprisPlayer() override { QDBusConnection::disconnectFromBus(m_busName); }

    bool registerOnBus()
    {
        return m_connection.isConnected() && m_connection.registerService(m_busName)
            && m_connection.registerVirtualObject(mprisPath, this);
    }
    void unregisterFromBus()
    {
        m_connection.unregisterObject(mprisPath);
        m_connection.unregisterService(m_busName);
    }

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
    QStringList calls() const
    {
        std::lock_guard lock(m_mutex);
        return m_calls;
    }

    QString introspect(const QString&) const override { return {}; }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        const QList<QVariant> args = message.arguments();
        QString member = message.member();
        QString call = member;
        if (member == QLatin1String("Get") || member == QLatin1String("Set")) {
            member = args.value(1).toString();
            call = message.member() + u' ' + member;
            if (message.member() == QLatin1String("Set"))
                call += u' ' + args.value(2).value<QDBusVariant>().variant().toString();
        } else {
            for (const QVariant& arg : args) {
                if (arg.canConvert<QDBusObjectPath>() && arg.userType() == qMetaTypeId<QDBusObjectPath>())
                    call += u' ' + arg.value<QDBusObjectPath>().path();
                else
                    call += u' ' + arg.toString();
            }
        }
        QString errorName;
        {
            std::lock_guard lock(m_mutex);
            if (message.member() != QLatin1String("Get"))
                m_calls << call;
            if (m_hanging.contains(member))
                return true; // never answers
            errorName = m_errors.value(member);
        }
        if (!errorName.isEmpty())
            return connection.send(message.createErrorReply(errorName, QStringLiteral("scripted")));
        if (member == QLatin1String("DesktopEntry"))
            return connection.send(message.createReply(QVariant::fromValue(QDBusVariant(m_entry))));
        if (member == QLatin1String("PlaylistCount")) {
            if (!m_offersPlaylists)
                return connection.send(message.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs"),
                                                                QStringLiteral("no such interface")));
            return connection.send(message.createReply(QVariant::fromValue(QDBusVariant(uint(m_playlists.size())))));
        }
        if (member == QLatin1String("GetPlaylists"))
            return connection.send(message.createReply(QVariant::fromValue(m_playlists)));
        return connection.send(message.createReply());
    }

private:
    const QString m_busName;
    const QString m_entry;
    const QList<FakePlaylist> m_playlists;
    const bool m_offersPlaylists;
    QDBusConnection m_connection;
    mutable std::mutex m_mutex;
    QStringList m_calls;
    QStringList m_hanging;
    QHash<QString, QString> m_errors;
};

const QString testName = QStringLiteral("org.mpris.MediaPlayer2.wrenfoldtest");
const QString spotifyName = QStringLiteral("org.mpris.MediaPlayer2.spotify");

class MprisPlayerDBusTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        qDBusRegisterMetaType<FakePlaylist>();
        qDBusRegisterMetaType<QList<FakePlaylist>>();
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

    void TearDown() override
    {
        if (music)
            music->unregisterFromBus();
        if (spotify)
            spotify->unregisterFromBus();
        thread.quit();
        thread.wait();
    }

    std::unique_ptr<MprisPlaylistPlayer> makePlayer(std::chrono::milliseconds pauseTimeout = 2000ms)
    {
        MprisPlaylistPlayer::Dependencies deps;
        deps.bus = bus;
        deps.clock = &clock;
        deps.runAsync = [](std::function<void()> job) { QThreadPool::globalInstance()->start(std::move(job)); };
        deps.sleep = [](std::chrono::milliseconds, const ScriptRun& run) { return !run.isCancelled(); };
        deps.launch = [](const QStringList&) { return false; };
        deps.defaultMusicApp = [] { return std::optional<QString>(); };
        deps.execFor = [](const QString&) { return std::optional<QStringList>(); };
        deps.pauseTimeout = pauseTimeout;
        return std::make_unique<MprisPlaylistPlayer>(std::move(deps));
    }

    QThread thread;
    std::unique_ptr<FakeMprisPlayer> music;
    std::unique_ptr<FakeMprisPlayer> spotify;
    std::shared_ptr<MediaPlayerBus> bus;
    test::FakeClock clock;
};

TEST_F(MprisPlayerDBusTest, findsThePlayersAndProbesForPlaylists)
{
    const QDeadlineTimer deadline(5s);
    const auto names = bus->playerNames(deadline);
    ASSERT_TRUE(names.reply.ok());
    EXPECT_EQ(names.value, (QStringList{spotifyName, testName}));
    EXPECT_TRUE(bus->hasOwner(testName, deadline));
    EXPECT_FALSE(bus->hasOwner(QStringLiteral("org.mpris.MediaPlayer2.absent"), deadline));
    const auto count = bus->playlistCount(testName, deadline);
    EXPECT_TRUE(count.reply.ok());
    EXPECT_EQ(count.value, 2u);
    EXPECT_EQ(bus->playlistCount(spotifyName, deadline).reply.errorName,
              QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs"));
    EXPECT_EQ(bus->desktopEntry(testName, deadline).value, QStringLiteral("org.wrenfold.TestPlayer"));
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
    player->start(MusicSource::appleMusic, QStringLiteral("Focus"), true, 60, 0.2);
    ASSERT_TRUE(test::waitUntil([&] { return !reports.isEmpty(); }));
    EXPECT_EQ(reports.constFirst(), std::nullopt);
    EXPECT_EQ(music->calls(), (QStringList{"Set Volume 0", "Set Shuffle true", "GetPlaylists 0 2 Alphabetical false",
                                           "ActivatePlaylist /org/wrenfold/playlist/2", "Set Volume 0.3",
                                           "Set Volume 0.6"}));

    spotify->fail(QStringLiteral("OpenUri"), QStringLiteral("org.freedesktop.DBus.Error.AccessDenied"));
    reports.clear();
    player->start(MusicSource::spotify, QStringLiteral("spotify:album:37i9dQZF1DX8Uebhn9wzrS"), false, 60, 0);
    ASSERT_TRUE(test::waitUntil([&] { return !reports.isEmpty(); }));
    EXPECT_EQ(reports.constFirst(), PlayerProblem::needsPermission(QStringLiteral("Spotify")));
    EXPECT_EQ(spotify->calls(), (QStringList{"Set Volume 0", "Set Shuffle false",
                                             "OpenUri spotify:album:37i9dQZF1DX8Uebhn9wzrS"}));
}

TEST_F(MprisPlayerDBusTest, aHungPlayerCannotHoldUpThePauseAtQuit)
{
    spotify->hang(QStringLiteral("Pause"));
    auto player = makePlayer(300ms);
    QElapsedTimer elapsed;
    elapsed.start();
    player->pauseNow(MusicSource::spotify);
    EXPECT_LT(elapsed.elapsed(), 1500);
    EXPECT_EQ(spotify->calls(), QStringList{"Pause"});

    // The same call inside a command ends as a failure that says so.
    PlayerCommand command = PlayerCommand::pause(MusicSource::spotify);
    command.timeout = 300ms;
    ScriptRun run;
    PlayerCommand::Context context{*bus, run, [](std::chrono::milliseconds) { return true; }, {}};
    const PlayerCommand::Outcome outcome = command.run(context);
    EXPECT_EQ(outcome.status, PlayerCommand::Outcome::Status::failed);
    EXPECT_EQ(outcome.error, QStringLiteral("timed out"));
}

} // namespace
} // namespace wren

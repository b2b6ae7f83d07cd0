#include "support/CountingRender.h"
#include "support/EventLoop.h"
#include "support/HelperProcess.h"
#include "support/FakeScheduler.h"
#include "support/PrivateSoundServer.h"
#include "support/WrenTest.h"

#include "Audio/PulseAudioEngine.h"
#include "Audio/PulseClipSink.h"
#include "Audio/PulseContext.h"
#include "Audio/PulseEngineStream.h"
#include "Audio/PulseOutputs.h"
#include "Audio/PulseClipPlayer.h"
#include "Audio/PulseQuitStreamGuard.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QtEndian>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cmath>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <csignal>
#include <unistd.h>

using namespace wren;

namespace {

/// A third of a second of noise, loud from its first sample: a start lost at the server would show, and
/// unlike a tone it matches no shifted copy of itself.
std::vector<qint16> testClip()
{
    std::vector<qint16> samples(14700);
    quint32 state = 12345;
    for (qint16& sample : samples) {
        state = state * 1664525u + 1013904223u;
        sample = qint16(int(state >> 16) % 20000 - 10000);
    }
    samples[0] = 12000;
    return samples;
}

QByteArray wavOf(const std::vector<qint16>& samples)
{
    const auto dataBytes = quint32(samples.size() * 2);
    QByteArray wav(44 + qsizetype(dataBytes), Qt::Uninitialized);
    char* out = wav.data();
    std::memcpy(out, "RIFF", 4);
    qToLittleEndian<quint32>(36 + dataBytes, out + 4);
    std::memcpy(out + 8, "WAVEfmt ", 8);
    qToLittleEndian<quint32>(16, out + 16);
    qToLittleEndian<quint16>(1, out + 20);
    qToLittleEndian<quint16>(1, out + 22);
    qToLittleEndian<quint32>(44100, out + 24);
    qToLittleEndian<quint32>(88200, out + 28);
    qToLittleEndian<quint16>(2, out + 32);
    qToLittleEndian<quint16>(16, out + 34);
    std::memcpy(out + 36, "data", 4);
    qToLittleEndian<quint32>(dataBytes, out + 40);
    for (size_t i = 0; i < samples.size(); ++i)
        qToLittleEndian<qint16>(samples[i], out + 44 + 2 * qsizetype(i));
    return wav;
}

std::vector<qint16> samplesOf(const QByteArray& raw)
{
    std::vector<qint16> samples(size_t(raw.size() / 2));
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = qFromLittleEndian<qint16>(raw.constData() + 2 * qsizetype(i));
    return samples;
}

/// Where in `recording` the clip starts, once as many samples as it holds follow its first loud one.
std::optional<size_t> clipStart(const std::vector<qint16>& recording, const std::vector<qint16>& clip)
{
    const auto loud = std::find_if(recording.begin(), recording.end(), [](qint16 s) { return std::abs(s) > 100; });
    if (loud == recording.end() || size_t(recording.end() - loud) < clip.size())
        return std::nullopt;
    return size_t(loud - recording.begin());
}

using namespace wren::test;
using PulseServerRestartTest = PrivateSoundServerTest;

} // namespace

TEST_F(PulseServerRestartTest, SoundComesBackWholeAfterTheServerIsKilledAndStartedAgain)
{
    connectToPrivateServer("pulseaudio and parec", {QStringLiteral("parec")});
    if (!pulse)
        return;
    const QString parec = QStandardPaths::findExecutable(QStringLiteral("parec"));

    ASSERT_TRUE(test::waitUntil([&] { return outputs->sink().has_value(); }));
    EXPECT_EQ(outputs->sink()->name, QStringLiteral("recorded"));

    // Background sound: a quiet tone, counted as the server pulls it.
    test::CountingRender counted;
    const AudioEngine::RenderCallback render =
        counted.callback([](qint64 frame) { return float(0.1 * std::sin(double(frame) * 0.0627)); });
    int configurationChanges = 0;
    PulseAudioEngine engine(
        *outputs, [&](std::function<void()> failed) { return PulseEngineStream::make(*pulse, render, failed); },
        [&] { ++configurationChanges; });
    ASSERT_EQ(engine.start(), std::nullopt);
    ASSERT_TRUE(test::waitUntil([&] { return counted.rendered() > 22050; }));

    // A clip's stream is open too when the server dies.
    PulseClipPlayer clips(std::make_unique<PulseClipSinkFactory>(*outputs, *pulse),
                            PulseClipPlayer::Feeding::onThread);
    const std::vector<qint16> clip = testClip();
    const QByteArray wav = wavOf(clip);
    auto before = clips.play(wav, 1.0);
    ASSERT_NE(before, nullptr);

    server->kill();
    ASSERT_TRUE(test::waitUntil([&] { return configurationChanges == 1 && !outputs->isServerUp(); }));
    EXPECT_FALSE(engine.isRunning());
    EXPECT_EQ(engine.start(), QStringLiteral("no audio output"));
    EXPECT_EQ(clips.play(wav, 1.0), nullptr);

    ASSERT_TRUE(server->start(pulseaudio));
    ASSERT_TRUE(test::waitUntil([&] { return outputs->sink().has_value(); }));
    ASSERT_EQ(engine.start(), std::nullopt);
    const qint64 renderedBefore = counted.rendered();
    ASSERT_TRUE(test::waitUntil([&] { return counted.rendered() > renderedBefore + 22050; }));
    // Quiet at the monitor for the clip.
    engine.pause();

    QProcess recorder;
    recorder.setProcessEnvironment(server->environment());
    test::endWithThisProcess(recorder);
    recorder.start(parec, {QStringLiteral("--device=recorded.monitor"), QStringLiteral("--format=s16le"),
                           QStringLiteral("--channels=1"), QStringLiteral("--rate=44100"),
                           QStringLiteral("--latency-msec=10")});
    ASSERT_TRUE(recorder.waitForStarted());
    QByteArray raw;
    const auto record = [&] {
        raw += recorder.readAllStandardOutput();
        return raw.size();
    };
    // The engine's last samples have passed and the recorder hears the sink: a tenth of a second of silence.
    ASSERT_TRUE(test::waitUntil([&] {
        record();
        const std::vector<qint16> heard = samplesOf(raw);
        return heard.size() > 4410 &&
               std::all_of(heard.end() - 4410, heard.end(), [](qint16 s) { return std::abs(s) <= 1; });
    }));
    raw.clear();

    auto after = clips.play(wav, 1.0);
    ASSERT_NE(after, nullptr);
    // Recorded until the clip's last 10 ms are heard, or a second of silence follows as many samples as it holds:
    // under load the clip may come with gaps of silence, so that many samples after its start are not yet all of it.
    constexpr size_t piece = 441;
    constexpr qsizetype silenceAfter = 44100;
    const auto near = [](qint16 heard, qint16 played) { return std::abs(heard - played) <= 2; };
    std::optional<size_t> start;
    ASSERT_TRUE(test::waitUntil([&] {
        record();
        const std::vector<qint16> heard = samplesOf(raw);
        start = clipStart(heard, clip);
        if (!start)
            return false;
        const auto from = heard.begin() + qsizetype(*start);
        return std::search(from, heard.end(), clip.end() - qsizetype(piece), clip.end(), near) != heard.end()
            || (heard.end() - from >= qsizetype(clip.size()) + silenceAfter
                && std::all_of(heard.end() - silenceAfter, heard.end(), [](qint16 s) { return std::abs(s) <= 1; }));
    }));
    recorder.kill();
    recorder.waitForFinished();

    // Aligned where its start matches best (its first loud sample may be a little after its true start), the
    // recording holds the clip sample for sample from its very first, in 10 ms pieces in order: each whole
    // somewhere after the one before, or split by gaps of silence with nothing lost between them.
    const std::vector<qint16> recording = samplesOf(raw);
    const auto matches = [&](size_t at, size_t from, size_t count) {
        if (at + count > recording.size())
            return false;
        for (size_t k = 0; k < count; ++k) {
            if (!near(recording[at + k], clip[from + k]))
                return false;
        }
        return true;
    };
    std::optional<size_t> first;
    for (size_t lag = *start > 200 ? *start - 200 : 0; lag <= *start && !first; ++lag) {
        if (matches(lag, 0, piece))
            first = lag;
    }
    ASSERT_TRUE(first) << "the clip's first 10 ms are not in the recording as synthesised";
    // `heardUpTo`: the end of the last piece found. The clip is noise, so no piece matches anywhere but its own place.
    size_t heardUpTo = *first + piece;
    QStringList missing;
    for (size_t from = piece; from < clip.size(); from += piece) {
        const size_t count = std::min(piece, clip.size() - from);
        std::optional<size_t> whole;
        for (size_t at = heardUpTo; at + count <= recording.size() && !whole; ++at) {
            if (matches(at, from, count))
                whole = at;
        }
        if (whole) {
            heardUpTo = *whole + count;
            continue;
        }
        // Split by gaps: each gap is silence (the background sound is paused), and the piece goes on right after it.
        size_t at = heardUpTo;
        size_t done = 0;
        while (done < count) {
            if (matches(at, from + done, 1)) {
                ++at;
                ++done;
                continue;
            }
            const size_t gapStart = at;
            while (at < recording.size() && std::abs(recording[at]) <= 1)
                ++at;
            if (at == gapStart || !matches(at, from + done, 1))
                break;
        }
        if (done == count)
            heardUpTo = at;
        else
            missing << QString::number(from / piece);
    }
    // A sound server starved of the processor (a CPU hog on every core; the private server runs without real-time
    // priority) may lose a millisecond or so of a stream at a rewind, and about 10 ms after an underrun of the
    // clip stream's 100 ms buffer: up to two pieces, seen once in about ten runs beside such a hog. A clip fed with
    // a write lost loses at least one request of the server's, more than two pieces.
    EXPECT_LE(missing.size(), 2) << "pieces of the clip missing from the recording: "
                                 << missing.join(QStringLiteral(", ")).toStdString();
}

namespace {

/// The volume of process `pid`'s stream in percent (its first channel's).
std::optional<int> volumeOf(qint64 pid)
{
    const std::optional<QByteArray> volume = streamFieldOf(pid, "Volume:");
    const QRegularExpressionMatch percent =
        QRegularExpression(QStringLiteral("(\\d+)%")).match(QString::fromLatin1(volume.value_or(QByteArray())));
    return percent.hasMatch() ? std::optional<int>(percent.captured(1).toInt()) : std::nullopt;
}

/// Sets the volume of process `pid`'s stream, as a player does when it is given a volume.
bool setVolumeOf(qint64 pid, int percent)
{
    const std::optional<QByteArray> stream = streamFieldOf(pid, "Sink Input #");
    return stream && QProcess::execute(QStringLiteral("pactl"), {QStringLiteral("set-sink-input-volume"),
                                                                QString::fromLatin1(*stream),
                                                                QString::number(percent) + QLatin1Char('%')}) == 0;
}

/// A program that opens its stream only on `play()`, as a music player would, and plays silence on it. Its
/// process id is known before.
class Player
{
public:
    /// `name` and `role`: the program's name and media role as the server sees them; a music player names the
    /// role "music".
    explicit Player(const QString& name = QStringLiteral("pacat"), const QString& role = {})
    {
        QStringList command = {QStringLiteral("read line && exec pacat --playback --raw \"$@\""),
                               QStringLiteral("player"), QStringLiteral("--client-name=") + name,
                               QStringLiteral("--property=application.name=") + name};
        if (!role.isEmpty())
            command << QStringLiteral("--property=media.role=") + role;
        // The shell becomes the player, keeping its process id.
        test::endWithThisProcess(m_process);
        m_process.start(QStringLiteral("sh"), QStringList{QStringLiteral("-c")} + command);
        m_process.waitForStarted();
    }
    ~Player()
    {
        m_process.kill();
        m_process.waitForFinished();
    }
    void play()
    {
        // Seconds of silence keep the stream up for the test.
        m_process.write(QByteArray("play\n") + QByteArray(44100 * 4 * 5, '\0'));
    }
    qint64 pid() const { return m_process.processId(); }

private:
    QProcess m_process;
};

} // namespace

TEST_F(PulseServerRestartTest, AHoldMutesOnlyItsPlayersStreamsNowAndLaterUntilEveryHoldOnItIsReleased)
{
    connectToPrivateServer("pulseaudio, pacat and pactl", {QStringLiteral("pacat"), QStringLiteral("pactl")});
    if (!pulse)
        return;
    int owner = 0;
    int other = 0;

    // A stream that already plays.
    Player playing;
    playing.play();
    ASSERT_TRUE(test::waitUntil([&] { return mutedOf(playing.pid()) == false; }));
    pulse->holdStreams(&owner, playing.pid());
    EXPECT_TRUE(test::waitUntil([&] { return mutedOf(playing.pid()) == true; }));
    pulse->releaseStreams(&owner);
    EXPECT_TRUE(test::waitUntil([&] { return mutedOf(playing.pid()) == false; }));

    // A player that opens its stream while held; the other player is left alone. Two holds on one player: it
    // is heard again only once both are released.
    Player later;
    pulse->holdStreams(&owner, later.pid());
    pulse->holdStreams(&other, later.pid());
    later.play();
    ASSERT_TRUE(test::waitUntil([&] { return mutedOf(later.pid()) == true; }));
    EXPECT_EQ(mutedOf(playing.pid()), false);
    pulse->releaseStreams(&owner);
    // The server answers one connection's requests in order: once a later hold and release on the other player
    // show, so would an unmute the first release sent.
    int third = 0;
    pulse->holdStreams(&third, playing.pid());
    ASSERT_TRUE(test::waitUntil([&] { return mutedOf(playing.pid()) == true; }));
    pulse->releaseStreams(&third);
    ASSERT_TRUE(test::waitUntil([&] { return mutedOf(playing.pid()) == false; }));
    EXPECT_EQ(mutedOf(later.pid()), true);
    pulse->releaseStreams(&other);
    EXPECT_TRUE(test::waitUntil([&] { return mutedOf(later.pid()) == false; }));
}

TEST_F(PulseServerRestartTest, AStreamThatRanDryWhilePausedPlaysAgainOnEveryResume)
{
    connectToPrivateServer("pulseaudio and pactl", {QStringLiteral("pactl")});
    if (!pulse)
        return;

    test::CountingRender counted;
    // The stream refers to the callback, as the engine that owns both does: it outlives the stream.
    const AudioEngine::RenderCallback render = counted.callback();
    const std::unique_ptr<EngineStream> stream = PulseEngineStream::make(*pulse, render, [] {});
    ASSERT_NE(stream, nullptr);
    const qint64 pid = QCoreApplication::applicationPid();

    // Each pause lets the stream run dry and the server cork it; the server asked for its next bytes once,
    // while the stream ran dry, so a resume that waits to be asked again stays silent.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        ASSERT_EQ(stream->start(), std::nullopt);
        const qint64 before = counted.rendered();
        ASSERT_TRUE(test::waitUntil([&] { return counted.rendered() > before + 22050; }));
        stream->pause();
        ASSERT_TRUE(test::waitUntil([&] { return corkedOf(pid) == true; }));
    }
    ASSERT_EQ(stream->start(), std::nullopt);
    const qint64 before = counted.rendered();
    EXPECT_TRUE(test::waitUntil([&] { return counted.rendered() > before + 22050; }));
}

TEST_F(PulseServerRestartTest, AResumeWhileTheFadeOutPlaysOutDropsWhatIsQueuedAndSaysHowMuch)
{
    connectToPrivateServer("pulseaudio");
    if (!pulse)
        return;

    test::CountingRender counted;
    // The stream refers to the callback, as the engine that owns both does: it outlives the stream.
    const AudioEngine::RenderCallback render = counted.callback();
    const std::unique_ptr<EngineStream> stream = PulseEngineStream::make(*pulse, render, [] {});
    ASSERT_NE(stream, nullptr);
    ASSERT_EQ(stream->start(), std::nullopt);
    // Playing for real, pulled well past its first queue: whatever the first start did with a stream the server
    // had begun to pull before it is over, and only the resume below is measured.
    ASSERT_TRUE(test::waitUntil([&] { return stream->isRunning() && counted.rendered() > 22050; }));
    const qint64 droppedBefore = counted.dropped();

    // Paused, the stream plays out what it queued (the end of a fade-out, then silence); resumed before it ran
    // dry, that rest would play first. It is dropped, the renderer hears how much (at most the 0.4 s queued),
    // and the stream is fed again at once.
    stream->pause();
    ASSERT_EQ(stream->start(), std::nullopt);
    const qint64 dropped = counted.dropped() - droppedBefore;
    EXPECT_GT(dropped, 0);
    EXPECT_LE(dropped, qint64(PulseEngineStream::sampleRate) * PulseEngineStream::bufferMilliseconds / 1000);
    EXPECT_TRUE(stream->isRunning());
    const qint64 before = counted.rendered();
    EXPECT_TRUE(test::waitUntil([&] { return counted.rendered() > before + 22050; }));
}

namespace {

/// How the child test process below ends once its server takes connections.
enum class ChildEnding { aborts, isKilled };

constexpr const char* childFolderVariable = "WREN_SERVER_CHILD_FOLDER";
constexpr const char* childEndingVariable = "WREN_SERVER_CHILD_ENDING";

/// Whether process `pid` still runs (a zombie has ended) as the program `name`.
bool runs(qint64 pid, const QByteArray& name)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray fields = stat.readAll();
    // "pid (name) state ...": the name may hold spaces and parentheses, the state follows the last ')'.
    const qsizetype close = fields.lastIndexOf(')');
    if (close < 0 || close + 2 >= fields.size() || fields.at(close + 2) == 'Z')
        return false;
    QFile command(QStringLiteral("/proc/%1/cmdline").arg(pid));
    return command.open(QIODevice::ReadOnly) && command.readAll().contains(name);
}

class PrivateServerLifetimeTest : public ::testing::TestWithParam<ChildEnding>
{
};

} // namespace

// Run only as the child of the test below, which names the folder: starts a private server there, writes its
// process id beside it, then aborts or waits to be killed.
TEST(PrivateServerChild, DISABLED_StartsAServerAndEnds)
{
    const QString folder = qEnvironmentVariable(childFolderVariable);
    ASSERT_FALSE(folder.isEmpty()) << "run by PrivateServerLifetimeTest";
    const QString pulseaudio = QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));
    ASSERT_TRUE(QDir(folder).mkpath(QStringLiteral("server")));
    PrivateServer server(folder + QStringLiteral("/server"));
    ASSERT_TRUE(server.start(pulseaudio));
    QFile pid(folder + QStringLiteral("/server.pid"));
    ASSERT_TRUE(pid.open(QIODevice::WriteOnly));
    pid.write(QByteArray::number(server.processId()));
    pid.close();
    if (qEnvironmentVariable(childEndingVariable) == QStringLiteral("aborts")) {
        const rlimit noCore{0, 0}; // an abort on purpose leaves no core file
        ::setrlimit(RLIMIT_CORE, &noCore);
        std::abort();
    }
    for (;;)
        ::pause();
}

// A test process that aborts, or is killed, with its private server running leaves no server behind: a stray
// one would hold the test's output open, and CTest would wait for it for ever.
TEST_P(PrivateServerLifetimeTest, TheServerEndsWithATestProcessThatAbortsOrIsKilled)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pulseaudio")).isEmpty())
        GTEST_SKIP() << noServerReason("pulseaudio");
    const bool aborts = GetParam() == ChildEnding::aborts;
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(childFolderVariable), folder.path());
    environment.insert(QString::fromLatin1(childEndingVariable),
                       aborts ? QStringLiteral("aborts") : QStringLiteral("waits"));
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    test::endWithThisProcess(child);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=PrivateServerChild.DISABLED_StartsAServerAndEnds"),
                 QStringLiteral("--gtest_also_run_disabled_tests")});
    ASSERT_TRUE(child.waitForStarted());
    QByteArray output;
    const QString pidFile = folder.filePath(QStringLiteral("server.pid"));
    ASSERT_TRUE(test::waitUntil([&] {
        output += child.readAll();
        return QFileInfo(pidFile).size() > 0 || child.state() == QProcess::NotRunning;
    }));
    QFile written(pidFile);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly)) << output.toStdString();
    const qint64 server = written.readAll().toLongLong();
    ASSERT_GT(server, 0);
    if (!aborts)
        child.kill();
    ASSERT_TRUE(test::waitUntil([&] {
        output += child.readAll();
        return child.state() == QProcess::NotRunning;
    }));
    EXPECT_EQ(child.exitStatus(), QProcess::CrashExit) << output.toStdString();

    const bool ended = test::waitUntil([&] { return !runs(server, "pulseaudio"); });
    if (!ended)
        ::kill(pid_t(server), SIGKILL);
    EXPECT_TRUE(ended) << "the private server outlived its test process";
}

INSTANTIATE_TEST_SUITE_P(Endings, PrivateServerLifetimeTest,
                         ::testing::Values(ChildEnding::aborts, ChildEnding::isKilled),
                         [](const ::testing::TestParamInfo<ChildEnding>& info) {
                             return std::string(info.param == ChildEnding::aborts ? "Aborts" : "IsKilled");
                         });

/// A private server that keeps each program's volume and mute for its next stream, as a desktop's does, and this
/// program's connection to it, which reconnects only when the test moves the time on.
class HeldPlayerServerRestartTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pulseaudio = QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));
        if (m_pulseaudio.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("pacat")).isEmpty() ||
            QStandardPaths::findExecutable(QStringLiteral("pactl")).isEmpty())
            GTEST_SKIP() << "needs the pulseaudio, pacat and pactl programs (Debian: pulseaudio, pulseaudio-utils)";
        ASSERT_TRUE(m_folder.isValid());
        m_server.emplace(m_folder.path());
        ASSERT_TRUE(m_server->start(m_pulseaudio, true));
        m_clients.emplace(*m_server);
        auto link = std::make_unique<PulseContext>();
        pulse = link.get();
        outputs = std::make_unique<PulseOutputs>(std::move(link), m_scheduler);
        ASSERT_TRUE(test::waitUntil([&] { return outputs->isServerUp(); }));
    }

    /// Starts a music player (stored by its media role, as Rhythmbox is) and waits until it is heard, and at
    /// `percent` when one is given.
    void startMusicPlayer(std::unique_ptr<Player>& playing, std::optional<int> percent = std::nullopt)
    {
        playing = std::make_unique<Player>(QStringLiteral("Rhythmbox"), QStringLiteral("music"));
        playing->play();
        ASSERT_TRUE(test::waitUntil([&] { return mutedOf(playing->pid()) == false; }));
        if (!percent)
            return;
        ASSERT_TRUE(setVolumeOf(playing->pid(), *percent));
        ASSERT_TRUE(test::waitUntil([&] { return volumeOf(playing->pid()) == *percent; }));
    }

    /// The server dies while `player` is held, with what the hold left stored, and the hold and the player end
    /// before the server is back and found again.
    void killAndRestartDuringTheHold(std::unique_ptr<Player>& player)
    {
        m_server->kill();
        ASSERT_TRUE(test::waitUntil([&] { return !outputs->isServerUp(); }));
        pulse->releaseStreams(&owner);
        pulse->endHold(&owner);
        player.reset();
        ASSERT_TRUE(m_server->start(m_pulseaudio, true));
        m_scheduler.advance(1'000);
        ASSERT_TRUE(test::waitUntil([&] { return outputs->isServerUp(); }));
    }

    void freezeServer() { m_server->freeze(); }
    /// The server dies and is started again, with what it stored.
    void restartServer()
    {
        m_server->kill();
        ASSERT_TRUE(m_server->start(m_pulseaudio, true));
    }

private:
    QString m_pulseaudio;
    QTemporaryDir m_folder;
    std::optional<PrivateServer> m_server;
    std::optional<ServerAddress> m_clients;
    test::FakeScheduler m_scheduler;

protected:
    // After the server: the connection ends first.
    std::unique_ptr<PulseOutputs> outputs;
    PulseContext* pulse = nullptr;
    int owner = 0;
};

TEST_F(HeldPlayerServerRestartTest, AHoldCutShortByTheServerGoingAwayLeavesNoPlayerMutedOnTheServerThatComesBack)
{
    auto playing = std::make_unique<Player>();
    playing->play();
    ASSERT_TRUE(test::waitUntil([&] { return mutedOf(playing->pid()) == false; }));
    pulse->holdStreams(&owner, playing->pid());
    ASSERT_TRUE(test::waitUntil([&] { return mutedOf(playing->pid()) == true; }));
    ASSERT_NO_FATAL_FAILURE(killAndRestartDuringTheHold(playing));

    // The player's next stream, of a new process, is heard.
    Player again;
    again.play();
    ASSERT_TRUE(test::waitUntil([&] { return mutedOf(again.pid()).has_value(); }));
    EXPECT_TRUE(test::waitUntil([&] { return mutedOf(again.pid()) == false; }));

    // ... and so is one that starts after this program has gone.
    outputs.reset();
    Player afterQuit;
    afterQuit.play();
    ASSERT_TRUE(test::waitUntil([&] { return mutedOf(afterQuit.pid()).has_value(); }));
    EXPECT_EQ(mutedOf(afterQuit.pid()), false);
}

TEST_F(HeldPlayerServerRestartTest, WhatAHoldLeftTheServerKeepingForEveryMusicPlayerIsUndoneOnceItIsBack)
{
    // A music player's mute and volume are stored by its media role, not its name. The student's level is 45 %;
    // the session's start gives the held player the volume 0 its fade begins at, and the server dies with both.
    std::unique_ptr<Player> playing;
    ASSERT_NO_FATAL_FAILURE(startMusicPlayer(playing, 45));
    pulse->holdStreams(&owner, playing->pid());
    ASSERT_TRUE(setVolumeOf(playing->pid(), 0));
    ASSERT_TRUE(test::waitUntil([&] { return mutedOf(playing->pid()) == true && volumeOf(playing->pid()) == 0; }));
    ASSERT_NO_FATAL_FAILURE(killAndRestartDuringTheHold(playing));

    // Another music player, never held, is heard at the student's level once the server has been told; kept,
    // the mute and the volume 0 would stay.
    EXPECT_TRUE(test::waitUntil([&] {
        Player other(QStringLiteral("OtherMusicApp"), QStringLiteral("music"));
        other.play();
        return test::waitUntil([&] { return mutedOf(other.pid()).has_value(); }) &&
               mutedOf(other.pid()) == false && volumeOf(other.pid()) == 45;
    }));
}

/// The moments of a start at which the server dies: the start holds the player, gives it the volume 0, releases
/// it once it plays and fades it in.
enum class KillMoment { beforeTheMute, betweenMuteAndRelease, betweenReleaseAndFirstStep, duringTheFade };

class HeldPlayerKillMomentTest : public HeldPlayerServerRestartTest, public ::testing::WithParamInterface<KillMoment>
{
};

TEST_P(HeldPlayerKillMomentTest, LeavesTheMusicEntryAsItWasBeforeTheHoldAlsoAfterTheQuit)
{
    const KillMoment moment = GetParam();
    std::unique_ptr<Player> playing;
    ASSERT_NO_FATAL_FAILURE(startMusicPlayer(playing, 45));
    if (moment == KillMoment::beforeTheMute) {
        freezeServer(); // the hold's requests never reach it
        pulse->holdStreams(&owner, playing->pid());
    } else {
        pulse->holdStreams(&owner, playing->pid());
        ASSERT_TRUE(setVolumeOf(playing->pid(), 0));
        ASSERT_TRUE(test::waitUntil([&] { return mutedOf(playing->pid()) == true && volumeOf(playing->pid()) == 0; }));
        if (moment == KillMoment::betweenReleaseAndFirstStep) {
            // The release's unmute is sent but never carried out.
            freezeServer();
            pulse->releaseStreams(&owner);
        } else if (moment == KillMoment::duringTheFade) {
            pulse->releaseStreams(&owner);
            ASSERT_TRUE(test::waitUntil([&] { return mutedOf(playing->pid()) == false; }));
            ASSERT_TRUE(setVolumeOf(playing->pid(), 9));
            ASSERT_TRUE(test::waitUntil([&] { return volumeOf(playing->pid()) == 9; }));
        }
    }
    ASSERT_NO_FATAL_FAILURE(killAndRestartDuringTheHold(playing));

    // Another music player, never held, is heard at the student's level once the server has been told, and
    // after this program has quit.
    const auto heardAtTheStudentsLevel = [] {
        Player other(QStringLiteral("OtherMusicApp"), QStringLiteral("music"));
        other.play();
        return test::waitUntil([&] { return mutedOf(other.pid()).has_value(); }) &&
               mutedOf(other.pid()) == false && volumeOf(other.pid()) == 45;
    };
    EXPECT_TRUE(test::waitUntil(heardAtTheStudentsLevel));
    outputs.reset();
    EXPECT_TRUE(heardAtTheStudentsLevel());
}

INSTANTIATE_TEST_SUITE_P(Moments, HeldPlayerKillMomentTest,
                         ::testing::Values(KillMoment::beforeTheMute, KillMoment::betweenMuteAndRelease,
                                           KillMoment::betweenReleaseAndFirstStep, KillMoment::duringTheFade));

namespace {

// The quit while the player hangs: its stream stays muted after the app has gone, and the helper lets it out once
// the player has paused, with what the server stored for the music role put back as the student had it just
// before this session, though a session before it had another level.
TEST_F(HeldPlayerServerRestartTest, AfterAQuitThePlayerStaysMutedUntilTheHelperLetsItOutWithThisSessionsStoredLevel)
{
    std::unique_ptr<Player> playing;
    ASSERT_NO_FATAL_FAILURE(startMusicPlayer(playing));
    // A first session at the student's 100 %.
    pulse->renewStoredLevels();
    pulse->holdStreams(&owner, playing->pid());
    ASSERT_TRUE(test::waitUntil([&] { return mutedOf(playing->pid()) == true; }));
    pulse->releaseStreams(&owner);
    pulse->endHold(&owner);
    ASSERT_TRUE(test::waitUntil([&] { return mutedOf(playing->pid()) == false; }));
    // Between the sessions the student turns music down to 80 %.
    ASSERT_TRUE(setVolumeOf(playing->pid(), 80));
    ASSERT_TRUE(test::waitUntil([&] { return volumeOf(playing->pid()) == 80; }));
    // The next session holds it, gives it the volume 0 its fade begins at, and the app quits while it hangs.
    int second = 0;
    pulse->renewStoredLevels();
    pulse->holdStreams(&second, playing->pid());
    ASSERT_TRUE(setVolumeOf(playing->pid(), 0));
    ASSERT_TRUE(test::waitUntil([&] { return mutedOf(playing->pid()) == true && volumeOf(playing->pid()) == 0; }));
    const std::optional<QList<StoredStreamLevel>> stored = pulse->storedBeforeHolds();
    ASSERT_TRUE(stored);
    pulse->keepMutedAtQuit(playing->pid());
    pulse->releaseStreams(&second);
    pulse->endHold(&second);
    outputs.reset();
    ASSERT_EQ(mutedOf(playing->pid()), true);

    PulseQuitStreamGuard guard({});
    ASSERT_TRUE(guard.hold(playing->pid()));
    EXPECT_EQ(mutedOf(playing->pid()), true);
    ASSERT_TRUE(setVolumeOf(playing->pid(), 60)); // the player, paused, gets the session's level back
    guard.release();
    guard.putBack(*stored);
    EXPECT_EQ(mutedOf(playing->pid()), false);
    // Another music player's stream, after the app and the helper, is heard at the student's 80 %.
    Player other(QStringLiteral("OtherMusicApp"), QStringLiteral("music"));
    other.play();
    ASSERT_TRUE(test::waitUntil([&] { return mutedOf(other.pid()).has_value(); }));
    EXPECT_EQ(mutedOf(other.pid()), false);
    EXPECT_EQ(volumeOf(other.pid()), 80);
}

TEST_F(HeldPlayerServerRestartTest, ALetOutStreamRaisedAboveItsCeilingComesBackEachTime)
{
    std::unique_ptr<Player> playing;
    ASSERT_NO_FATAL_FAILURE(startMusicPlayer(playing));
    pulse->holdStreams(&owner, playing->pid());
    ASSERT_TRUE(test::waitUntil([&] { return mutedOf(playing->pid()) == true; }));
    // Louder than the session when let out: brought down before it is heard.
    pulse->letOutStreams(&owner, 0.6);
    ASSERT_TRUE(test::waitUntil([&] { return mutedOf(playing->pid()) == false; }));
    EXPECT_EQ(volumeOf(playing->pid()), 60);
    for (const int raised : {100, 90}) {
        ASSERT_TRUE(setVolumeOf(playing->pid(), raised));
        EXPECT_TRUE(test::waitUntil([&] { return volumeOf(playing->pid()) == 60; })) << raised;
    }
    // Quieter is the player's own business; a new ceiling moves it.
    ASSERT_TRUE(setVolumeOf(playing->pid(), 30));
    pulse->letOutStreams(&owner, 0.2);
    EXPECT_TRUE(test::waitUntil([&] { return volumeOf(playing->pid()) == 20; }));
    pulse->releaseStreams(&owner);
    ASSERT_TRUE(setVolumeOf(playing->pid(), 100));
    ASSERT_TRUE(test::waitUntil([&] { return volumeOf(playing->pid()) == 100; }));

    // A slow player opens its stream only after it was let out: the server's stored 100 % for music is brought
    // down to the session's level as it comes.
    Player slow(QStringLiteral("Rhythmbox"), QStringLiteral("music"));
    int late = 0;
    pulse->holdStreams(&late, slow.pid());
    pulse->letOutStreams(&late, 0.5);
    slow.play();
    ASSERT_TRUE(test::waitUntil([&] { return mutedOf(slow.pid()).has_value(); }));
    EXPECT_TRUE(test::waitUntil([&] { return volumeOf(slow.pid()) == 50; }));
    EXPECT_EQ(mutedOf(slow.pid()), false);
    pulse->endHold(&late);
}

TEST_F(HeldPlayerServerRestartTest, AStreamGuardedWithoutAHoldIsNeverMutedAndComesBackUnderItsCeilingEachTime)
{
    // A player that plays on from a pause: nothing muted, but kept under the session's level from now on.
    std::unique_ptr<Player> playing;
    ASSERT_NO_FATAL_FAILURE(startMusicPlayer(playing, 40));
    pulse->guardStreams(&owner, playing->pid(), 0.5);
    for (const int raised : {100, 70}) {
        ASSERT_TRUE(setVolumeOf(playing->pid(), raised));
        EXPECT_TRUE(test::waitUntil([&] { return volumeOf(playing->pid()) == 50; })) << raised;
        EXPECT_EQ(mutedOf(playing->pid()), false);
    }
    pulse->letOutStreams(&owner, 0.3); // a level change moves it
    EXPECT_TRUE(test::waitUntil([&] { return volumeOf(playing->pid()) == 30; }));
    pulse->endHold(&owner);
    ASSERT_TRUE(setVolumeOf(playing->pid(), 90));
    EXPECT_TRUE(test::waitUntil([&] { return volumeOf(playing->pid()) == 90; }));
    EXPECT_EQ(mutedOf(playing->pid()), false);
}

TEST_F(HeldPlayerServerRestartTest, AResumeThatStartsThePlaylistAgainKeepsWhatTheStudentHadBeforeTheSession)
{
    std::unique_ptr<Player> playing;
    ASSERT_NO_FATAL_FAILURE(startMusicPlayer(playing, 80)); // the student's level
    const auto storedMusic = [&] {
        const std::optional<QList<StoredStreamLevel>> stored = pulse->storedBeforeHolds();
        if (stored) {
            for (const StoredStreamLevel& entry : *stored) {
                if (entry.name == QLatin1StringView("sink-input-by-media-role:music") && !entry.volumes.isEmpty())
                    return int(std::lround(entry.volumes.first() * 100.0 / 65536));
            }
        }
        return -1;
    };
    // The session's start, let out at its level, then its pause: the start's hold ends with it.
    pulse->renewStoredLevels();
    pulse->holdStreams(&owner, playing->pid());
    ASSERT_TRUE(test::waitUntil([&] { return mutedOf(playing->pid()) == true; }));
    EXPECT_EQ(storedMusic(), 80);
    pulse->letOutStreams(&owner, 0.6);
    ASSERT_TRUE(test::waitUntil([&] { return mutedOf(playing->pid()) == false && volumeOf(playing->pid()) == 60; }));
    pulse->endHold(&owner);
    // The resume finds the player started anew and holds it again: the server stores the session's 60 % by now.
    int resume = 0;
    for (int hold = 0; hold < 3; ++hold) {
        pulse->holdStreams(&resume, playing->pid());
        ASSERT_TRUE(test::waitUntil([&] { return mutedOf(playing->pid()) == true; }));
        EXPECT_EQ(storedMusic(), 80) << hold;
        pulse->endHold(&resume);
        ASSERT_TRUE(test::waitUntil([&] { return mutedOf(playing->pid()) == false; }));
    }
}

// The helper's connection goes with a server that dies while it holds the player: it puts the levels back on the
// server that comes back, where the hold's mute is still stored for every music player.
TEST_F(HeldPlayerServerRestartTest, TheQuitsHelperPutsTheStoredLevelsBackOnAServerThatCameBack)
{
    std::unique_ptr<Player> playing;
    ASSERT_NO_FATAL_FAILURE(startMusicPlayer(playing, 80));
    pulse->renewStoredLevels();
    pulse->holdStreams(&owner, playing->pid());
    ASSERT_TRUE(test::waitUntil([&] { return mutedOf(playing->pid()) == true; }));
    const std::optional<QList<StoredStreamLevel>> stored = pulse->storedBeforeHolds();
    ASSERT_TRUE(stored);
    pulse->keepMutedAtQuit(playing->pid());
    pulse->endHold(&owner);
    outputs.reset();

    PulseQuitStreamGuard guard({});
    ASSERT_TRUE(guard.hold(playing->pid()));
    ASSERT_NO_FATAL_FAILURE(restartServer());
    playing.reset();
    guard.keepHolding();
    guard.release();
    guard.putBack(*stored);
    Player other(QStringLiteral("OtherMusicApp"), QStringLiteral("music"));
    other.play();
    ASSERT_TRUE(test::waitUntil([&] { return mutedOf(other.pid()).has_value(); }));
    EXPECT_EQ(mutedOf(other.pid()), false);
    EXPECT_EQ(volumeOf(other.pid()), 80);
}

} // namespace

#include "support/SilentWav.h"
#include "support/WrenTest.h"

#include "Audio/ClipSink.h"
#include "Audio/PulseClipPlayer.h"

#include <QtEndian>

#include <numeric>

using namespace wren;

namespace {

QByteArray clipWavWithU16(QByteArray bytes, int offset, quint16 value)
{
    qToLittleEndian<quint16>(value, bytes.data() + offset);
    return bytes;
}

QByteArray clipWavWithU32(QByteArray bytes, int offset, quint32 value)
{
    qToLittleEndian<quint32>(value, bytes.data() + offset);
    return bytes;
}

/// A WAV whose samples are 1, 2, 3, ... `count`, so order and loss show in what the stream gets.
QByteArray rampWav(int count, int step = 1)
{
    QByteArray bytes = test::silentWav(count);
    for (int i = 0; i < count; ++i)
        qToLittleEndian<qint16>(qint16((i + 1) * step), bytes.data() + 44 + 2 * i);
    return bytes;
}

/// A stream that records every sample written to it. It offers `room` bytes per feed, takes at most `takes`
/// bytes of a write when set, and starts to play once `running` is set.
struct FakeClipStream
{
    std::vector<qint16> written;
    qint64 room = 200;
    std::optional<qint64> takes;
    bool running = false;
    int failedSink = 0; // the sink, counted from 1 in order of opening, that has broken
    int opened = 0;
    int closed = 0;
};

class FakeClipSink final : public ClipSink
{
public:
    explicit FakeClipSink(FakeClipStream& stream) : m_stream(stream), m_number(++m_stream.opened) {}
    ~FakeClipSink() override { ++m_stream.closed; }

    qint64 bytesFree() const override { return m_stream.room; }
    qint64 write(const char* data, qint64 size) override
    {
        const qint64 taken = std::min(size, m_stream.takes.value_or(size));
        for (qint64 i = 0; i + 1 < taken; i += 2)
            m_stream.written.push_back(qFromLittleEndian<qint16>(data + i));
        return taken;
    }
    bool isRunning() const override { return m_stream.running; }
    bool hasFailed() const override { return m_stream.failedSink == m_number; }

private:
    FakeClipStream& m_stream;
    int m_number;
};

class FakeClipSinkFactory final : public ClipSinkFactory
{
public:
    explicit FakeClipSinkFactory(FakeClipStream& stream) : m_stream(stream) {}

    QByteArray outputId = "speakers";
    bool refuses = false;

    QByteArray defaultOutputId() override { return outputId; }
    std::unique_ptr<ClipSink> open() override
    {
        return refuses ? nullptr : std::make_unique<FakeClipSink>(m_stream);
    }

private:
    FakeClipStream& m_stream;
};

class ClipStreamTest : public testing::Test
{
protected:
    ClipStreamTest()
    {
        auto factory = std::make_unique<FakeClipSinkFactory>(stream);
        sinks = factory.get();
        player = std::make_unique<PulseClipPlayer>(std::move(factory), PulseClipPlayer::Feeding::byCaller);
    }

    void feed(int times)
    {
        for (int i = 0; i < times; ++i)
            player->feed();
    }

    /// The written samples with the silence before and after the sound cut away.
    std::vector<qint16> sound() const
    {
        const auto first = std::find_if(stream.written.begin(), stream.written.end(), [](qint16 s) { return s; });
        const auto last = std::find_if(stream.written.rbegin(), stream.written.rend(), [](qint16 s) { return s; });
        return first == stream.written.end() ? std::vector<qint16>() : std::vector<qint16>(first, last.base());
    }

    FakeClipStream stream;
    FakeClipSinkFactory* sinks = nullptr;
    std::unique_ptr<PulseClipPlayer> player;
};

std::vector<qint16> ramp(int count, int step = 1)
{
    std::vector<qint16> samples(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        samples[size_t(i)] = qint16((i + 1) * step);
    return samples;
}

} // namespace

TEST(PulseClipPlayerTest, AcceptsOnlyTheOneFormatWithConsistentSizes)
{
    EXPECT_TRUE(PulseClipPlayer::acceptsWav(test::silentWav(100)));
    EXPECT_TRUE(PulseClipPlayer::acceptsWav(test::silentWav(0)));

    const std::vector<std::pair<const char*, QByteArray>> refused = {
        {"empty", QByteArray()},
        {"header cut short", test::silentWav(10).first(43)},
        {"data cut short", test::silentWav(10).chopped(2)},
        {"trailing bytes", test::silentWav(10) + QByteArray(2, '\0')},
        {"not RIFF", test::silentWav(10).replace(0, 4, "RIFX")},
        {"not WAVE", test::silentWav(10).replace(8, 4, "AVI ")},
        {"no data chunk", test::silentWav(10).replace(36, 4, "LIST")},
        {"RIFF size off", clipWavWithU32(test::silentWav(10), 4, 57)},
        {"data size huge", clipWavWithU32(test::silentWav(10), 40, 0xFFFFFFFFu)},
        {"odd data size", clipWavWithU32(clipWavWithU32(test::silentWav(10), 40, 19), 4, 55)},
        {"float format", clipWavWithU16(test::silentWav(10), 20, 3)},
        {"stereo", clipWavWithU16(test::silentWav(10), 22, 2)},
        {"48 kHz", clipWavWithU32(test::silentWav(10), 24, 48000)},
        {"byte rate off", clipWavWithU32(test::silentWav(10), 28, 44100)},
        {"8 bit", clipWavWithU16(test::silentWav(10), 34, 8)},
    };
    for (const auto& [name, bytes] : refused)
        EXPECT_FALSE(PulseClipPlayer::acceptsWav(bytes)) << name;
}

TEST_F(ClipStreamTest, RefusedDataPlaysNothing)
{
    EXPECT_EQ(player->play(test::silentWav(100).chopped(7), 1.0), nullptr);
    EXPECT_EQ(player->play(QByteArray("RIFF"), 0.6), nullptr);
    EXPECT_EQ(stream.opened, 0);
}

TEST_F(ClipStreamTest, EverySampleReachesTheStreamInOrderOnceItRuns)
{
    const auto clip = player->play(rampWav(1000), 1.0);
    ASSERT_NE(clip, nullptr);
    feed(3);
    // The server drops what it gets before it plays: only silence so far.
    EXPECT_EQ(sound(), std::vector<qint16>());
    EXPECT_EQ(stream.written.size(), size_t(4 * 100));

    stream.running = true;
    feed(20);
    EXPECT_EQ(sound(), ramp(1000));
    EXPECT_EQ(stream.written.size(), size_t(24 * 100)); // silence keeps the stream running
}

TEST_F(ClipStreamTest, AStreamThatTakesLessGoesOnFromTheFirstSampleItDidNotTake)
{
    stream.running = true;
    stream.takes = 66; // 33 of the 100 samples offered each time
    const auto clip = player->play(rampWav(500), 1.0);
    feed(30);
    EXPECT_EQ(sound(), ramp(500));
}

TEST_F(ClipStreamTest, ClipsMixAtTheirVolumesAndADestroyedClipStopsAtOnce)
{
    stream.running = true;
    stream.room = 20; // 10 samples a feed
    auto loud = player->play(rampWav(40, 100), 1.0);
    EXPECT_EQ(stream.written, (std::vector<qint16>{100, 200, 300, 400, 500, 600, 700, 800, 900, 1000}));
    stream.written.clear();
    auto soft = player->play(rampWav(40, 100), 0.5);
    // 1100 to 2000 at full volume plus 50 to 500 at half.
    std::vector<qint16> expected;
    for (int i = 0; i < 10; ++i)
        expected.push_back(qint16(100 * (11 + i) + 50 * (1 + i)));
    EXPECT_EQ(stream.written, expected);

    stream.written.clear();
    loud.reset();
    feed(1);
    expected.clear();
    for (int i = 0; i < 10; ++i)
        expected.push_back(qint16(50 * (11 + i)));
    EXPECT_EQ(stream.written, expected);
}

TEST_F(ClipStreamTest, TheStreamStaysOpenBetweenClipsAndClosesOnceTheyHaveDrained)
{
    // Half a second a feed (`play()` feeds once itself); the stream closes after a second and a half of silence.
    static_assert(PulseClipPlayer::idleCloseFrames == 66150);
    stream.running = true;
    stream.room = 44100;
    auto first = player->play(rampWav(100), 1.0);
    feed(1);
    auto second = player->play(rampWav(100), 1.0);
    EXPECT_EQ(stream.opened, 1);
    feed(1);
    EXPECT_TRUE(player->isStreamOpen());
    feed(1);
    EXPECT_FALSE(player->isStreamOpen());
    EXPECT_EQ(stream.closed, 1);

    auto third = player->play(rampWav(100), 1.0);
    EXPECT_EQ(stream.opened, 2);
}

TEST_F(ClipStreamTest, ANewDefaultOutputOrABrokenStreamGetsAFreshStream)
{
    stream.running = true;
    auto first = player->play(rampWav(100), 1.0);
    sinks->outputId = "headphones";
    auto second = player->play(rampWav(100), 1.0);
    EXPECT_EQ(stream.opened, 2);
    EXPECT_EQ(stream.closed, 1);

    stream.failedSink = 2;
    feed(1);
    EXPECT_FALSE(player->isStreamOpen());
    auto third = player->play(rampWav(1000, 2), 1.0); // a tenth of it written
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(stream.opened, 3);

    // A stream that broke since its last feed (the server went away and came back) is not the next clip's: the
    // clip goes whole into a fresh one, and the clip cut off with the old stream stays cut off.
    stream.failedSink = 3;
    stream.written.clear();
    auto fourth = player->play(rampWav(100), 1.0);
    ASSERT_NE(fourth, nullptr);
    EXPECT_EQ(stream.opened, 4);
    std::vector<qint16> ramp(100);
    std::iota(ramp.begin(), ramp.end(), qint16(1));
    EXPECT_EQ(stream.written, ramp);
}

TEST_F(ClipStreamTest, NoOutputOrARefusedStreamPlaysNothing)
{
    sinks->outputId.clear();
    EXPECT_EQ(player->play(rampWav(100), 1.0), nullptr);
    sinks->outputId = "speakers";
    sinks->refuses = true;
    EXPECT_EQ(player->play(rampWav(100), 1.0), nullptr);
    EXPECT_EQ(stream.opened, 0);
}

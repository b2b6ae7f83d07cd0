#include "support/WrenTest.h"

#include "QtAudio/QtAudioClipPlayer.h"

#include <QtEndian>

#include <cstring>

using namespace wren;

namespace {

/// A well-formed 16-bit mono 44100 Hz WAV of `count` silent samples.
QByteArray silentClipWav(int count)
{
    QByteArray bytes(44 + 2 * count, '\0');
    char* p = bytes.data();
    std::memcpy(p, "RIFF", 4);
    qToLittleEndian<quint32>(36 + 2 * count, p + 4);
    std::memcpy(p + 8, "WAVEfmt ", 8);
    qToLittleEndian<quint32>(16, p + 16);
    qToLittleEndian<quint16>(1, p + 20);
    qToLittleEndian<quint16>(1, p + 22);
    qToLittleEndian<quint32>(44100, p + 24);
    qToLittleEndian<quint32>(88200, p + 28);
    qToLittleEndian<quint16>(2, p + 32);
    qToLittleEndian<quint16>(16, p + 34);
    std::memcpy(p + 36, "data", 4);
    qToLittleEndian<quint32>(2 * count, p + 40);
    return bytes;
}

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

} // namespace

TEST(QtAudioClipPlayerTest, AcceptsOnlyTheOneFormatWithConsistentSizes)
{
    EXPECT_TRUE(QtAudioClipPlayer::acceptsWav(silentClipWav(100)));
    EXPECT_TRUE(QtAudioClipPlayer::acceptsWav(silentClipWav(0)));

    const std::vector<std::pair<const char*, QByteArray>> refused = {
        {"empty", QByteArray()},
        {"header cut short", silentClipWav(10).first(43)},
        {"data cut short", silentClipWav(10).chopped(2)},
        {"trailing bytes", silentClipWav(10) + QByteArray(2, '\0')},
        {"not RIFF", silentClipWav(10).replace(0, 4, "RIFX")},
        {"not WAVE", silentClipWav(10).replace(8, 4, "AVI ")},
        {"no data chunk", silentClipWav(10).replace(36, 4, "LIST")},
        {"RIFF size off", clipWavWithU32(silentClipWav(10), 4, 57)},
        {"data size huge", clipWavWithU32(silentClipWav(10), 40, 0xFFFFFFFFu)},
        {"odd data size", clipWavWithU32(clipWavWithU32(silentClipWav(10), 40, 19), 4, 55)},
        {"float format", clipWavWithU16(silentClipWav(10), 20, 3)},
        {"stereo", clipWavWithU16(silentClipWav(10), 22, 2)},
        {"48 kHz", clipWavWithU32(silentClipWav(10), 24, 48000)},
        {"byte rate off", clipWavWithU32(silentClipWav(10), 28, 44100)},
        {"8 bit", clipWavWithU16(silentClipWav(10), 34, 8)},
    };
    for (const auto& [name, bytes] : refused)
        EXPECT_FALSE(QtAudioClipPlayer::acceptsWav(bytes)) << name;
}

TEST(QtAudioClipPlayerTest, RefusedDataPlaysNothing)
{
    QtAudioClipPlayer player;
    EXPECT_EQ(player.play(silentClipWav(100).chopped(7), 1.0), nullptr);
    EXPECT_EQ(player.play(QByteArray("RIFF"), 0.6), nullptr);
}

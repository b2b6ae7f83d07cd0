/*
 * Checks which WAV bytes the clip player accepts and that play returns null for refused ones. The
 * refused clips are mostly made by spoiling one detail of a silent clip, with small helpers that
 * overwrite header fields in place.
 */
#include "support/SilentWav.h"
#include "support/WrenTest.h"

#include "QtAudio/QtAudioClipPlayer.h"

#include <QtEndian>

using namespace wren;

namespace {

// The bytes come in by value, so the caller's array stays as it was. The offset is not checked:
// the whole field must lie inside the array.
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
    EXPECT_TRUE(QtAudioClipPlayer::acceptsWav(test::silentWav(100)));
    // A clip with no samples is still well formed.
    EXPECT_TRUE(QtAudioClipPlayer::acceptsWav(test::silentWav(0)));

    // The text replacements are four bytes for four, so the length stays right and the tag alone
    // is wrong. The odd data size row also sets the RIFF size, 36 + 19 = 55, so that the two
    // header sizes agree with each other.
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
        EXPECT_FALSE(QtAudioClipPlayer::acceptsWav(bytes)) << name;
}

TEST(QtAudioClipPlayerTest, RefusedDataPlaysNothing)
{
    QtAudioClipPlayer player;
    EXPECT_EQ(player.play(test::silentWav(100).chopped(7), 1.0), nullptr);
    EXPECT_EQ(player.play(QByteArray("RIFF"), 0.6), nullptr);
}

/*
 * Presses the preview buttons against a fake clip player and a fake scheduler, so a countdown of
 * several seconds runs at once. The tests follow one path: start a preview, advance the scheduler
 * by hand, then count the recorded plays and compare their WAV bytes with freshly synthesised
 * ones. The beep checks rely on the first beep sounding at the press itself and the other five
 * following at one-second steps.
 */
#include "support/WrenTest.h"

#include "Features/Focus/Feedback/CountdownBeep.h"
#include "Features/Focus/Feedback/DeathSound.h"
#include "Features/Focus/Feedback/SessionFeedback.h"
#include "Features/Focus/Feedback/SoundPreview.h"
#include "Features/Focus/Feedback/WavFile.h"
#include "WrenCore/UserDefaults.h"
#include "support/FakeAudioClipPlayer.h"
#include "support/FakeNotificationCenter.h"

using namespace wren;
using wren::test::FakeAudioClipPlayer;
using wren::test::FakeScheduler;

namespace {

QByteArray soundPreviewTestBeepWav(CountdownBeep::Style style, int index)
{
    return WavFile::data(CountdownBeep::samples(style, index));
}

class SoundPreviewTest : public ::testing::Test
{
protected:
    FakeAudioClipPlayer player;
    FakeScheduler scheduler;
    // Declared after the two fakes it is built from, because members are constructed in
    // declaration order and destroyed in reverse.
    SoundPreview preview{player, scheduler};
};

} // namespace

TEST_F(SoundPreviewTest, SixBeepsOneSecondApartWithRisingIndexes)
{
    preview.playBeeps(CountdownBeep::Style::softTick);
    // The sixth beep is due after 5 s, so 7 s leaves room for a stray seventh one to show up in
    // the count.
    for (int second = 1; second <= 7; ++second)
        scheduler.advance(1000);
    ASSERT_EQ(player.plays().size(), 6u);
    for (int index = 0; index < 6; ++index) {
        SCOPED_TRACE(index);
        EXPECT_EQ(player.plays()[size_t(index)].wav, soundPreviewTestBeepWav(CountdownBeep::Style::softTick, index));
        EXPECT_EQ(player.plays()[size_t(index)].volume, 0.6);
    }
    // Six plays but one still playing: each new beep replaces the one before it.
    EXPECT_EQ(player.playingCount(), 1);
    EXPECT_EQ(scheduler.pendingCount(), 0);
}

TEST_F(SoundPreviewTest, BeepsAreSpacedByOneSecond)
{
    preview.playBeeps(CountdownBeep::Style::sine660);
    EXPECT_EQ(player.plays().size(), 1u);
    // Stopping 1 ms short of the second pins the spacing from both sides.
    scheduler.advance(999);
    EXPECT_EQ(player.plays().size(), 1u);
    scheduler.advance(1);
    EXPECT_EQ(player.plays().size(), 2u);
}

TEST_F(SoundPreviewTest, ASecondPressRestartsAtIndexZero)
{
    preview.playBeeps(CountdownBeep::Style::softTick);
    scheduler.advance(1000); // first run: indexes 0 and 1
    preview.playBeeps(CountdownBeep::Style::softTick);
    for (int second = 1; second <= 7; ++second)
        scheduler.advance(1000);
    // Two plays from the interrupted run plus six from the new one. A timer surviving from the
    // first run would push this above 8.
    ASSERT_EQ(player.plays().size(), 8u);
    EXPECT_EQ(player.plays()[1].wav, soundPreviewTestBeepWav(CountdownBeep::Style::softTick, 1));
    for (int index = 0; index < 6; ++index)
        EXPECT_EQ(player.plays()[size_t(index) + 2].wav, soundPreviewTestBeepWav(CountdownBeep::Style::softTick, index)) << index;
}

TEST_F(SoundPreviewTest, HearItDuringTheBeepsReplacesThem)
{
    preview.playBeeps(CountdownBeep::Style::chime);
    scheduler.advance(1000);
    preview.playDeath(DeathSound::Style::falling);
    // Longer than the four remaining beeps would need, so any that were not cancelled would be
    // counted.
    scheduler.advance(10000);
    ASSERT_EQ(player.plays().size(), 3u);
    EXPECT_EQ(player.plays()[2].wav, WavFile::data(DeathSound::samples(DeathSound::Style::falling)));
    EXPECT_EQ(player.plays()[2].volume, 0.9);
    EXPECT_FALSE(player.plays()[1].playing());
    EXPECT_TRUE(player.plays()[2].playing());
}

TEST_F(SoundPreviewTest, PlaysWithSessionSoundsSwitchedOff)
{
    UserDefaults defaults;
    test::FakeNotificationCenter center;
    SessionFeedback feedback(defaults, player, center);
    defaults.set(SessionFeedback::soundsEnabledKey, false);
    defaults.set(SessionFeedback::countdownBeepEnabledKey, false);

    preview.playBeeps(CountdownBeep::Style::twoTone);
    preview.playDeath(DeathSound::Style::thud);
    EXPECT_EQ(player.plays().size(), 2u);
}

TEST_F(SoundPreviewTest, ARefusedBeepDoesNotStopTheRun)
{
    player.setRefusing(true);
    preview.playBeeps(CountdownBeep::Style::buzzy);
    scheduler.advance(1000);
    player.setRefusing(false);
    for (int second = 1; second <= 5; ++second)
        scheduler.advance(1000);
    // Refused beeps are recorded too: two refused at 0 s and 1 s, then four accepted at 2 s to 5
    // s.
    ASSERT_EQ(player.plays().size(), 6u);
    EXPECT_TRUE(player.plays().back().playing());
}

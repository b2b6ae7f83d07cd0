/*
 * Checks the parts that generated music is made of: single voices, the choice of a voice for a new
 * note, the reverb and the drums. Sound is computed one sample at a time at 44.1 kHz and compared
 * with expected levels, times and decay factors. Voices, reverb and drums carry state from one
 * sample to the next, so the order of calls within a test matters.
 */
#include "support/WrenTest.h"

#include "Features/Focus/Sound/DrumVoices.h"
#include "Features/Focus/Sound/MiniReverb.h"
#include "Features/Focus/Sound/MusicGenerator.h"
#include "Features/Focus/Sound/SynthVoice.h"

#include <cmath>
#include <memory>
#include <numbers>

namespace wren {
namespace {

constexpr double synthVoiceTestRate = 44100.0;
constexpr double dt = 1.0 / synthVoiceTestRate;

/// The loudest sample of `voice` between `from` and `to` seconds of its life.
double peakBetween(SynthVoice& voice, double from, double to)
{
    double peak = 0.0;
    while (voice.age < to) {
        // Taken before next(), which moves the age on. The voice isn't rewound, so a second window
        // on the same voice has to lie after the first.
        const bool counts = voice.age >= from;
        const double sample = voice.next(dt, 1.0);
        if (counts)
            peak = std::max(peak, std::abs(sample));
        if (!voice.active)
            break;
    }
    return peak;
}

TEST(SynthVoiceTest, StringsSwellHoldAndRelease)
{
    // At 2 kHz the detuned oscillator beats 8 times a second, so windows of one beat (0.125 s) see the
    // envelope rather than the beating.
    SynthVoice voice;
    // A 3 s swell, a hold until 8 s and a 4 s release, so the voice ends at 12 s. The window for
    // half level is centred on 10 s, halfway through the release.
    voice.start(Timbre::strings, 2000.0, 0.5, dt, 3.0, 8.0, 4.0);
    const double rising = peakBetween(voice, 1.0, 1.125);
    const double full = peakBetween(voice, 3.0, 3.125);
    const double stillFull = peakBetween(voice, 7.8, 7.925);
    const double half = peakBetween(voice, 9.9375, 10.0625); // 2 s of the 4 s release
    EXPECT_LT(rising, 0.5 * full);
    EXPECT_NEAR(stillFull / full, 1.0, 0.03);
    EXPECT_NEAR(half / full, 0.5, 0.04);
    peakBetween(voice, 10.0625, 11.99);
    EXPECT_TRUE(voice.active);
    peakBetween(voice, 11.99, 12.01);
    EXPECT_FALSE(voice.active);
    EXPECT_EQ(voice.next(dt, 1.0), 0.0);
}

TEST(SynthVoiceTest, QuietVoiceLivesFiftyMillisecondsThenStops)
{
    SynthVoice voice;
    voice.start(Timbre::piano, 440.0, 1e-6, dt, 0, 0, 0);
    peakBetween(voice, 0.0, 0.05);
    EXPECT_TRUE(voice.active);
    peakBetween(voice, 0.05, 0.06);
    EXPECT_FALSE(voice.active);
}

TEST(SynthVoiceTest, PianoDecayFollowsPitch)
{
    SynthVoice a4;
    a4.start(Timbre::piano, 440.0, 1.0, dt, 0, 0, 0);
    // The decay rate grows with pitch: 440 / 700 + 0.7 is about 1.33 per second and 880 gives
    // about 1.96, so the higher note has the smaller factor per sample. The bell at 880 Hz expects
    // 2.2 instead.
    EXPECT_DOUBLE_EQ(a4.lowDecay, std::exp(-(440.0 / 700.0 + 0.7) * dt));
    SynthVoice a5;
    a5.start(Timbre::piano, 880.0, 1.0, dt, 0, 0, 0);
    EXPECT_LT(a5.lowDecay, a4.lowDecay);
    SynthVoice bell;
    bell.start(Timbre::bell, 880.0, 1.0, dt, 0, 0, 0);
    EXPECT_DOUBLE_EQ(bell.lowDecay, std::exp(-2.2 * dt));
}

TEST(SynthVoiceTest, TremoloMovesOnlyRhodes)
{
    for (Timbre timbre : {Timbre::rhodes, Timbre::piano, Timbre::bell}) {
        SynthVoice slow;
        slow.start(timbre, 330.0, 0.5, dt, 0, 0, 0);
        // Copied after start(), so both voices hold the same state and differ only in the tremolo
        // factor given to next().
        SynthVoice fast = slow;
        double low = 0.0;
        double high = 0.0;
        for (int i = 0; i < 200; ++i) {
            low += std::abs(slow.next(dt, 0.9));
            high += std::abs(fast.next(dt, 1.1));
        }
        if (timbre == Timbre::rhodes)
            EXPECT_NEAR(high / low, 1.1 / 0.9, 1e-9);
        else
            EXPECT_EQ(high, low);
    }
}

TEST(SynthVoiceTest, FastSineStaysCloseToTheSine)
{
    for (double x = -1.5 * std::numbers::pi; x < 3.0 * std::numbers::pi; x += 0.01)
        ASSERT_NEAR(SynthVoice::fastSin(x), std::sin(x), 1e-5) << x;
}

TEST(SynthVoicePoolTest, NewNoteTakesFirstFreeVoiceElseTheOldest)
{
    std::array<SynthVoice, MusicGenerator::voiceCount> voices{};
    EXPECT_EQ(MusicGenerator::voiceFor(voices), 0);
    for (int i = 0; i < MusicGenerator::voiceCount; ++i) {
        voices[std::size_t(i)].active = true;
        voices[std::size_t(i)].age = 1.0;
    }
    EXPECT_EQ(MusicGenerator::voiceFor(voices), 0); // ties go to the lowest index
    voices[7].age = 2.5;
    voices[15].age = 2.5;
    EXPECT_EQ(MusicGenerator::voiceFor(voices), 7);
    voices[20].active = false;
    EXPECT_EQ(MusicGenerator::voiceFor(voices), 20);
}

TEST(SynthVoicePoolTest, TwentyFifthNoteTakesOverAVoice)
{
    auto music = std::make_unique<MusicGenerator>(MusicStyle::piano, synthVoiceTestRate, 1);
    for (int i = 0; i < MusicGenerator::voiceCount; ++i)
        music->play(Timbre::bass, 40, 0.5);
    for (const SynthVoice& voice : music->voices())
        ASSERT_TRUE(voice.active);
    // Nothing was rendered since the first note, so the voices tie on age and index 0 is taken.
    music->play(Timbre::bell, 80, 0.5);
    EXPECT_EQ(music->voices()[0].timbre, Timbre::bell);
    EXPECT_EQ(music->voices()[1].timbre, Timbre::bass);
}

TEST(MiniReverbTest, LineLengthsFollowTheRate)
{
    EXPECT_EQ(MiniReverb(44100, 0.82, 0.4).size(), 5934);
    const MiniReverb half(22050, 0.82, 0.4);
    // Half of 5934 is 2967, but each line is cut to whole samples by itself: 1277 becomes 638, and
    // two such odd lengths lose one sample together.
    EXPECT_EQ(half.size(), 2966);
    EXPECT_EQ(half.lineLength(0), 558);
    const MiniReverb tiny(100, 0.82, 0.4);
    // At 100 Hz the first line would be 1116 * 100 / 44100, about 2.5 samples, so the minimum of 8
    // applies.
    for (int line = 0; line < 6; ++line)
        EXPECT_EQ(tiny.lineLength(line), 8);
    EXPECT_EQ(MiniReverb(96000, 0.82, 0.4).size(), int(MiniReverb::capacity));
}

TEST(MiniReverbTest, ImpulseReachesTheOutputThroughEachComb)
{
    auto reverb = std::make_unique<MiniReverb>(44100, 0.82, 0.4);
    std::vector<double> out(1300);
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = reverb->process(i == 0 ? 1.0 : 0.0);
    // The shortest comb holds a sample back for 1116 steps, so nothing can come out sooner. Each
    // echo then carries a quarter of the impulse.
    for (std::size_t i = 0; i < 1116; ++i)
        ASSERT_EQ(out[i], 0.0) << i;
    EXPECT_EQ(out[1116], 0.25);
    EXPECT_EQ(out[1188], 0.25);
    EXPECT_EQ(out[1277], 0.25);
    EXPECT_EQ(out[1117], 0.0);
}

TEST(MiniReverbTest, ResetForgetsTheTail)
{
    auto reverb = std::make_unique<MiniReverb>(44100, 0.82, 0.4);
    for (int i = 0; i < 3000; ++i)
        reverb->process(i % 7 == 0 ? 0.5 : -0.2);
    // The rate changes too, so old samples or an old line length left behind would break the exact
    // match with a fresh reverb.
    reverb->reset(22050, 0.82, 0.4);
    auto fresh = std::make_unique<MiniReverb>(22050, 0.82, 0.4);
    for (int i = 0; i < 3000; ++i) {
        const double x = i == 0 ? 1.0 : 0.0;
        ASSERT_EQ(reverb->process(x), fresh->process(x)) << i;
    }
}

TEST(DrumVoicesTest, KickRestartsLevelAndSweepButKeepsItsPhase)
{
    DrumVoices drums;
    SoundRandom rng;
    drums.kick(0.7, 45, 90, 14, dt);
    for (int i = 0; i < 500; ++i)
        drums.next(rng, dt, false);
    // About 11 ms into the first kick. The second has to go on from this phase, as a jump would
    // put a step in the waveform.
    const double phase = drums.kickPhase;
    EXPECT_LT(drums.kickLevel, 0.7);
    drums.kick(0.45, 52, 22, 4.5, dt);
    EXPECT_EQ(drums.kickLevel, 0.45);
    EXPECT_EQ(drums.kickAge, 0.0);
    EXPECT_EQ(drums.kickPhase, phase);
    EXPECT_DOUBLE_EQ(drums.kickLevelDecay, std::exp(-4.5 * dt));
}

TEST(DrumVoicesTest, SilentDrumsDrawNothing)
{
    DrumVoices drums;
    SoundRandom rng{5};
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(drums.next(rng, dt, false), 0.0);
    // An unchanged state shows that no random number was drawn, so silent drums don't shift the
    // sequence.
    EXPECT_EQ(rng.state, 5u);
}

} // namespace
} // namespace wren

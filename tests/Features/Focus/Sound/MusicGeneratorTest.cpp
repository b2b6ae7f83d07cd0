/*
 * Drives MusicGenerator one sample at a time and checks its sequencer through the state it
 * exposes: step index, next trigger, progression, voices and last melody note. A step fires inside
 * next(), so the tests read that state before and after a call and compare. Determinism and reset
 * are checked by running two generators in lockstep, where one call too many on either side would
 * break the match. melodyNotes() turns changes of lastMelody() into note pairs for the two melody
 * range tests.
 */
#include "support/WrenTest.h"

#include "Features/Focus/Sound/MusicGenerator.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace wren {
namespace {

constexpr double rate = 44100.0;
// Tests that only follow the sequencer run at a low rate: the steps, bars and notes do not depend on it.
constexpr double sequencerRate = 2000.0;

std::unique_ptr<MusicGenerator> make(MusicStyle style, std::uint64_t seed, double sampleRate = rate)
{
    return std::make_unique<MusicGenerator>(style, sampleRate, seed);
}

TEST(MusicGeneratorTest, SameStyleAndSeedPlayTheSameMusic)
{
    auto a = make(MusicStyle::jazz, 9);
    auto b = make(MusicStyle::jazz, 9);
    auto other = make(MusicStyle::jazz, 10);
    bool differs = false;
    for (int i = 0; i < 44100; ++i) {
        const double x = a->next();
        ASSERT_EQ(x, b->next()) << i;
        // Once a difference is found, || no longer calls other->next(). That generator then lags
        // behind, which does no harm because a single difference is enough.
        differs = differs || x != other->next();
    }
    EXPECT_TRUE(differs);
}

TEST(MusicGeneratorTest, FirstStepSoundsInTheFirstSample)
{
    auto music = make(MusicStyle::piano, 3);
    EXPECT_NE(music->next(), 0.0);
    // stepIndex() is the step that fires next, so 1 here means step 0 has fired.
    EXPECT_EQ(music->stepIndex(), 1);
    EXPECT_TRUE(music->voices()[0].active);
}

TEST(MusicGeneratorTest, PianoStepsEveryQuarterSecondInBarsOfThreeSeconds)
{
    auto music = make(MusicStyle::piano, 1, sequencerRate);
    EXPECT_EQ(music->stepSeconds(), 0.25);
    EXPECT_EQ(music->stepsPerBar() * music->stepSeconds(), 3.0);
    int fired = 0;
    // A bar is 3.0 / 0.25 = 12 steps, so steps 0 to 13 also cross a bar line.
    while (music->stepIndex() < 14) {
        // Read before next(), because the step belongs to the sample that starts at this time.
        const double before = music->time();
        music->next();
        if (music->stepIndex() != fired) {
            fired = music->stepIndex();
            // Step n fires in the first sample at or after n × 0.25 s.
            EXPECT_GE(before, (fired - 1) * 0.25);
            EXPECT_LT(before, (fired - 1) * 0.25 + 1.0 / sequencerRate);
        }
    }
}

TEST(MusicGeneratorTest, JazzSwingsTheOffBeatSixteenths)
{
    auto music = make(MusicStyle::jazz, 1, sequencerRate);
    // Slot n ends up with the trigger time announced for step n; -1 marks a step never reached.
    std::vector<double> triggers(20, -1.0);
    while (music->stepIndex() < 16) {
        music->next();
        triggers[std::size_t(music->stepIndex())] = music->nextTrigger();
    }
    // Steps last 0.15625 s, and steps 2, 6 and 14 come 0.09375 s late: 2 × 0.15625 + 0.09375 =
    // 0.40625. Steps 3 and 4 stay on the grid, at 0.46875 and 0.625, so the order of steps holds.
    EXPECT_NEAR(triggers[2], 0.40625, 1e-15);
    EXPECT_NEAR(triggers[6], 6 * 0.15625 + 0.09375, 1e-15);
    EXPECT_NEAR(triggers[14], 14 * 0.15625 + 0.09375, 1e-15);
    EXPECT_EQ(triggers[4], 0.625);
    EXPECT_EQ(triggers[3], 3 * 0.15625);
}

TEST(MusicGeneratorTest, ProgressionChangesOnlyAtTheStartOfEveryEighthBar)
{
    bool changedAtBarEight = false;
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        auto music = make(MusicStyle::synthwave, seed, sequencerRate); // bars of 2.4 s
        // Bar 8 starts at step 8 × 16 = 128; the loop ends just after step 129 has fired.
        while (music->stepIndex() <= 8 * 16 + 1) {
            const int before = music->progression();
            const int firstStep = music->stepIndex();
            music->next();
            if (music->progression() != before) {
                // Together the two limits pin a change to the call that fires step 128.
                EXPECT_LE(firstStep, 128) << "seed " << seed;
                EXPECT_GT(music->stepIndex(), 128) << "seed " << seed;
                changedAtBarEight = true;
            }
        }
    }
    // A seed may keep its progression at bar 8; one change among the twelve is enough.
    EXPECT_TRUE(changedAtBarEight);
}

TEST(MusicGeneratorTest, CinematicPadsStartOnlyOnEvenBars)
{
    auto music = make(MusicStyle::cinematic, 4, sequencerRate);
    const double dt = 1.0 / sequencerRate;
    std::vector<int> padBars;
    while (music->stepIndex() < 4 * 16) {
        music->next();
        for (const SynthVoice& voice : music->voices()) {
            // An age of exactly one dt means the voice has played a single sample, so it started
            // in this call.
            if (voice.timbre == Timbre::strings && voice.active && voice.age == dt) {
                const int step = music->stepIndex() - 1;
                EXPECT_EQ(step % 16, 0);
                // Several voices of a chord can start on the same step; the bar is recorded once.
                if (padBars.empty() || padBars.back() != step / 16)
                    padBars.push_back(step / 16);
            }
        }
    }
    EXPECT_EQ(padBars, (std::vector<int>{0, 2}));
}

/// Every melody note the style plays over `seconds`: each new value of `lastMelody` with its predecessor.
std::vector<std::pair<int, int>> melodyNotes(MusicStyle style, std::uint64_t seed, double seconds)
{
    auto music = make(style, seed, sequencerRate);
    std::vector<std::pair<int, int>> notes;
    int last = music->lastMelody();
    const int samples = int(seconds * sequencerRate);
    for (int i = 0; i < samples; ++i) {
        music->next();
        // A repeated note leaves lastMelody() unchanged and is not listed. The first pair's
        // predecessor is the value from before the first sample.
        if (music->lastMelody() != last) {
            notes.emplace_back(last, music->lastMelody());
            last = music->lastMelody();
        }
    }
    return notes;
}

TEST(MusicGeneratorTest, LofiMelodyStaysInItsRange)
{
    int count = 0;
    for (std::uint64_t seed = 1; seed <= 8; ++seed) {
        for (const auto& [previous, note] : melodyNotes(MusicStyle::lofi, seed, 40)) {
            EXPECT_GE(note, 67);
            EXPECT_LE(note, 84);
            ++count;
        }
    }
    // Without notes the loop above would check nothing and still pass.
    EXPECT_GT(count, 20);
}

TEST(MusicGeneratorTest, JazzMelodyStaysWithinATritoneAndItsRange)
{
    int count = 0;
    for (std::uint64_t seed = 1; seed <= 8; ++seed) {
        for (const auto& [previous, note] : melodyNotes(MusicStyle::jazz, seed, 30)) {
            EXPECT_GE(note, 66);
            EXPECT_LE(note, 88);
            // Notes on a range limit are exempt from the interval check. For the others the reach
            // is half-open: from 75 the next note is 69 to 80.
            if (note != 66 && note != 88) {
                EXPECT_GE(note, previous - 6);
                EXPECT_LT(note, previous + 6);
            }
            ++count;
        }
    }
    EXPECT_GT(count, 20);
}

TEST(MusicGeneratorTest, ResetGivesTheStateOfAFreshGenerator)
{
    auto music = make(MusicStyle::lofi, 8);
    // Leaves voices and sequencer state of another style behind, which an incomplete reset would
    // carry into the comparison.
    for (int i = 0; i < 20000; ++i)
        music->next();
    music->reset(MusicStyle::synthwave, rate, 21);
    auto fresh = make(MusicStyle::synthwave, 21);
    EXPECT_EQ(music->key(), fresh->key());
    EXPECT_EQ(music->progression(), fresh->progression());
    for (int i = 0; i < 20000; ++i)
        ASSERT_EQ(music->next(), fresh->next()) << i;
}

} // namespace
} // namespace wren

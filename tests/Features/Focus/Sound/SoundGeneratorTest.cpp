/*
 * Checks SoundGenerator through exact samples, ranges, checksums and the state of its drops, birds
 * and music. Most tests call render(), which gives the first samples of a new generator, so equal
 * arguments must give equal buffers and reset() can be held against a fresh start. The drop and
 * bird tests instead step one object and compare its state before and after each sample to see
 * when something started or ended. The checksums hash the raw bits and so catch changes that stay
 * within the allowed range.
 */
#include "support/WrenTest.h"

#include "Features/Focus/Sound/SoundGenerator.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

namespace wren {
namespace {

constexpr double soundGeneratorTestRate = 44100.0;

std::vector<double> render(Soundscape scape, std::uint64_t seed, int samples)
{
    // Generators are large (the reverb buffer is inline); keep them off the stack.
    auto generator = std::make_unique<SoundGenerator>(scape, soundGeneratorTestRate, seed);
    std::vector<double> out(std::size_t(samples), 0.0);
    for (double& sample : out)
        sample = generator->next();
    return out;
}

struct ExactCase
{
    // Becomes the test name suffix, so it must be unique and hold only letters, digits or
    // underscores.
    const char* name;
    Soundscape scape;
    std::array<double, 3> samples;
};

class SoundGeneratorExactTest : public testing::TestWithParam<ExactCase>
{
};

TEST_P(SoundGeneratorExactTest, FirstSamplesOfSeedOne)
{
    const ExactCase& c = GetParam();
    // Brown and pink noise carry filter state from sample to sample, which the first sample alone
    // would not show.
    const std::vector<double> out = render(c.scape, 1, 3);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_NEAR(out[i], c.samples[i], 1e-15) << "sample " << i;
}

INSTANTIATE_TEST_SUITE_P(
    Noises, SoundGeneratorExactTest,
    testing::Values(
        ExactCase{"white", Soundscape::whiteNoise, {-0.10958247497482027, 0.08556862651333819, 0.11292307264168339}},
        ExactCase{
            "brown", Soundscape::brownNoise, {-0.021486759798984366, -0.004287288721879147, 0.017938554712213266}},
        ExactCase{"pink", Soundscape::pinkNoise, {-0.06498096292471835, 0.012472240178107299, 0.07086827731229434}}),
    [](const testing::TestParamInfo<ExactCase>& info) { return std::string(info.param.name); });

TEST(SoundGeneratorTest, SeedZeroPlaysAsTheFallbackSeed)
{
    // An xorshift state of 0 would stay 0 for good, so seed 0 needs a substitute.
    const std::vector<double> zero = render(Soundscape::whiteNoise, 0, 1);
    EXPECT_NEAR(zero[0], -0.2236045633207459, 1e-15);
    for (Soundscape scape : {Soundscape::rain, Soundscape::forest, Soundscape::whiteNoise, Soundscape::pinkNoise})
        EXPECT_EQ(render(scape, 0, 2000), render(scape, 0x9e3779b97f4a7c15ull, 2000)) << toString(scape).toStdString();
}

TEST(SoundGeneratorTest, AmbientStartsSilentAndCrossFadesOverTwentySeconds)
{
    EXPECT_EQ(render(Soundscape::ambient, 5, 1)[0], 0.0);

    const auto start = SoundGenerator::ambientMix(0.0);
    EXPECT_EQ(start.chordA, 0);
    EXPECT_EQ(start.fadeA, 1.0);
    EXPECT_EQ(start.fadeB, 0.0);

    // Halfway through the 20 s both chords weigh the same: 10 / 20 = 0.5.
    const auto middle = SoundGenerator::ambientMix(10.0);
    EXPECT_EQ(middle.chordA, 0);
    EXPECT_EQ(middle.chordB, 1);
    EXPECT_NEAR(middle.fadeA, 0.5, 1e-15);
    EXPECT_NEAR(middle.fadeB, 0.5, 1e-15);

    // Chord 1 changes from the incoming to the leading side at full level, where its fade-in has
    // just arrived.
    const auto second = SoundGenerator::ambientMix(20.0);
    EXPECT_EQ(second.chordA, 1);
    EXPECT_EQ(second.fadeA, 1.0);

    const auto wrapped = SoundGenerator::ambientMix(85.0);
    EXPECT_EQ(wrapped.chordA, 0); // the cycle of four chords repeats after 80 s
    EXPECT_EQ(wrapped.chordB, 1);
}

TEST(SoundGeneratorTest, AmbientDependsOnlyOnTime)
{
    // Seeds 1 and 99 give equal samples, so no random draw reaches this soundscape's output.
    EXPECT_EQ(render(Soundscape::ambient, 1, 500), render(Soundscape::ambient, 99, 500));
}

// 5 s of every soundscape for three seeds: within range, and the same seed gives the same buffer.
class SoundGeneratorRangeTest : public testing::TestWithParam<Soundscape>
{
};

TEST_P(SoundGeneratorRangeTest, StaysWithinRangeAndRepeatsForTheSameSeed)
{
    const Soundscape scape = GetParam();
    // The largest seed also covers wrap-around in the seed arithmetic: for the music state, max +
    // 77 becomes 76.
    for (std::uint64_t seed : {std::uint64_t(1), std::uint64_t(42), std::numeric_limits<std::uint64_t>::max()}) {
        SCOPED_TRACE(seed);
        const std::vector<double> out = render(scape, seed, int(5 * soundGeneratorTestRate));
        double peak = 0.0;
        for (double sample : out) {
            // Must come before the peak is updated: std::max(peak, NaN) returns peak, so a NaN
            // would slip past the limits below.
            ASSERT_TRUE(std::isfinite(sample));
            peak = std::max(peak, std::abs(sample));
        }
        EXPECT_LE(peak, 0.95);
        // Rules out a silent buffer, which would meet the upper limit too.
        EXPECT_GT(peak, 0.0);
        if (seed == 42) {
            EXPECT_EQ(out, render(scape, seed, int(5 * soundGeneratorTestRate)));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(All, SoundGeneratorRangeTest, testing::ValuesIn(allSoundscapes),
                         [](const testing::TestParamInfo<Soundscape>& info) {
                             // The raw values, such as brownNoise, are plain letters as GoogleTest
                             // requires in a parameter name; titles with spaces would be rejected.
                             return toString(info.param).toStdString();
                         });

TEST(SoundGeneratorTest, SeedThatWrapsTheMusicStateToZeroStillPlays)
{
    // The music's state is seed + 77, which wraps to 0 here and must fall back to a non-zero state.
    const std::uint64_t seed = 0ull - 77ull;
    const std::vector<double> out = render(Soundscape::lofi, seed, 22050);
    // Squares are summed so that samples of opposite sign cannot cancel out.
    double energy = 0.0;
    for (double sample : out)
        energy += sample * sample;
    EXPECT_GT(energy, 0.0);
    // The seed whose music state is the fallback state itself plays the same music.
    EXPECT_EQ(out, render(Soundscape::lofi, 0x9e3779b97f4a7c15ull - 77u, 22050));
}

TEST(SoundGeneratorTest, ResetGivesTheSamplesOfAFreshGenerator)
{
    auto generator = std::make_unique<SoundGenerator>(Soundscape::jazz, soundGeneratorTestRate, 3);
    // Runs the generator first, so that a reset has music state to clear.
    for (int i = 0; i < 30000; ++i)
        generator->next();
    // The order takes one object through music to plain, plain to music, music to music and music
    // to plain, each time with the leftovers of the soundscape before.
    for (Soundscape scape : {Soundscape::rain, Soundscape::cinematic, Soundscape::jazz, Soundscape::forest}) {
        SCOPED_TRACE(toString(scape).toStdString());
        generator->reset(scape, soundGeneratorTestRate, 17);
        std::vector<double> out(20000);
        for (double& sample : out)
            sample = generator->next();
        EXPECT_EQ(out, render(scape, 17, 20000));
    }
}

TEST(SoundGeneratorTest, OnlyMusicSoundscapesCarryMusic)
{
    for (Soundscape scape : allSoundscapes) {
        const auto generator = std::make_unique<SoundGenerator>(scape, soundGeneratorTestRate, 1);
        EXPECT_EQ(generator->music().has_value(), musicStyle(scape).has_value()) << toString(scape).toStdString();
    }
}

TEST(SoundGeneratorTest, RainReusesItsTwelveDrops)
{
    auto generator = std::make_unique<SoundGenerator>(Soundscape::rain, soundGeneratorTestRate, 5);
    int starts = 0;
    // Starts at 0, so the first sounding of each drop counts as a start as well.
    std::array<double, 12> previous{};
    for (int i = 0; i < int(2 * soundGeneratorTestRate); ++i) {
        generator->next();
        int sounding = 0;
        for (std::size_t d = 0; d < 12; ++d) {
            const double level = generator->drops()[d].level;
            // A drop's level only falls while it sounds, so a rise from one sample to the next
            // marks a new start.
            if (level > previous[d])
                ++starts; // a free drop started again
            previous[d] = level;
            sounding += level >= 0.002 ? 1 : 0;
        }
        ASSERT_LE(sounding, 12);
    }
    // Two seconds give about 70 starts; more than 24 means the twelve drops went round more than
    // twice on average.
    EXPECT_GT(starts, 24); // about 35 a second, so the pool was reused many times
    EXPECT_LT(starts, 120);
}

TEST(SoundGeneratorTest, BirdsSingPhrasesOfTwoToFiveNotesTwoToEightSecondsApart)
{
    // The forest's two birds, run on their own: A from 1 s, B from 4 s.
    const double dt = 1.0 / soundGeneratorTestRate;
    auto generator = std::make_unique<SoundGenerator>(Soundscape::forest, soundGeneratorTestRate, 11);
    // These are copies: sample() advances them and leaves the birds inside the generator alone.
    SoundGenerator::Bird birds[] = {generator->birdA(), generator->birdB()};
    const double firstPhrase[] = {1.0, 4.0};
    // Both birds draw from this one generator, A for its full 30 s first, so B's phrases depend on
    // how many draws A made.
    SoundRandom rng{11};
    for (int b = 0; b < 2; ++b) {
        SCOPED_TRACE(b == 0 ? "bird A" : "bird B");
        SoundGenerator::Bird& bird = birds[b];
        int phrases = 0;
        int notes = 0;
        double phraseEnd = -1.0;
        double lastNoteStart = -1.0;
        for (int i = 0; i < int(30 * soundGeneratorTestRate); ++i) {
            // Computed from the index rather than summed, so rounding errors do not pile up over
            // 30 s.
            const double time = i * dt;
            // Comparing notesLeft across the call shows the edges: 0 to positive starts a phrase,
            // positive to 0 ends it.
            const int before = bird.notesLeft;
            const double sample = bird.sample(time, dt, rng);
            if (time < firstPhrase[b]) {
                ASSERT_EQ(sample, 0.0) << time;
            }
            if (before == 0 && bird.notesLeft > 0) {
                ASSERT_GE(time, firstPhrase[b]);
                EXPECT_GE(bird.notesLeft, 2);
                EXPECT_LE(bird.notesLeft, 5);
                // phraseEnd is -1 until a phrase has ended, so the first phrase is held only
                // against its fixed start.
                if (phraseEnd >= 0.0) {
                    EXPECT_GE(time - phraseEnd, 2.0);
                    // The extra dt is there because a phrase can start only on a sample, up to one
                    // sample after the drawn time.
                    EXPECT_LE(time - phraseEnd, 8.0 + dt);
                }
                ++phrases;
                notes = bird.notesLeft;
            }
            // Each note has its own start time, so a changed noteStart means a new note, whose
            // length is then checked once.
            if (bird.notesLeft > 0 && bird.noteStart != lastNoteStart) {
                // Notes after the first of a phrase start 35 ms after the previous one ended.
                lastNoteStart = bird.noteStart;
                EXPECT_GE(bird.noteLength, 0.07);
                EXPECT_LE(bird.noteLength, 0.15);
            }
            if (before > 0 && bird.notesLeft == 0) {
                phraseEnd = time;
                EXPECT_GT(notes, 0);
            }
        }
        // The longest phrase is 5 × 0.15 + 4 × 0.035 = 0.89 s. With gaps of 8 s, bird B still
        // starts near 4, 12.89 and 21.78 s, so 30 s hold three phrases in the slowest case.
        EXPECT_GE(phrases, 3);
    }
}

// FNV-1a 64 over the bit patterns of the first 2 s with seed 42. Pinned for this toolchain and libm: a changed
// value is a changed sound, and the commit that changes it says why.
std::uint64_t checksum(const std::vector<double>& samples)
{
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (double sample : samples) {
        // Hashing bits is stricter than ==: 0.0 and -0.0 compare equal but give different
        // checksums.
        std::uint64_t bits = std::bit_cast<std::uint64_t>(sample);
        for (int i = 0; i < 8; ++i) {
            // Bytes are taken from the low end by shifting, so the hash does not depend on the
            // machine's byte order. XOR before the multiplication is what makes it FNV-1a rather
            // than FNV-1.
            hash ^= bits & 0xff;
            hash *= 0x100000001b3ull;
            bits >>= 8;
        }
    }
    return hash;
}

TEST(SoundGeneratorTest, GoldenChecksums)
{
    // Looked up by index(scape), so the entries must stay in the order of the enum.
    const std::array<std::uint64_t, 12> expected = {
        0xbaffbb2b92e85536ull, // rain
        0x63495a1204acd456ull, // forest
        0x5969314889f59694ull, // ambient
        0x3ca052aa7caa9c66ull, // lofi
        0x7494bcbfa8d0e3a8ull, // piano
        0xb57d002bf5f1845aull, // jazz
        0x8b77440f5da28e85ull, // acoustic
        0x8110eeeeeb453776ull, // cinematic
        0xd34ab79d2a42e327ull, // synthwave
        0x9486a1b5ad8394b2ull, // brownNoise
        0x216b3f1bfa0e3558ull, // pinkNoise
        0xb4f104bf31438c06ull, // whiteNoise
    };
    for (Soundscape scape : allSoundscapes) {
        const std::uint64_t sum = checksum(render(scape, 42, 88200));
        // The message prints the new checksum in hex, ready to be pinned after an intended change
        // of sound.
        EXPECT_EQ(sum, expected[std::size_t(index(scape))])
            << toString(scape).toStdString() << " 0x" << std::hex << sum;
    }
}

} // namespace
} // namespace wren

/*
 * Computes soundscapes one sample at a time from random numbers, sines and small filters. `reset`
 * sets the whole state, then each `next` runs the branch for the current soundscape, limits the
 * result and moves the clock on by one sample. The branches share that clock, the random source
 * and the brown-noise state. Because the random source is one sequence, adding, dropping or
 * reordering a draw changes everything that follows for the same seed.
 */
#include "Features/Focus/Sound/SoundGenerator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace wren {

namespace {

constexpr double pi = std::numbers::pi;
constexpr double soundGeneratorTwoPi = 2.0 * std::numbers::pi;
constexpr std::uint64_t soundGeneratorFallbackState = 0x9e3779b97f4a7c15ull;
constexpr std::array<double, 4> swellRates = {0.04, 0.053, 0.066, 0.079};

SoundGenerator::Bird bird(double nextPhrase, double lowest, double highest)
{
    SoundGenerator::Bird b;
    b.nextPhrase = nextPhrase;
    b.lowest = lowest;
    b.highest = highest;
    return b;
}

} // namespace

SoundGenerator::SoundGenerator(Soundscape scape, double sampleRate, std::uint64_t seed) noexcept
{
    reset(scape, sampleRate, seed);
}

void SoundGenerator::reset(Soundscape scape, double sampleRate, std::uint64_t seed) noexcept
{
    m_scape = scape;
    m_sampleRate = sampleRate;
    m_dt = 1.0 / sampleRate;
    // A xorshift state of 0 stays 0 for good, so a zero seed is swapped for a fixed nonzero one.
    m_rng.state = seed == 0 ? soundGeneratorFallbackState : seed;
    // Any state field added later must be cleared here as well, or the last soundscape's value
    // would carry over.
    m_time = 0.0;
    m_brown = 0.0;
    m_b.fill(0.0);
    m_hissFast = 0.0;
    m_hissSlow = 0.0;
    m_windLow = 0.0;
    m_drops.fill(Drop{});
    m_birdA = bird(1.0, 2200.0, 3600.0);
    m_birdB = bird(4.0, 3200.0, 4800.0);
    // The music gets the seed as passed in; it applies its own offset and zero guard.
    if (const auto style = musicStyle(scape)) {
        if (m_music)
            m_music->reset(*style, sampleRate, seed);
        else
            m_music.emplace(*style, sampleRate, seed);
    } else {
        m_music.reset();
    }
}

double SoundGenerator::next() noexcept
{
    double sample = 0.0;
    switch (m_scape) {
    case Soundscape::rain:
        sample = rain();
        break;
    case Soundscape::forest:
        sample = forest();
        break;
    case Soundscape::ambient:
        sample = ambientAt(m_time);
        break;
    case Soundscape::lofi:
    case Soundscape::piano:
    case Soundscape::jazz:
    case Soundscape::acoustic:
    case Soundscape::cinematic:
    case Soundscape::synthwave:
        sample = m_music ? m_music->next() : 0.0;
        break;
    case Soundscape::brownNoise:
        // A leaky sum of white noise: dividing by 1.02 pulls it back towards zero, and from a
        // start within -1 to 1 it stays there, as (1 + 0.02) / 1.02 is 1.
        m_brown = (m_brown + 0.02 * m_rng.white()) / 1.02;
        sample = 2.5 * m_brown;
        break;
    case Soundscape::pinkNoise:
        sample = pink();
        break;
    case Soundscape::whiteNoise:
        sample = 0.25 * m_rng.white();
        break;
    }
    sample = std::clamp(sample, -0.95, 0.95);
    // The clock moves after the sample is made, so the first sample belongs to time 0.
    m_time += m_dt;
    return sample;
}

double SoundGenerator::pink() noexcept
{
    const double w = m_rng.white();
    // Six one-pole filters with different memories are fed the same white value; their sum
    // approximates a pink spectrum.
    m_b[0] = 0.99886 * m_b[0] + 0.0555179 * w;
    m_b[1] = 0.99332 * m_b[1] + 0.0750759 * w;
    m_b[2] = 0.969 * m_b[2] + 0.153852 * w;
    m_b[3] = 0.8665 * m_b[3] + 0.3104856 * w;
    m_b[4] = 0.55 * m_b[4] + 0.5329522 * w;
    m_b[5] = -0.7616 * m_b[5] - 0.016898 * w;
    const double sum = m_b[0] + m_b[1] + m_b[2] + m_b[3] + m_b[4] + m_b[5] + m_b[6] + 0.5362 * w;
    // Updated after the sum, so this term adds the previous sample's noise.
    m_b[6] = 0.115926 * w;
    return 0.09 * sum;
}

double SoundGenerator::rain() noexcept
{
    const double w = m_rng.white();
    m_hissFast = m_hissFast + (w - m_hissFast) * 0.45;
    m_hissSlow = m_hissSlow + (m_hissFast - m_hissSlow) * 0.03;
    const double hiss = m_hissFast - m_hissSlow; // a band-pass of white noise

    // On average 35 drops a second; with all 12 sounding the chance is lost.
    if (m_rng.unit() < 35.0 * m_dt) {
        // The same 0.002 limit decides which drops sound below, so a slot is never both free and
        // audible.
        const auto free = std::find_if(m_drops.begin(), m_drops.end(), [](const Drop& d) { return d.level < 0.002; });
        if (free != m_drops.end()) {
            // Separate variables fix the order of the draws, which a single expression would leave
            // to the compiler.
            const double u1 = m_rng.unit();
            const double u2 = m_rng.unit();
            const double u3 = m_rng.unit();
            // Squaring `u1` favours quiet drops: levels run from 0.04 to 0.24, and 0.5 gives 0.09.
            free->level = 0.2 * u1 * u1 + 0.04;
            // The level falls at a rate of 300 to 1000 per second, so a drop lasts only some
            // milliseconds; its pitch lies between 1500 and 5000 Hz.
            free->decay = std::exp(-(700.0 * u2 + 300.0) * m_dt);
            free->phase = 0.0;
            free->step = soundGeneratorTwoPi * (3500.0 * u3 + 1500.0) * m_dt;
        }
    }
    double dropSum = 0.0;
    for (Drop& drop : m_drops) {
        if (drop.level >= 0.002) {
            dropSum += drop.level * std::sin(drop.phase);
            drop.phase = drop.phase + drop.step;
            drop.level = drop.level * drop.decay;
        }
    }

    m_brown = (m_brown + 0.02 * m_rng.white()) / 1.02;
    return dropSum + (0.15 * std::sin(soundGeneratorTwoPi * 0.11 * m_time) + 0.85) * hiss * 0.55 + 0.3 * m_brown;
}

double SoundGenerator::forest() noexcept
{
    m_brown = (m_brown + 0.02 * m_rng.white()) / 1.02;
    m_windLow = m_windLow + (2.5 * m_brown - m_windLow) * 0.02;
    // The two slow sines keep the gust between 0 and 1, so the wind swells and dies without
    // changing sign.
    const double gust = 0.4 * std::sin(soundGeneratorTwoPi * 0.05 * m_time) + 0.5 + 0.1 * std::sin(soundGeneratorTwoPi * 0.13 * m_time + 2.0);
    const double leaves = 0.12 * pink() * (0.5 * std::sin(soundGeneratorTwoPi * 0.09 * m_time + 1.0) + 0.5);
    const double a = m_birdA.sample(m_time, m_dt, m_rng);
    const double b = m_birdB.sample(m_time, m_dt, m_rng);
    return (a + b) + (1.2 * gust * m_windLow + leaves);
}

SoundGenerator::AmbientMix SoundGenerator::ambientMix(double time) noexcept
{
    // At 70 s the segment is 3 and `x` is 0.5, so chord 3 fades into chord 0 with both at 0.5. The
    // squared cosine and sine always add up to 1.
    const double segment = std::floor(time / 20.0);
    const double x = (time - 20.0 * segment) / 20.0;
    // The segment count grows without bound; only its position in the cycle of four matters.
    const int index = int(std::fmod(segment, 4.0));
    const double c = std::cos(x * pi / 2.0);
    const double s = std::sin(x * pi / 2.0);
    return {index, (index + 1) % 4, c * c, s * s};
}

double SoundGenerator::ambientAt(double time) noexcept
{
    const AmbientMix mix = ambientMix(time);
    const auto& a = chords[std::size_t(mix.chordA)];
    const auto& b = chords[std::size_t(mix.chordB)];
    double sum = 0.0;
    for (std::size_t k = 0; k < 4; ++k) {
        // Each voice swells at its own rate and offset, between 0.82 and 1.18, so the four do not
        // pulse together.
        const double swell = 0.18 * std::sin(soundGeneratorTwoPi * swellRates[k] * time + double(k)) + 1.0;
        double voiceA = std::sin(soundGeneratorTwoPi * a[k] * time);
        double voiceB = std::sin(soundGeneratorTwoPi * b[k] * time);
        if (k == 0) {
            // Adds the octave above to the lowest voice only.
            voiceA += 0.3 * std::sin(4.0 * pi * a[k] * time);
            voiceB += 0.3 * std::sin(4.0 * pi * b[k] * time);
        }
        sum += swell * (mix.fadeA * voiceA + mix.fadeB * voiceB);
    }
    return 0.12 * sum;
}

void SoundGenerator::Bird::startNote(double at, SoundRandom& rng) noexcept
{
    noteStart = at;
    const double u1 = rng.unit();
    const double u2 = rng.unit();
    const double u3 = rng.unit();
    // Notes last 0.07 to 0.15 s. Only the starting pitch is held between `lowest` and `highest`;
    // the glide may leave that range.
    noteLength = 0.08 * u1 + 0.07;
    from = lowest + (highest - lowest) * u2;
    to = from * (0.5 * u3 + 0.8); // ends between 0.8 and 1.3 times its start
}

double SoundGenerator::Bird::sample(double time, double dt, SoundRandom& rng) noexcept
{
    if (notesLeft == 0) {
        if (time < nextPhrase)
            return 0.0;
        notesLeft = int(4.0 * rng.unit()) + 2;
        startNote(time, rng);
    }
    const double x = (time - noteStart) / noteLength;
    if (x < 0.0)
        return 0.0; // the gap before a note
    // Ending a note costs one silent sample. After the last one the bird rests 2 to 8 s; otherwise
    // the next note is set 0.035 s ahead, which makes `x` negative until then.
    if (x >= 1.0) {
        notesLeft -= 1;
        if (notesLeft == 0)
            nextPhrase = time + 2.0 + 6.0 * rng.unit();
        else
            startNote(time + 0.035, rng);
        return 0.0;
    }
    // The phase is summed step by step because the pitch glides; computing it from time and
    // current pitch would bend the glide. It also carries over between notes.
    phase = phase + soundGeneratorTwoPi * (from + x * (to - from)) * dt;
    // The envelope is 0 at both ends of a note and 1 in the middle, so notes start and stop
    // without a click.
    const double envelope = std::sin(pi * x);
    return 0.11 * envelope * envelope * (std::sin(phase) + 0.25 * std::sin(2.0 * phase));
}

} // namespace wren

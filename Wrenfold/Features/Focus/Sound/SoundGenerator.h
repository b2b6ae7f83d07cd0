#pragma once

#include "Features/Focus/Sound/MusicGenerator.h"
#include "Features/Focus/Sound/SoundRandom.h"
#include "Features/Focus/Sound/Soundscape.h"

#include <array>
#include <cstdint>
#include <optional>

namespace wren {

/// Synthesises one background soundscape a sample at a time: rain, forest, ambient pads, three noises, or the
/// music of a `MusicGenerator`. A plain value owned by the audio renderer; all randomness comes from its own
/// `SoundRandom`, and neither `next()` nor `reset()` allocates, locks or makes a system call.
class SoundGenerator
{
public:
    /// One rain drop: a decaying sine. Free once its level is below 0.002.
    struct Drop
    {
        double level = 0.0;
        double decay = 1.0; // per-sample amplitude factor
        double phase = 0.0;
        double step = 0.0; // phase increment per sample
    };

    /// A forest bird singing phrases of 2 to 5 gliding chirps.
    struct Bird
    {
        double nextPhrase = 0.0; // earliest start of the next phrase, seconds
        int notesLeft = 0;       // 0 between phrases
        double noteStart = 0.0;
        double noteLength = 0.1;
        double from = 3000.0; // Hz
        double to = 3400.0;   // Hz
        double phase = 0.0;
        double lowest = 0.0;  // Hz
        double highest = 0.0; // Hz

        void startNote(double at, SoundRandom& rng) noexcept;
        double sample(double time, double dt, SoundRandom& rng) noexcept;
    };

    /// Which chords of the ambient pads sound at a moment, and how strongly.
    struct AmbientMix
    {
        int chordA = 0;
        int chordB = 1;
        double fadeA = 1.0;
        double fadeB = 0.0;
    };

    /// The ambient pads' four chords, four frequencies each, played in order and then repeated.
    static constexpr std::array<std::array<double, 4>, 4> chords = {{
        {110.0, 164.81, 261.63, 329.63},
        {87.31, 130.81, 220.0, 329.63},
        {65.41, 130.81, 196.0, 329.63},
        {98.0, 146.83, 246.94, 293.66},
    }};

    SoundGenerator(Soundscape scape, double sampleRate, std::uint64_t seed) noexcept;

    /// Exactly the state of a new generator with these arguments, in place and without allocating, so the
    /// renderer can switch soundscape on the audio thread.
    void reset(Soundscape scape, double sampleRate, std::uint64_t seed) noexcept;

    /// One sample in -0.95 ... 0.95.
    double next() noexcept;

    /// Each chord lasts 20 s and fades smoothly into the next over the whole 20 s.
    static AmbientMix ambientMix(double time) noexcept;
    /// The ambient pads at `time`; they draw nothing random.
    static double ambientAt(double time) noexcept;

    Soundscape scape() const noexcept { return m_scape; }
    double dt() const noexcept { return m_dt; }
    double time() const noexcept { return m_time; }
    const SoundRandom& rng() const noexcept { return m_rng; }
    double brown() const noexcept { return m_brown; }
    double windLow() const noexcept { return m_windLow; }
    const std::array<Drop, 12>& drops() const noexcept { return m_drops; }
    const Bird& birdA() const noexcept { return m_birdA; }
    const Bird& birdB() const noexcept { return m_birdB; }
    const std::optional<MusicGenerator>& music() const noexcept { return m_music; }

private:
    double rain() noexcept;
    double forest() noexcept;
    double pink() noexcept;

    Soundscape m_scape = Soundscape::rain;
    double m_sampleRate = 44100.0;
    double m_dt = 1.0 / 44100.0;
    SoundRandom m_rng;
    double m_time = 0.0;
    double m_brown = 0.0;
    std::array<double, 7> m_b{}; // pink-noise filter states b0 ... b6
    double m_hissFast = 0.0;
    double m_hissSlow = 0.0;
    double m_windLow = 0.0;
    std::array<Drop, 12> m_drops{};
    Bird m_birdA;
    Bird m_birdB;
    std::optional<MusicGenerator> m_music;
};

} // namespace wren

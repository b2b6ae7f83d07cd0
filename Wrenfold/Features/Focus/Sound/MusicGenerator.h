#pragma once

#include "Features/Focus/Sound/DrumVoices.h"
#include "Features/Focus/Sound/MiniReverb.h"
#include "Features/Focus/Sound/MusicStyle.h"
#include "Features/Focus/Sound/SoundRandom.h"
#include "Features/Focus/Sound/SynthVoice.h"
#include "Features/Focus/Sound/Timbre.h"

#include <array>
#include <cstdint>
#include <span>

namespace wren {

/// Endless background music in one of six styles, one sample at a time: a four-chord progression in a random
/// key, a sixteenth-note step sequencer that starts notes and drum hits, 24 voices, a small reverb and a soft
/// limiter. The same style, rate and seed always play the same music. Everything lives in fixed fields, so
/// neither `next()` nor `reset()` allocates: the renderer may switch pieces on the audio thread.
class MusicGenerator
{
public:
    static constexpr int voiceCount = 24;

    struct Chord
    {
        int offset = 0;  // semitones above the key note
        int quality = 0; // index into `qualities`
    };

    struct Progression
    {
        std::array<Chord, 4> chords{};
        bool minor = false;
    };

    /// Chord tones in semitones above the root, by quality index.
    struct Quality
    {
        std::array<int, 5> tones{};
        int count = 0;
    };

    MusicGenerator(MusicStyle style, double sampleRate, std::uint64_t seed) noexcept;

    /// Exactly the state of a new generator with these arguments, in place.
    void reset(MusicStyle style, double sampleRate, std::uint64_t seed) noexcept;

    /// One sample in -1 ... 1.
    double next() noexcept;

    /// Starts a note on the first free voice, else on the oldest; `attack`, `hold` and `release` (seconds)
    /// shape strings only. The style operations use it; public so the voice pool can be checked.
    void play(Timbre timbre, int note, double level, double attack = 0.0, double hold = 0.0,
              double release = 0.0) noexcept;

    /// The voice a new note takes: the first inactive one, else the oldest (the lowest index among equals).
    static int voiceFor(const std::array<SynthVoice, voiceCount>& voices) noexcept;

    static const Quality& quality(int index) noexcept;

    MusicStyle style() const noexcept { return m_style; }
    double time() const noexcept { return m_time; }
    double stepSeconds() const noexcept { return m_stepSeconds; }
    int stepsPerBar() const noexcept { return m_config.stepsPerBar; }
    int stepIndex() const noexcept { return m_stepIndex; }
    double nextTrigger() const noexcept { return m_nextTrigger; }
    int key() const noexcept { return m_key; }
    int progression() const noexcept { return m_progression; }
    int lastMelody() const noexcept { return m_lastMelody; }
    const std::array<SynthVoice, voiceCount>& voices() const noexcept { return m_voices; }
    const DrumVoices& drums() const noexcept { return m_drums; }

private:
    struct Config
    {
        double tempo = 0.0;
        int stepsPerBar = 16;
        double swing = 0.0;
        int barsPerChord = 1;
        std::array<int, 4> keys{};
        std::array<Progression, 4> progressions{};
        int progressionCount = 0;
        double reverb = 0.0;
        double level = 1.0;
        double gain = 0.0;
    };

    /// Up to five chord tones plus one added tone.
    struct TonePool
    {
        std::array<int, 6> tones{};
        int count = 0;
    };

    static Config config(MusicStyle style) noexcept;

    void fire(int step) noexcept;
    void lofi(int s, Chord chord, bool minor) noexcept;
    void pianoPiece(int s, Chord chord, bool minor) noexcept;
    void jazz(int s, Chord chord, Chord nextChord) noexcept;
    void acoustic(int s, Chord chord, bool minor) noexcept;
    void cinematic(int s, int bar, Chord chord, bool minor) noexcept;
    void synthwave(int s, int step, Chord chord) noexcept;
    void lofiStab(int root, const Quality& tones, double level) noexcept;
    void jazzComp(int root, const Quality& tones) noexcept;
    int walkMelody(std::span<const int> scale, int low, int high, int maxStep) noexcept;
    void kick(double level, double base, double sweep, double decay) noexcept;

    MusicStyle m_style = MusicStyle::lofi;
    double m_sampleRate = 44100.0;
    double m_dt = 1.0 / 44100.0;
    Config m_config;
    double m_stepSeconds = 0.0;
    SoundRandom m_rng;
    double m_time = 0.0;
    int m_stepIndex = 0;
    double m_nextTrigger = 0.0;
    int m_key = 0;
    int m_progression = 0;
    std::array<SynthVoice, voiceCount> m_voices{};
    MiniReverb m_reverb;
    int m_melodyIndex = 6;
    int m_lastMelody = 72;
    int m_stepsSinceMelody = 99;
    double m_tremoloPhase = 0.0;
    DrumVoices m_drums;
    double m_warmth = 0.0;
};

} // namespace wren

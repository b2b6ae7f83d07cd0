/*
 * Composes endless music in one of six styles and synthesises it one sample at a time. `reset`
 * seeds the random source and draws a key and a progression; each `next` call then fires the steps
 * that are due, sums the active voices and drums, and mixes in reverb. `fire` turns the step
 * number into a bar position and a chord for the current style's method, which starts notes
 * through `play` and strikes the drums. Notes are MIDI numbers; chords and scales are semitone
 * offsets. The musical choices share `m_rng`, so adding or reordering a draw changes what follows
 * for a given seed.
 */
#include "Features/Focus/Sound/MusicGenerator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace wren {

namespace {

constexpr double musicGeneratorTwoPi = 2.0 * std::numbers::pi;
constexpr std::uint64_t fallbackState = 0x9e3779b97f4a7c15ull;

// Chords refer to these rows by index, so a new row belongs at the end. The second value counts
// the tones in use; the zeros after them are padding. Each row needs at least three tones, because
// some styles read `tones[1]` and `tones[2]` without looking at the count.
constexpr std::array<MusicGenerator::Quality, 11> qualityTable = {{
    {{0, 4, 7, 11, 0}, 4},  // major seventh
    {{0, 3, 7, 10, 0}, 4},  // minor seventh
    {{0, 4, 7, 10, 0}, 4},  // dominant seventh
    {{0, 3, 7, 10, 14}, 5}, // minor ninth
    {{0, 4, 7, 11, 14}, 5}, // major ninth
    {{0, 4, 7, 0, 0}, 3},   // major triad
    {{0, 3, 7, 0, 0}, 3},   // minor triad
    {{0, 2, 7, 0, 0}, 3},   // suspended second
    {{0, 3, 6, 10, 0}, 4},  // half-diminished seventh
    {{0, 4, 7, 14, 0}, 4},  // major triad with added ninth
    {{0, 4, 7, 10, 14}, 5}, // dominant ninth
}};

// Scale degrees as semitones above the key, within one octave; `walkMelody` adds 12 for each pass
// through the array.
constexpr std::array<int, 5> majorPentatonic = {0, 2, 4, 7, 9};
constexpr std::array<int, 5> minorPentatonic = {0, 3, 5, 7, 10};
constexpr std::array<int, 7> majorScale = {0, 2, 4, 5, 7, 9, 11};
constexpr std::array<int, 7> minorScale = {0, 2, 3, 5, 7, 8, 10};

constexpr std::array<int, 4> pickingPattern = {2, 1, 2, 0};
constexpr std::array<int, 6> arpeggioPattern = {0, 1, 2, 3, 2, 1};

/// Moves `note` by octaves into low ... low + 11.
int fold(int note, int low) noexcept
{
    // Whole octaves keep the pitch class. With low = 36, note 62 becomes 50, then 38. The range is
    // exactly 12 wide, so each pitch class has one place in it.
    while (note < low)
        note += 12;
    while (note > low + 11)
        note -= 12;
    return note;
}

double frequency(int note) noexcept
{
    // Equal temperament around note 69 = 440 Hz: 12 semitones halve or double the result, so note
    // 57 gives 220 Hz.
    return 440.0 * std::pow(2.0, double(note - 69) / 12.0);
}

/// Whole part of u × count, kept inside 0 ... count - 1.
int pick(double u, int count) noexcept
{
    // The remainder catches u = 1: with count 3 the product is 3, which wraps to 0 instead of
    // indexing past the end. The count must not be 0.
    return int(u * double(count)) % count;
}

MusicGenerator::Progression prog(std::array<MusicGenerator::Chord, 4> chords, bool minor) noexcept
{
    return {chords, minor};
}

} // namespace

const MusicGenerator::Quality& MusicGenerator::quality(int index) noexcept
{
    // An index outside the table falls back to the first or last row rather than reading out of
    // bounds.
    return qualityTable[std::size_t(std::clamp(index, 0, int(qualityTable.size()) - 1))];
}

MusicGenerator::Config MusicGenerator::config(MusicStyle style) noexcept
{
    Config c;
    switch (style) {
    case MusicStyle::lofi:
        // The seventh value must equal the number of progressions assigned below, since `pick`
        // draws an index under it. A chord is semitones above the key, then a row of
        // `qualityTable`: in key 48, {7, 10} is a dominant ninth on note 55.
        c = {76, 16, 0.3, 1, {48, 50, 53, 55}, {}, 4, 0.12, 1.0, 0.53};
        c.progressions = {
            prog({{{2, 1}, {7, 10}, {0, 0}, {9, 1}}}, false), prog({{{0, 4}, {9, 3}, {5, 4}, {7, 10}}}, false),
            prog({{{0, 3}, {8, 0}, {3, 0}, {10, 2}}}, true), prog({{{0, 1}, {5, 1}, {10, 2}, {3, 0}}}, true)};
        break;
    case MusicStyle::piano:
        // Twelve steps make a bar of three beats: a step lasts 60 / (60 × 4) = 0.25 s and the bar
        // 3 s.
        c = {60, 12, 0.0, 1, {43, 48, 50, 45}, {}, 3, 0.3, 1.0, 0.5};
        c.progressions = {prog({{{0, 0}, {7, 0}, {0, 0}, {7, 0}}}, false),
                          prog({{{0, 0}, {5, 0}, {9, 1}, {2, 1}}}, false),
                          prog({{{0, 1}, {8, 0}, {3, 0}, {5, 1}}}, true)};
        break;
    case MusicStyle::jazz:
        c = {96, 16, 0.6, 1, {48, 53, 46, 55}, {}, 3, 0.12, 1.0, 0.43};
        c.progressions = {prog({{{2, 1}, {7, 2}, {0, 0}, {9, 2}}}, false),
                          prog({{{0, 0}, {9, 1}, {2, 1}, {7, 2}}}, false),
                          prog({{{2, 8}, {7, 2}, {0, 3}, {8, 0}}}, true)};
        break;
    case MusicStyle::acoustic:
        c = {84, 16, 0.1, 1, {55, 50, 48, 52}, {}, 3, 0.15, 1.0, 0.55};
        c.progressions = {prog({{{0, 5}, {9, 6}, {5, 5}, {7, 5}}}, false),
                          prog({{{0, 5}, {7, 5}, {9, 6}, {5, 5}}}, false),
                          prog({{{0, 6}, {8, 5}, {3, 5}, {10, 5}}}, true)};
        break;
    case MusicStyle::cinematic:
        c = {54, 16, 0.0, 2, {50, 52, 45, 48}, {}, 3, 0.35, 1.0, 0.52};
        c.progressions = {prog({{{0, 6}, {8, 5}, {3, 5}, {10, 5}}}, true),
                          prog({{{0, 6}, {5, 6}, {8, 5}, {10, 5}}}, true),
                          prog({{{0, 7}, {5, 7}, {7, 7}, {9, 6}}}, false)};
        break;
    case MusicStyle::synthwave:
        c = {100, 16, 0.0, 1, {45, 50, 52, 48}, {}, 3, 0.2, 1.0, 0.36};
        c.progressions = {prog({{{0, 6}, {8, 5}, {3, 5}, {10, 5}}}, true),
                          prog({{{0, 6}, {10, 5}, {8, 5}, {7, 5}}}, true),
                          prog({{{0, 5}, {7, 5}, {9, 6}, {5, 5}}}, false)};
        break;
    }
    return c;
}

MusicGenerator::MusicGenerator(MusicStyle style, double sampleRate, std::uint64_t seed) noexcept
    : m_reverb(sampleRate, 0.82, 0.4)
{
    reset(style, sampleRate, seed);
}

void MusicGenerator::reset(MusicStyle style, double sampleRate, std::uint64_t seed) noexcept
{
    m_style = style;
    m_sampleRate = sampleRate;
    m_dt = 1.0 / sampleRate;
    // Must come before the draws and the step length below, which read the new style's keys,
    // progression count and tempo.
    m_config = config(style);
    m_voices.fill(SynthVoice{});

    // Unsigned, so seed + 77 wraps; a state of 0 would give only zeros.
    const std::uint64_t state = seed + 77u;
    m_rng.state = state == 0 ? fallbackState : state;
    const int keyCount = int(m_config.keys.size());
    m_key = m_config.keys[std::size_t(pick(m_rng.unit(), keyCount))];
    m_progression = pick(m_rng.unit(), m_config.progressionCount);

    m_stepSeconds = 60.0 / (m_config.tempo * 4.0);
    m_reverb.reset(sampleRate, 0.82, 0.4);
    m_time = 0.0;
    m_stepIndex = 0;
    m_nextTrigger = 0.0;
    m_melodyIndex = 6;
    m_lastMelody = 72;
    // Higher than any style's waiting threshold, so the first melody note need not wait.
    m_stepsSinceMelody = 99;
    m_tremoloPhase = 0.0;
    m_drums = DrumVoices{};
    m_warmth = 0.0;
}

double MusicGenerator::next() noexcept
{
    // Steps fire before the sample is summed, so a new note sounds from this very sample. The
    // trigger time is computed from the step index, not added up, so a swung step does not shift
    // the later ones. In jazz a step is 60 / (96 × 4) = 0.15625 s; step 2 comes at 0.3125 + 0.6 ×
    // 0.15625 = 0.40625 s, still ahead of step 3 at 0.46875 s. A swing of 1 or more would break
    // that order.
    while (m_nextTrigger <= m_time) {
        fire(m_stepIndex);
        m_stepIndex += 1;
        m_nextTrigger = m_stepSeconds * double(m_stepIndex);
        // The off-beat sixteenth of every beat comes late by the swing fraction.
        if (m_config.stepsPerBar == 16 && m_stepIndex % 4 == 2)
            m_nextTrigger += m_config.swing * m_stepSeconds;
    }

    // One 4.5 Hz phase serves all voices and gives a factor between 0.9 and 1.1. Wrapping it keeps
    // the phase small, so it loses no precision over a long session.
    m_tremoloPhase += musicGeneratorTwoPi * 4.5 * m_dt;
    if (m_tremoloPhase > musicGeneratorTwoPi)
        m_tremoloPhase -= musicGeneratorTwoPi;
    const double tremolo = 1.0 + 0.1 * std::sin(m_tremoloPhase);

    double sum = 0.0;
    for (SynthVoice& voice : m_voices) {
        if (voice.active)
            sum += voice.next(m_dt, tremolo);
    }
    double dry = sum + m_drums.next(m_rng, m_dt, m_style == MusicStyle::lofi);
    if (m_style == MusicStyle::lofi) {
        // A one-pole low-pass: each sample moves 35% of the way to the input, so a jump from 0 to
        // 1 gives 0.35, then 0.5775. It comes before the reverb, so the reverb is fed the softened
        // sound too.
        m_warmth += (dry - m_warmth) * 0.35;
        dry = m_warmth;
    }
    const double wet = m_reverb.process(0.6 * dry);
    m_time += m_dt;
    // tanh bends loud sums smoothly and keeps the output within -1 ... 1, however many voices
    // overlap.
    return std::tanh(m_config.gain * (dry + 2.0 * m_config.reverb * wet));
}

void MusicGenerator::play(Timbre timbre, int note, double level, double attack, double hold, double release) noexcept
{
    // Varies each note's level by up to 12% either way. This costs one draw per note, so even a
    // note with a fixed pitch advances the random sequence.
    const double amp = level * (0.88 + 0.24 * m_rng.unit());
    SynthVoice& chosen = m_voices[std::size_t(voiceFor(m_voices))];
    chosen.start(timbre, frequency(note), amp, m_dt, attack, hold, release);
}

// Returns the first idle voice; when all are busy, the one with the greatest age, which the new
// note then cuts off. On equal ages the lower index wins.
int MusicGenerator::voiceFor(const std::array<SynthVoice, voiceCount>& voices) noexcept
{
    int oldest = 0;
    for (int i = 0; i < voiceCount; ++i) {
        const SynthVoice& voice = voices[std::size_t(i)];
        if (!voice.active)
            return i;
        if (voice.age > voices[std::size_t(oldest)].age)
            oldest = i;
    }
    return oldest;
}

void MusicGenerator::kick(double level, double base, double sweep, double decay) noexcept
{
    m_drums.kick(level, base, sweep, decay, m_dt);
}

void MusicGenerator::fire(int step) noexcept
{
    const int s = step % m_config.stepsPerBar;
    const int bar = step / m_config.stepsPerBar;
    // Drawn before `current` is read, so the new progression starts on this very bar; the draw may
    // repeat the old one. Eight bars are two rounds of four one-bar chords or one round of two-bar
    // chords, so a change falls on a progression's first chord.
    if (s == 0 && bar >= 1 && bar % 8 == 0)
        m_progression = pick(m_rng.unit(), m_config.progressionCount);
    const int slot = bar / m_config.barsPerChord;
    const Progression& current = m_config.progressions[std::size_t(m_progression)];
    const Chord chord = current.chords[std::size_t(slot % 4)];
    const Chord nextChord = current.chords[std::size_t((slot + 1) % 4)];
    m_stepsSinceMelody += 1;

    switch (m_style) {
    case MusicStyle::lofi:
        lofi(s, chord, current.minor);
        break;
    case MusicStyle::piano:
        pianoPiece(s, chord, current.minor);
        break;
    case MusicStyle::jazz:
        jazz(s, chord, nextChord);
        break;
    case MusicStyle::acoustic:
        acoustic(s, chord, current.minor);
        break;
    case MusicStyle::cinematic:
        cinematic(s, bar, chord, current.minor);
        break;
    case MusicStyle::synthwave:
        synthwave(s, step, chord);
        break;
    }
}

int MusicGenerator::walkMelody(std::span<const int> scale, int low, int high, int maxStep) noexcept
{
    const int n = int(scale.size());
    // With maxStep 2 this is int(u × 5) - 2: a move of -2 to 2 scale degrees, where 0 repeats the
    // note.
    const int delta = int(m_rng.unit() * double(2 * maxStep + 1)) - maxStep;
    // The index survives from note to note, which keeps the line stepwise. A style's major and
    // minor scales have equal lengths, so the index stays in its octave when the progression
    // changes mode.
    m_melodyIndex = std::clamp(m_melodyIndex + delta, 0, 4 * n);
    const auto pitch = [&](int i) { return m_key + 12 * (i / n) + scale[std::size_t(i % n)]; };
    // Pulls the index itself back into range, so the next walk starts from the note really played.
    // In key 48 on the major pentatonic, index 6 is 62; with low = 67 it climbs through 64 to
    // index 8, which is 67.
    while (pitch(m_melodyIndex) < low)
        m_melodyIndex += 1;
    while (pitch(m_melodyIndex) > high)
        m_melodyIndex -= 1;
    m_lastMelody = pitch(m_melodyIndex);
    return m_lastMelody;
}

void MusicGenerator::lofiStab(int root, const Quality& tones, double level) noexcept
{
    // Starts at 1 to leave the root out. For a dominant ninth on 55 the tones 59, 62, 65 and 69
    // become 59, 62, 65 and 57, a close voicing within 57 ... 68.
    for (int i = 1; i < tones.count; ++i)
        play(Timbre::rhodes, fold(root + tones.tones[std::size_t(i)], 57), level);
}

void MusicGenerator::lofi(int s, Chord chord, bool minor) noexcept
{
    const int r = m_key + chord.offset;
    const Quality& tones = quality(chord.quality);
    if (s == 0) {
        lofiStab(r, tones, 0.5);
        play(Timbre::bass, fold(r, 36), 0.8);
        kick(0.75, 45, 90, 14);
    }
    if (s == 4 || s == 12)
        m_drums.snare(0.3, 0.18, m_dt);
    if (s == 6 && m_rng.unit() < 0.35)
        play(Timbre::bass, fold(r, 36), 0.5);
    if (s == 10) {
        if (m_rng.unit() < 0.55)
            lofiStab(r, tones, 0.32);
        if (m_rng.unit() < 0.5)
            play(Timbre::bass, fold(r + 7, 36), 0.55);
        if (m_rng.unit() < 0.6)
            kick(0.5, 45, 90, 14);
    }
    if (s % 2 == 0) {
        if (m_rng.unit() < 0.88)
            m_drums.hat(s % 4 == 0 ? 0.22 : 0.12, 60, m_dt);
        // Tested on even steps only; the count of 4 keeps melody notes at least a beat apart. The
        // draw happens only once the wait is over.
        if (m_stepsSinceMelody >= 4 && m_rng.unit() < 0.16) {
            const int note = minor ? walkMelody(minorPentatonic, 67, 84, 2) : walkMelody(majorPentatonic, 67, 84, 2);
            play(Timbre::bell, note, 0.34);
            m_stepsSinceMelody = 0;
        }
    }
}

void MusicGenerator::pianoPiece(int s, Chord chord, bool minor) noexcept
{
    const int r = m_key + chord.offset;
    const Quality& tones = quality(chord.quality);
    if (s == 0) {
        play(Timbre::piano, fold(r, 38), 0.6);
        if (m_rng.unit() < 0.3)
            play(Timbre::piano, fold(r, 26), 0.4);
    } else if (s == 4) {
        play(Timbre::piano, fold(r + tones.tones[2], 50), 0.38);
    } else if (s == 8) {
        // The seventh, or the fifth of a triad.
        play(Timbre::piano, fold(r + tones.tones[std::size_t(std::min(tones.count, 4) - 1)], 55), 0.36);
    }
    if (s == 0 || s == 4 || s == 8) {
        if (m_rng.unit() < (s == 0 ? 0.45 : 0.3)) {
            const int note = minor ? walkMelody(minorScale, 67, 86, 2) : walkMelody(majorScale, 67, 86, 2);
            play(Timbre::piano, note, 0.5);
            m_stepsSinceMelody = 0;
        }
    }
}

void MusicGenerator::jazzComp(int root, const Quality& tones) noexcept
{
    // Third, seventh and ninth without the root. The cap at 4 picks the seventh even when the
    // chord has five tones.
    play(Timbre::piano, fold(root + tones.tones[1], 58), 0.3);
    play(Timbre::piano, fold(root + tones.tones[std::size_t(std::min(tones.count, 4) - 1)], 58), 0.3);
    play(Timbre::piano, fold(root + 14, 62), 0.24);
}

void MusicGenerator::jazz(int s, Chord chord, Chord nextChord) noexcept
{
    const int r = m_key + chord.offset;
    const Quality& tones = quality(chord.quality);
    if (s % 4 == 0) {
        // A walking bass, ending each bar on a chromatic approach to the next chord.
        int note = r;
        switch (s / 4) {
        case 1:
            note = r + tones.tones[m_rng.unit() < 0.5 ? 1 : 2];
            break;
        case 2:
            note = r + (m_rng.unit() < 0.5 ? 7 : 9);
            break;
        case 3:
            // One semitone above or below the next root: in key 48 with next offset 7, notes 56 or
            // 54 fold to 44 or 42, around the root at 43.
            note = m_key + nextChord.offset + (m_rng.unit() < 0.5 ? 1 : -1);
            break;
        default:
            break;
        }
        play(Timbre::bass, fold(note, 36), s == 0 ? 0.85 : 0.7);
        m_drums.ride(0.5);
    }
    if (s == 4 || s == 12)
        m_drums.hat(0.3, 60, m_dt);
    if (s == 0) {
        if (m_rng.unit() < 0.35)
            jazzComp(r, tones);
    } else if (s == 6) {
        m_drums.ride(0.4);
        if (m_rng.unit() < 0.55)
            jazzComp(r, tones);
    } else if (s == 14) {
        m_drums.ride(0.4);
        if (m_rng.unit() < 0.3)
            jazzComp(r, tones);
    }
    if (s % 2 == 0 && m_stepsSinceMelody >= 3 && m_rng.unit() < 0.26) {
        // The chord's tones and the ninth, in a fixed pool: this runs on the audio thread.
        TonePool pool;
        for (int i = 0; i < tones.count; ++i)
            pool.tones[std::size_t(i)] = tones.tones[std::size_t(i)];
        // The pool needs room for six tones. A ninth chord already holds 14, so there the ninth is
        // drawn twice as often as the other tones.
        pool.tones[std::size_t(tones.count)] = 14;
        pool.count = tones.count + 1;
        int note = r + pool.tones[std::size_t(pick(m_rng.unit(), pool.count))];
        // Moves the tone by octaves to within six semitones of the last melody note: after 72 the
        // window is 66 ... 77, so 60 becomes 72.
        while (note < m_lastMelody - 6)
            note += 12;
        while (note >= m_lastMelody + 6)
            note -= 12;
        note = std::clamp(note, 66, 88);
        m_lastMelody = note;
        play(Timbre::piano, note, 0.4);
        m_stepsSinceMelody = 0;
    }
}

void MusicGenerator::acoustic(int s, Chord chord, bool minor) noexcept
{
    const int r = m_key + chord.offset;
    if (s % 4 == 0)
        play(Timbre::pluck, fold(s == 4 || s == 12 ? r + 7 : r, 40), 0.55);
    if (s == 2 || s == 6 || s == 10 || s == 14) {
        // Any quality but 6 is played as a major triad, so a new minor chord for this style must
        // use 6.
        const Quality& triad = quality(chord.quality == 6 ? 6 : 5);
        // Steps 2, 6, 10 and 14 give s / 4 = 0 ... 3, which picks fifth, third, fifth and root.
        const int p = pickingPattern[std::size_t(s / 4)];
        const int t = triad.tones[std::size_t(p % 3)] + (p == 0 ? 12 : 0);
        play(Timbre::pluck, fold(r + t, 55), 0.36);
    }
    if (s % 2 == 1 && m_stepsSinceMelody >= 6 && m_rng.unit() < 0.1) {
        const int note = minor ? walkMelody(minorPentatonic, 67, 86, 2) : walkMelody(majorPentatonic, 67, 86, 2);
        play(Timbre::pluck, note, 0.34);
        m_stepsSinceMelody = 0;
    }
}

void MusicGenerator::cinematic(int s, int bar, Chord chord, bool minor) noexcept
{
    const int r = m_key + chord.offset;
    const Quality& tones = quality(chord.quality);
    // The 2 here repeats this style's barsPerChord in `config`; change both together, or pads and
    // chords fall out of step.
    if (s == 0 && bar % 2 == 0) {
        // Each chord holds two bars; its pads start on the first.
        for (int i = 0; i < tones.count; ++i)
            play(Timbre::strings, fold(r + tones.tones[std::size_t(i)], 48), 0.2, 3.0, 8.0, 4.0);
        play(Timbre::strings, fold(r, 36), 0.3, 3.5, 8.0, 4.0);
        play(Timbre::strings, fold(r + 7, 60), 0.1, 4.0, 8.0, 4.0);
        if (bar % 4 == 0 && m_rng.unit() < 0.6)
            kick(0.45, 52, 22, 4.5);
    }
    // This melody neither waits for nor resets stepsSinceMelody.
    if ((s == 0 && m_rng.unit() < 0.55) || (s == 8 && m_rng.unit() < 0.3)) {
        const int note = minor ? walkMelody(minorPentatonic, 72, 91, 3) : walkMelody(majorPentatonic, 72, 91, 3);
        play(Timbre::bell, note, 0.34);
    }
}

void MusicGenerator::synthwave(int s, int step, Chord chord) noexcept
{
    const int r = m_key + chord.offset;
    const Quality& tones = quality(chord.quality);
    if (s == 0) {
        for (int i = 0; i < tones.count; ++i)
            play(Timbre::strings, fold(r + tones.tones[std::size_t(i)], 55), 0.16, 0.3, 2.2, 0.5);
    }
    if (s % 2 == 0) {
        // The octave jump below comes after the fold, which would otherwise undo it.
        int bass = fold(r, 36);
        if ((s == 6 || s == 14) && m_rng.unit() < 0.25)
            bass += 12;
        play(Timbre::synthBass, bass, s % 4 == 0 ? 0.5 : 0.32);
    }
    if (m_rng.unit() >= 0.08) {
        // The chord plus its root an octave up, in a fixed pool: this runs on the audio thread. The global
        // step drives the six-step figure, so it runs across the bar lines.
        TonePool pool;
        for (int i = 0; i < tones.count; ++i)
            pool.tones[std::size_t(i)] = tones.tones[std::size_t(i)];
        pool.tones[std::size_t(tones.count)] = tones.tones[0] + 12;
        pool.count = tones.count + 1;
        // A bar has 16 steps and 16 % 6 = 4, so the second bar enters the figure at its fifth
        // place; after three bars, 48 steps, it lines up again.
        const int p = arpeggioPattern[std::size_t(step % 6)];
        const int t = pool.tones[std::size_t(p % pool.count)];
        // The second half of the bar sounds an octave higher, in 72 ... 83; the 12 is added after
        // folding so that it survives.
        const int note = fold(r + t, 60) + (s > 7 ? 12 : 0);
        play(Timbre::saw, note, s % 4 == 0 ? 0.2 : 0.13);
    }
    // The three branches share out the bar: kicks on the four beats, louder hats halfway between
    // them, soft hats on the odd steps.
    if (s % 4 == 0) {
        kick(0.7, 45, 90, 14);
        if (s == 4 || s == 12)
            m_drums.snare(0.45, 0.27, m_dt);
    } else if (s % 4 == 2) {
        m_drums.hat(0.2, 22, m_dt);
    } else {
        m_drums.hat(0.1, 60, m_dt);
    }
}

} // namespace wren

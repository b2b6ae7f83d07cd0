/*
 * Synthesises the death sounds sample by sample. samples() makes a silent buffer of the style's
 * length, hands it to that style's generator and scales the result to a common peak, so amplitudes
 * inside a generator matter only relative to each other. Noise is a pure function of the sample
 * index and no state survives a call.
 */
#include "Features/Focus/Feedback/DeathSound.h"

#include "Features/Focus/Feedback/WavFile.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace wren::DeathSound {

namespace {

constexpr double twoPi = 2.0 * std::numbers::pi;
constexpr double rate = WavFile::sampleRate;

struct StyleInfo
{
    const char* raw;
    const char* title;
    int count;
};

// Rows follow the order of Style, whose value is the index. Counts are in samples: 52920 at 44,100
// a second last 1.2 s.
constexpr std::array<StyleInfo, 10> styleTable = {{
    {"shatter", "Shatter", 52920},
    {"thud", "Heavy thud", 61739},
    {"falling", "Falling notes", 79380},
    {"gong", "Low gong", 105840},
    {"powerDown", "Power down", 57330},
    {"woodCrack", "Wood crack", 39690},
    {"dissonance", "Sour chord", 70560},
    {"bellToll", "Funeral bell", 114660},
    {"gameOver", "Game over", 79380},
    {"whooshFall", "Falling whoosh", 61739},
}};

const StyleInfo& info(Style style)
{
    return styleTable[static_cast<size_t>(style)];
}

/// Sample index `j0` of a note starting `start` seconds in: truncated, as the recipes count.
int startSample(double start)
{
    return static_cast<int>(start * rate);
}

void shatter(std::vector<double>& s)
{
    const int n = static_cast<int>(s.size());
    for (int i = 0; i < n; ++i) {
        const double t = i / rate;
        // The difference of neighbouring noise values favours high frequencies, and the 80 Hz sine
        // adds body. At i = 0 the earlier value is noise(-1), which is 0.
        s[i] = 0.6 * std::exp(-14.0 * t) * (noise(i) - noise(i - 1))
               + 0.8 * std::exp(-10.0 * t) * std::sin(twoPi * 80.0 * t);
    }
    // Shards start 28 ms apart and overlap. Each lasts at most 0.35 s, so the last, starting at
    // 0.384 s, is over before the buffer ends.
    for (int k = 0; k < 14; ++k) {
        const double start = 0.02 + 0.028 * k;
        const double f = shardFrequency(k);
        for (int j = startSample(start); j < n; ++j) {
            // Measured from the exact start: for k = 1, 0.048 s is sample 2116.8, so the loop
            // begins at 2116 with d just below zero.
            const double d = j / rate - start;
            if (d > 0.35)
                break;
            s[j] += 0.12 * std::exp(-18.0 * d) * std::sin(twoPi * f * d);
        }
    }
}

void thud(std::vector<double>& s)
{
    double phase = 0.0;
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = i / rate;
        // The pitch falls from 155 Hz towards 45 Hz, so the phase is summed step by step;
        // sin(2π·f·t) with a changing f would sound at another pitch.
        phase += twoPi * (45.0 + 110.0 * std::exp(-9.0 * t)) / rate;
        s[i] = std::exp(-3.2 * t) * (1.0 - std::exp(-800.0 * t)) * std::sin(phase)
               + 0.35 * std::exp(-40.0 * t) * noise(static_cast<std::int64_t>(i));
    }
}

void falling(std::vector<double>& s)
{
    struct Note
    {
        double start;
        double f;
    };
    constexpr Note notes[] = {{0.0, 523.25}, {0.35, 392.0}, {0.7, 261.63}};
    const int n = static_cast<int>(s.size());
    for (const Note& note : notes) {
        const int j0 = startSample(note.start);
        // Each note rings to the end of the buffer on top of the earlier ones. Counting d from j0
        // starts its sine at zero.
        for (int j = j0; j < n; ++j) {
            const double d = (j - j0) / rate;
            s[j] += 0.6 * std::exp(-3.5 * d) * (1.0 - std::exp(-300.0 * d))
                    * (std::sin(twoPi * note.f * d) + 0.3 * std::sin(2.0 * twoPi * note.f * d));
        }
    }
}

void gong(std::vector<double>& s)
{
    struct Partial
    {
        double ratio;
        double amplitude;
        double decay;
    };
    // The ratios to 98 Hz are mostly not whole numbers, which sounds metallic, and the higher
    // partials fade sooner.
    constexpr Partial partials[] = {
        {1.0, 1.0, 1.4}, {1.52, 0.6, 1.9}, {2.4, 0.45, 2.6}, {3.1, 0.3, 3.4}, {4.2, 0.2, 4.5},
    };
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = i / rate;
        double sum = 0.0;
        for (const Partial& p : partials)
            sum += p.amplitude * std::exp(-p.decay * t) * std::sin(twoPi * 98.0 * p.ratio * t);
        s[i] = (1.0 - std::exp(-120.0 * t)) * sum + 0.15 * std::exp(-25.0 * t) * noise(static_cast<std::int64_t>(i));
    }
}

void powerDown(std::vector<double>& s)
{
    double phase = 0.0;
    double smoothed = 0.0;
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = i / rate;
        phase += twoPi * (55.0 + 900.0 * std::exp(-3.2 * t)) / rate;
        const double r = std::sin(phase) + 0.4 * std::sin(2.0 * phase);
        // One-pole low-pass: each sample moves a fifth of the way to the new value, which dulls
        // the harmonics.
        smoothed = smoothed + 0.2 * (r - smoothed);
        double value = std::exp(-1.6 * t) * smoothed;
        // Linear fade-in over the first 5 ms, so the start does not click.
        if (200.0 * t < 1.0)
            value *= 200.0 * t;
        s[i] = value;
    }
}

void woodCrack(std::vector<double>& s)
{
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = i / rate;
        const auto n = static_cast<std::int64_t>(i);
        s[i] = 0.9 * std::exp(-60.0 * t) * (noise(n) - 0.5 * noise(n - 1))
               + 0.8 * std::exp(-18.0 * t) * std::sin(twoPi * 160.0 * t)
               + 0.3 * std::exp(-30.0 * t) * std::sin(twoPi * 330.0 * t);
    }
}

void dissonance(std::vector<double>& s)
{
    // Two pairs a semitone apart; 220 and 233.08 Hz beat about 13 times a second, which makes the
    // chord rough.
    constexpr double tones[] = {220.0, 233.08, 329.63, 349.23};
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = i / rate;
        for (double f : tones) {
            s[i] += 0.3 * std::exp(-2.4 * t) * (1.0 - std::exp(-150.0 * t))
                    * (std::sin(twoPi * f * t) + 0.3 * std::sin(2.0 * twoPi * f * t));
        }
    }
}

// One bell stroke, tau seconds after the strike. The partials at 2.76 and 5.4 times 147 Hz decay
// faster, so the low tone lingers.
double bellStrike(double tau)
{
    return 0.6 * std::exp(-2.2 * tau) * (1.0 - std::exp(-300.0 * tau))
           * (std::sin(twoPi * 147.0 * tau) + 0.5 * std::exp(-3.0 * tau) * std::sin(twoPi * 405.72 * tau)
              + 0.3 * std::exp(-6.0 * tau) * std::sin(twoPi * 793.8 * tau));
}

void bellToll(std::vector<double>& s)
{
    constexpr size_t second = 44100;
    for (size_t i = 0; i < s.size(); ++i)
        s[i] += bellStrike(i / rate);
    // The second stroke sounds over the tail of the first. Beginning the loop at second keeps the
    // unsigned i - second from wrapping.
    for (size_t i = second; i < s.size(); ++i)
        s[i] += bellStrike((i - second) / rate);
}

void gameOver(std::vector<double>& s)
{
    struct Note
    {
        double start;
        double f;
    };
    constexpr Note notes[] = {{0.0, 392.0}, {0.28, 349.23}, {0.56, 311.13}, {0.84, 261.63}};
    // 0.55 s, against 0.28 s between starts, so neighbouring notes overlap. The last ends at 1.39
    // s and the rest of the 1.8 s stays silent.
    constexpr int noteLength = 24255;
    const int n = static_cast<int>(s.size());
    for (const Note& note : notes) {
        const int j0 = startSample(note.start);
        for (int j = j0; j < j0 + noteLength && j < n; ++j) {
            const double d = (j - j0) / rate;
            s[j] += 0.4 * std::exp(-5.0 * d) * std::min(400.0 * d, 1.0)
                    * (std::sin(twoPi * note.f * d) + std::sin(twoPi * 3.0 * note.f * d) / 3.0
                       + std::sin(twoPi * 5.0 * note.f * d) / 5.0);
        }
    }
}

void whooshFall(std::vector<double>& s)
{
    double smoothed = 0.0;
    double phase = 0.0;
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = i / rate;
        // The low-pass coefficient shrinks from 0.36 towards 0.01, so the noise darkens while the
        // tone falls from 550 towards 50 Hz.
        const double c = 0.01 + 0.35 * std::exp(-2.5 * t);
        smoothed = smoothed + c * (noise(static_cast<std::int64_t>(i)) - smoothed);
        phase += twoPi * (50.0 + 500.0 * std::exp(-3.0 * t)) / rate;
        double value = std::exp(-1.8 * t) * (0.5 * std::sin(phase) + 3.0 * smoothed);
        if (80.0 * t < 1.0)
            value *= 80.0 * t;
        s[i] = value;
    }
}

} // namespace

QString toString(Style style)
{
    return QString::fromLatin1(info(style).raw);
}

QString title(Style style)
{
    return QString::fromUtf8(info(style).title);
}

double noise(std::int64_t n)
{
    if (n == -1)
        return 0.0;
    // Unsigned, so the multiplications wrap instead of overflowing.
    std::uint64_t z = static_cast<std::uint64_t>(n) * 0x5851f42d4c957f2dull + 0x14057b7ef767814full;
    z ^= z >> 29;
    z *= 0xbf58476d1ce4e5b9ull;
    z ^= z >> 32;
    // The remainder runs from 0 to 2,000,000: 0 gives -1, 1,000,000 gives 0 and 2,000,000 gives 1.
    return static_cast<double>(z % 2000001ull) / 1000000.0 - 1.0;
}

int shardFrequency(int k)
{
    // Truncated toward zero before the absolute value, as the pitches were tuned.
    const auto scaled = static_cast<int>(4000.0 * noise(7 * static_cast<std::int64_t>(k) + 3));
    // Between 2000 and 6000 Hz: a noise of -0.25 scales to -1000 and gives 3000.
    return 2000 + std::abs(scaled);
}

std::vector<double> samples(Style style)
{
    // Must start at zero, as several generators add to the buffer instead of assigning.
    std::vector<double> s(static_cast<size_t>(info(style).count), 0.0);
    switch (style) {
    case Style::shatter:
        shatter(s);
        break;
    case Style::thud:
        thud(s);
        break;
    case Style::falling:
        falling(s);
        break;
    case Style::gong:
        gong(s);
        break;
    case Style::powerDown:
        powerDown(s);
        break;
    case Style::woodCrack:
        woodCrack(s);
        break;
    case Style::dissonance:
        dissonance(s);
        break;
    case Style::bellToll:
        bellToll(s);
        break;
    case Style::gameOver:
        gameOver(s);
        break;
    case Style::whooshFall:
        whooshFall(s);
        break;
    }
    return WavFile::normalised(std::move(s), 0.85);
}

} // namespace wren::DeathSound

namespace wren {

template<>
std::optional<DeathSound::Style> fromString<DeathSound::Style>(QStringView raw)
{
    return fromStringAmong<DeathSound::Style>(raw, DeathSound::allStyles);
}

} // namespace wren

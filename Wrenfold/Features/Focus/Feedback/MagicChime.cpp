/*
 * Builds the chime by adding six overlapping, decaying notes and a quiet background tone, then
 * scales the sum to its peak before WavFile encodes it.
 */
#include "Features/Focus/Feedback/MagicChime.h"

#include "Features/Focus/Feedback/WavFile.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace wren::MagicChime {

namespace {

constexpr double twoPi = 2.0 * std::numbers::pi;
// 2.6 seconds at 44100 samples per second; the 2.6 in the background tone's envelope must change
// with it.
constexpr int sampleCount = 114660;

struct Note
{
    double start;
    double f;
    double amplitude;
};

constexpr Note notes[] = {
    {0.0, 1046.5, 0.9}, {0.14, 1318.51, 0.85}, {0.28, 1567.98, 0.8},
    {0.42, 2093.0, 0.8}, {0.62, 2637.02, 0.5}, {0.74, 3135.96, 0.4},
};

} // namespace

std::vector<double> samples()
{
    std::vector<double> s(sampleCount, 0.0);
    for (int i = 0; i < sampleCount; ++i) {
        const double t = i / double(WavFile::sampleRate);
        for (const Note& note : notes) {
            if (note.start > t)
                continue;
            const double d = t - note.start;
            // The first factor is 0 at the note's start, so it enters without a click; the
            // harmonics decay faster than the fundamental, so the tone grows purer as it rings.
            s[i] += note.amplitude * (1.0 - std::exp(-90.0 * d)) * std::exp(-2.4 * d)
                    * (std::sin(twoPi * note.f * d) + 0.35 * std::exp(-3.0 * d) * std::sin(2.0 * twoPi * note.f * d)
                       + 0.12 * std::exp(-5.0 * d) * std::sin(3.0 * twoPi * note.f * d));
        }
        // The slow half sine swells from 0 to full at 1.3 s and returns to 0 at 2.6 s.
        s[i] += 0.18 * std::sin(twoPi * 523.25 * t) * std::sin(std::numbers::pi * std::min(t / 2.6, 1.0));
    }
    double m = 0.0;
    for (double v : s)
        m = std::max(m, std::abs(v));
    const double scale = m > 0.0 ? 0.8 / m : 0.0;
    for (double& v : s)
        v *= scale;
    return s;
}

QByteArray wavData()
{
    return WavFile::data(samples());
}

} // namespace wren::MagicChime

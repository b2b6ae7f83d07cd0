/*
 * Computes two short sounds from decaying sine waves and picks one by exact name, scaled to a
 * common peak so that neither is louder at its height than the other.
 */
#include "Features/Focus/Feedback/NamedSound.h"

#include "Features/Focus/Feedback/WavFile.h"

#include <cmath>
#include <numbers>

namespace wren::NamedSound {

namespace {

constexpr double twoPi = 2.0 * std::numbers::pi;

std::vector<double> pop()
{
    // 0.12 s; by then the decay factor is down to about 0.015, so the cut at the end is hardly
    // heard.
    constexpr int count = 5292;
    std::vector<double> s;
    s.reserve(count);
    for (int i = 0; i < count; ++i) {
        const double t = i / double(WavFile::sampleRate);
        s.push_back(std::sin(twoPi * 620.0 * t) * (1.0 - std::exp(-800.0 * t)) * std::exp(-35.0 * t));
    }
    return s;
}

std::vector<double> glass()
{
    // One second, where the slower decay has reached about 0.03.
    constexpr int count = 44100;
    std::vector<double> s;
    s.reserve(count);
    for (int i = 0; i < count; ++i) {
        const double t = i / double(WavFile::sampleRate);
        s.push_back((std::sin(twoPi * 1318.5 * t) + 0.6 * std::sin(twoPi * 1975.5 * t)
                     + 0.3 * std::exp(-4.0 * t) * std::sin(twoPi * 2637.0 * t))
                    * (1.0 - std::exp(-600.0 * t)) * std::exp(-3.5 * t));
    }
    return s;
}

} // namespace

std::vector<double> samples(const QString& name)
{
    if (name == u"Pop")
        return WavFile::normalised(pop(), 0.5);
    if (name == u"Glass")
        return WavFile::normalised(glass(), 0.5);
    // SessionFeedback::playNamed() takes the empty result as "play nothing".
    return {};
}

} // namespace wren::NamedSound

/*
 * Synthesises the countdown beeps from formulas, one amplitude per sample. samples() takes the
 * style's length from styleTable, evaluates sample() at each instant and scales the result to a
 * common peak. No state is kept here between calls, so a beep depends only on its style and index.
 */
#include "Features/Focus/Feedback/CountdownBeep.h"

#include "Features/Focus/Feedback/WavFile.h"

#include <cmath>
#include <numbers>

namespace wren::CountdownBeep {

namespace {

constexpr double beepTwoPi = 2.0 * std::numbers::pi;

struct StyleInfo
{
    const char* raw;
    const char* title;
    int count;
};

// Indexed by the enum's value, so the rows must keep the order of Style. Counts are in samples:
// 8820 at 44,100 a second last 0.2 s. With a row too few this would still compile, leaving null
// names and a count of 0 at the end.
constexpr std::array<StyleInfo, 13> styleTable = {{
    {"softPluck", "Soft pluck", 13230},
    {"sine440", "Low sine", 8820},
    {"sine660", "Mid sine", 8820},
    {"sine880", "Short sine", 6615},
    {"sine1000", "Tiny high sine", 4410},
    {"deepSoft", "Deep and soft", 13230},
    {"triangle", "Triangle", 8820},
    {"twoTone", "Two-tone", 11466},
    {"buzzy", "Buzzy", 6615},
    {"chime", "Chime", 11025},
    {"softTick", "Soft tick (rises)", 15434},
    {"woodTap", "Wooden tap", 13230},
    {"bellPing", "Bell ping (rises)", 35280},
}};

const StyleInfo& info(Style style)
{
    return styleTable[static_cast<size_t>(style)];
}

/// Raised-sine window: 0 at the start and at `length` seconds.
double window(double t, double length)
{
    // Squaring makes the slope zero at both ends too, so the tone starts and stops without a
    // click. The lengths passed in match the counts in styleTable; change both together, or the
    // beep is cut off or swells again.
    const double s = std::sin(std::numbers::pi * t / length);
    return s * s;
}

double sample(Style style, double t, double index)
{
    switch (style) {
    case Style::softPluck:
        // No window here: the first exponential is a quick rise from zero, the second the decay.
        return std::sin(beepTwoPi * 740.0 * t) * (1.0 - std::exp(-400.0 * t)) * std::exp(-14.0 * t);
    case Style::sine440:
        return std::sin(beepTwoPi * 440.0 * t) * window(t, 0.2);
    case Style::sine660:
        return std::sin(beepTwoPi * 660.0 * t) * window(t, 0.2);
    case Style::sine880:
        return std::sin(beepTwoPi * 880.0 * t) * window(t, 0.15);
    case Style::sine1000:
        return std::sin(beepTwoPi * 1000.0 * t) * window(t, 0.1);
    case Style::deepSoft:
        return std::sin(beepTwoPi * 330.0 * t) * window(t, 0.3);
    case Style::triangle:
        // asin(sin x) is a triangle wave between -π/2 and π/2; the factor 2/π brings it to -1 to
        // 1.
        return (2.0 / std::numbers::pi) * std::asin(std::sin(beepTwoPi * 520.0 * t)) * window(t, 0.2);
    case Style::twoTone: {
        // The phase is f·t, not accumulated, so the wave jumps where the pitch changes.
        const double f = t < 0.13 ? 600.0 : 800.0;
        // At 0.13 s, the middle of the window, 600 Hz completes 78 whole cycles and 800 Hz 104, so
        // both sines are at zero there.
        return std::sin(beepTwoPi * f * t) * window(t, 0.26);
    }
    case Style::buzzy:
        return 0.6 * (std::sin(beepTwoPi * 600.0 * t) + std::sin(beepTwoPi * 1800.0 * t) / 3.0
                      + std::sin(beepTwoPi * 3000.0 * t) / 5.0)
               * window(t, 0.15);
    case Style::chime:
        return (std::sin(beepTwoPi * 523.0 * t) + 0.35 * std::sin(beepTwoPi * 1046.0 * t)) * window(t, 0.25);
    case Style::softTick: {
        // 520 Hz at index 0, 745 Hz at index 5.
        const double omega = beepTwoPi * (520.0 + 45.0 * index);
        return std::sin(omega * t) * (1.0 - std::exp(-300.0 * t)) * std::exp(-14.0 * t);
    }
    case Style::woodTap: {
        const double omega = beepTwoPi * (392.0 + 20.0 * index);
        return (std::sin(omega * t) + 0.4 * std::exp(-40.0 * t) * std::sin(3.9 * omega * t))
               * (1.0 - std::exp(-600.0 * t)) * std::exp(-22.0 * t);
    }
    case Style::bellPing: {
        const double omega = beepTwoPi * (660.0 + 35.0 * index);
        return (std::sin(omega * t) + 0.3 * std::exp(-5.0 * t) * std::sin(2.76 * omega * t))
               * (1.0 - std::exp(-400.0 * t)) * std::exp(-4.5 * t);
    }
    }
    return 0.0;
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

std::vector<double> samples(Style style, int index)
{
    const int count = info(style).count;
    std::vector<double> out;
    out.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        out.push_back(sample(style, i / double(WavFile::sampleRate), index));
    return WavFile::normalised(std::move(out), 0.5);
}

} // namespace wren::CountdownBeep

namespace wren {

template<>
std::optional<CountdownBeep::Style> fromString<CountdownBeep::Style>(QStringView raw)
{
    return fromStringAmong<CountdownBeep::Style>(raw, CountdownBeep::allStyles);
}

} // namespace wren

#pragma once

#include "Features/Focus/Sound/Timbre.h"

namespace wren {

/// One additive synthesiser voice of the generated music: a sine with up to four upper partials whose
/// brightness decays faster than its body. Strings instead swell in, hold and fade out linearly, thickened
/// by a slightly detuned second oscillator. Advanced once per sample; it never allocates.
struct SynthVoice
{
    Timbre timbre = Timbre::piano;
    bool active = false;
    double age = 0.0;
    double amp = 0.0;
    double phase = 0.0;
    double detunedPhase = 0.0;
    double step = 0.0;
    double low = 1.0;
    double high = 1.0;
    double lowDecay = 1.0;
    double highDecay = 1.0;
    double attackLevel = 0.0;
    double attackRate = 0.0;
    double hold = 0.0;
    double attack = 0.0;
    double release = 0.0;
    double a2 = 0.0;
    double a3 = 0.0;
    double a4 = 0.0;
    double a5 = 0.0;

    /// Starts a note of `frequency` Hz at amplitude `amp` (level times velocity). `attack`, `hold` and
    /// `release` (seconds) shape strings only.
    void start(Timbre timbre, double frequency, double amp, double dt, double attack, double hold,
               double release) noexcept;

    /// One sample. `tremolo` (0.9 ... 1.1) only moves rhodes voices. An inactive voice gives 0.
    double next(double dt, double tremolo) noexcept;

    /// The cheap sine every voice oscillator uses, for any angle in -1.5π ... 3π.
    static double fastSin(double x) noexcept
    {
        constexpr double pi = 3.14159265358979323846;
        if (x > pi)
            x -= 2.0 * pi;
        if (x < -pi / 2.0)
            x = -pi - x;
        else if (x > pi / 2.0)
            x = pi - x;
        const double x2 = x * x;
        return x * (1.0 + x2 * (-0.16666666 + x2 * (0.008333329 + x2 * (-0.00019840874 + x2 * 2.7526e-06))));
    }

    bool operator==(const SynthVoice&) const = default;
};

} // namespace wren

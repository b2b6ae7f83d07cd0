/*
 * Turns the wind strength at a moment into the strength and lean that plants share, and derives
 * small per-point flutter from them.
 */
#include "Features/Focus/Art/WindSample.h"

#include "Features/Focus/Art/Wind.h"

#include <algorithm>
#include <cmath>

namespace wren {

WindSample WindSample::swaying(double t, double windScale)
{
    const double scaled = windScale * Wind::strength(t);
    // The test also fails for NaN, which therefore ends as 0.
    const double strength = scaled > 0 ? std::min(scaled, maxStrength) : 0.0;
    // The bracket stays within 0.5...10.5, so plants lean one way and sway without crossing
    // upright.
    const double lean = (5 * std::sin(1.15 * t + 0.6 * std::sin(0.37 * t)) + 5.5) * strength;
    return {t, strength, lean};
}

bool WindSample::isFinite() const
{
    return std::isfinite(t) && std::isfinite(strength) && std::isfinite(lean);
}

QPointF WindSample::flutter(double x, double y, double seed) const
{
    if (!(strength > 0))
        return {0, 0};
    // Grows from 0.35 at the ground to 1 at 170 points up.
    const double height = y <= 0 ? 0.35 : 0.35 + 0.65 * std::min(y / 170, 1.0);
    const double amplitude = (2.2 * strength + 0.5) * height;
    return {amplitude * std::sin(1.9 * seed + 3.0 * t - 0.045 * x - 0.02 * y),
            0.3 * amplitude * std::sin(2.3 * seed + 4.1 * t - 0.03 * x)};
}

} // namespace wren

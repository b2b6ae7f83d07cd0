/*
 * Picks the colour filters for a whole plant from its wetness and from how dead it is, either as a
 * switch or as a gradual blend, and gives none when they would change nothing.
 */
#include "Features/Focus/Art/TreeTone.h"

#include <algorithm>
#include <cmath>

namespace wren::TreeTone {

namespace {

constexpr ColorAdjust deadTreeTone{0.05, -0.08, 1};

ColorAdjust livingTreeTone(double wetness)
{
    // Written as a negation so that NaN, which fails every ordering comparison, also counts as
    // dry.
    if (!(wetness > 0))
        return {};
    const double w = std::min(wetness, 1.0);
    return {1 + 0.08 * w, -0.07 * w, 1 + 0.12 * w};
}

} // namespace

std::optional<ColorAdjust> adjustment(bool isDead, double wetness)
{
    if (isDead)
        return deadTreeTone;
    const ColorAdjust tone = livingTreeTone(wetness);
    if (tone.isIdentity())
        return std::nullopt;
    return tone;
}

std::optional<ColorAdjust> blended(double deadness, double wetness)
{
    const double d = std::isnan(deadness) ? 0.0 : std::clamp(deadness, 0.0, 1.0);
    if (d >= 1)
        return deadTreeTone;
    const ColorAdjust alive = livingTreeTone(wetness);
    // Wetness 1 and deadness 0.5 give saturation 0.565, brightness -0.075 and contrast 1.06.
    const ColorAdjust tone{alive.saturation + (deadTreeTone.saturation - alive.saturation) * d,
                           alive.brightness + (deadTreeTone.brightness - alive.brightness) * d,
                           alive.contrast + (deadTreeTone.contrast - alive.contrast) * d};
    if (tone.isIdentity())
        return std::nullopt;
    return tone;
}

} // namespace wren::TreeTone

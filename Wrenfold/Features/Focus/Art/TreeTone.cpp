#include "Features/Focus/Art/TreeTone.h"

#include <algorithm>
#include <cmath>

namespace wren::TreeTone {

namespace {

constexpr ColorAdjust deadTone{0.05, -0.08, 1};

ColorAdjust livingTone(double wetness)
{
    if (!(wetness > 0))
        return {};
    const double w = std::min(wetness, 1.0);
    return {1 + 0.08 * w, -0.07 * w, 1 + 0.12 * w};
}

} // namespace

std::optional<ColorAdjust> adjustment(bool isDead, double wetness)
{
    if (isDead)
        return deadTone;
    const ColorAdjust tone = livingTone(wetness);
    if (tone.isIdentity())
        return std::nullopt;
    return tone;
}

std::optional<ColorAdjust> blended(double deadness, double wetness)
{
    const double d = std::isnan(deadness) ? 0.0 : std::clamp(deadness, 0.0, 1.0);
    if (d >= 1)
        return deadTone;
    const ColorAdjust alive = livingTone(wetness);
    const ColorAdjust tone{alive.saturation + (deadTone.saturation - alive.saturation) * d,
                           alive.brightness + (deadTone.brightness - alive.brightness) * d,
                           alive.contrast + (deadTone.contrast - alive.contrast) * d};
    if (tone.isIdentity())
        return std::nullopt;
    return tone;
}

} // namespace wren::TreeTone

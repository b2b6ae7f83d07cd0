#pragma once

#include "Features/Focus/Art/ColorAdjust.h"

#include <optional>

namespace wren::TreeTone {

/// The tone of a whole plant: a dead one almost grey and slightly darker (saturation 0.05, brightness −0.08)
/// whatever the wetness; a living wet one deeper (saturation 1 + 0.08w, brightness −0.07w, contrast 1 + 0.12w,
/// w clamped to at most 1); otherwise, wetness 0, negative or NaN, none at all.
std::optional<ColorAdjust> adjustment(bool isDead, double wetness);

/// The tone while a plant dies: each filter moves linearly from the living tone (wetness as above) to the dead
/// one as `deadness` goes from 0 to 1 (clamped; NaN reads 0). None when the result changes nothing.
std::optional<ColorAdjust> blended(double deadness, double wetness);

} // namespace wren::TreeTone

#pragma once

#include "Features/Focus/Art/Rgb.h"

#include <QRectF>

class QPainter;

namespace wren {

struct SproutParams
{
    /// The colour of its two leaves: the species palette's `mid`.
    Rgb color;
};

/// The layout box of the sprout, 34 × 40, standing on its foot.
inline constexpr double sproutWidth = 34;
inline constexpr double sproutHeight = 40;

/// A sprout: a stem in the same greens for every species and two leaves of `color`, standing on the bottom
/// centre of `box` at its own size.
void paintSprout(QPainter& painter, const QRectF& box, const SproutParams& params);

} // namespace wren

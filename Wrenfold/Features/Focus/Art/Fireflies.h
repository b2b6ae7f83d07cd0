#pragma once

#include "Features/Focus/Art/Rgb.h"

#include <QRectF>

class QPainter;

namespace wren {

struct FirefliesParams
{
    /// Seconds since 2001-01-01 UTC: where each firefly is on its path.
    double t = 0;
    /// 5, 9 or 14 as the elder grows; at most 14 are drawn and a negative count draws none.
    int count = 0;
    Rgb color;
};

namespace Fireflies {

/// How many fireflies a count asks for: clamped to 0...14.
int drawnCount(int count);

} // namespace Fireflies

/// The fireflies about the frame `box` (200 × 200 for the elder, whose foot is its bottom centre), in points of the
/// box, unscaled: firefly i of `Magic::firefly` stands at (centre x + x, bottom − y) with a halo of radius
/// 3.4 · size fading from `color` at 0.75 · brightness to clear and a white core of radius 0.45 · size.
void paintFireflies(QPainter& painter, const QRectF& box, const FirefliesParams& params);

} // namespace wren

#pragma once

#include "Features/Focus/Art/Rgb.h"

#include <QRectF>

class QPainter;

namespace wren {

struct FirefliesParams
{
    /// Seconds since 2001-01-01 UTC: where each firefly is on its path.
    double t = 0;
    /// 5, 9 or 14 as the elder grows.
    int count = 0;
    Rgb color;
};

/// The elder's fireflies about the 200 × 200 frame `box`, whose bottom centre is the elder's foot. Draws nothing
/// yet.
void paintFireflies(QPainter& painter, const QRectF& box, const FirefliesParams& params);

} // namespace wren

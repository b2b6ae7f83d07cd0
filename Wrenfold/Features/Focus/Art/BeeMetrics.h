#pragma once

#include <QPointF>
#include <QSizeF>
#include <QTransform>

namespace wren {

/// The sizes of the bee at one growth, in points about the centre of its 200 × 200 frame.
struct BeeMetrics
{
    /// Growth clamped to 0...1 (NaN 0).
    double c = 0;
    /// Body length (70 to 92) and height (always 62).
    double L = 70;
    double H = 62;
    /// Head and eye diameters: a baby's head and eyes are relatively larger.
    double D = 48;
    double E = 13;
    /// The factor of the whole-drawing scale about (0, 40).
    double S = 0.62;
    /// 2 stripes below growth 0.4, 3 from it.
    int stripes = 2;
    /// The x of the head's centre, 2 points inside the body's right end.
    double hx = 25;
    /// Each wing's ellipse.
    QSizeF wing;

    static BeeMetrics of(double growth);

    /// The stinger's centre, 4 points beyond the body's left end.
    QPointF stingerCentre() const { return {-12 - L / 2, 30}; }
    QPointF headCentre() const { return {hx, 20}; }
    /// The x of stripe `i` (0 ... stripes − 1).
    double stripeX(int i) const { return -8 + 0.22 * L * (i - 1); }
    /// The whole-drawing transform: moved down by `hover`, then scaled by S about (0, 40), the hover with it.
    QTransform drawingTransform(double hover) const;
};

} // namespace wren

#pragma once

#include <QPointF>
#include <QSizeF>

namespace wren {

/// The sizes of the yorkie at one growth, in points about the centre of its 200 × 200 frame.
struct YorkieMetrics
{
    /// Growth clamped to 0...1 (NaN 0).
    double c = 0;
    /// Body width (66 to 98) and height (46 to 52), leg length (13 to 22), head radius (38 to 30).
    double W = 66;
    double B = 46;
    double G = 13;
    double r = 38;
    /// The body's centre y (58 to 46).
    double Y = 58;
    /// The factor of the whole-drawing scale about (0, 82).
    double S = 0.6076;
    /// The tail blob and the middle of its bottom edge, which it turns about.
    QSizeF tail;
    QPointF tailPivot;
    /// The head group's centre before the bob.
    QPointF headCentre;

    static YorkieMetrics of(double growth);
};

} // namespace wren

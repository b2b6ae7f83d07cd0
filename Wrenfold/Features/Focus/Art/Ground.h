#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>

namespace wren::Ground {

// Ground coordinates: the painter of a plant builder stands on the frame's bottom centre, the ground point, with
// x to the right and y downward as usual. A builder point at x and height y above the ground is painter (x, −y).

/// The layout box of a layer `size` wide and tall, standing on the ground line, centred on the centre line:
/// (−w/2, −h, w, h). Offsets and rotations then move it without changing the layout.
constexpr QRectF box(QSizeF size)
{
    return {-size.width() / 2, -size.height(), size.width(), size.height()};
}
constexpr QRectF box(double width, double height)
{
    return box(QSizeF(width, height));
}

/// The painter point of the builder point (x, height y).
constexpr QPointF point(double x, double height)
{
    return {x, -height};
}

} // namespace wren::Ground

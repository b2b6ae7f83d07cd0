#pragma once

#include "Features/Focus/Art/WindSample.h"

#include <QPointF>
#include <QRectF>
#include <QTransform>

namespace wren::MatureFrame {

// The frame every mature builder draws in, and the functions they share. A builder paints in ground coordinates
// (see Ground.h): a point at x and height y is painter (x, −y), and each layer starts as `Ground::box(size)`
// before its offset.

/// The whole mature drawing is this much of its size on the 200 × 200 frame, touching the frame's bottom edge.
inline constexpr double frameScale = 0.92;

/// From the coordinates of `box` (the 200 × 200 frame, or any square standing in for it) to ground coordinates:
/// the origin on the box's bottom centre, scaled by its side / 200 and then by `frameScale`.
QTransform groundTransform(const QRectF& box);

/// How much of the wind's lean a point at height `y` receives: 0 for y ≤ 0, else (min(y, 200) / 170)^1.7. A
/// point at 170 moves by the full lean; heights above 200 move as at 200.
double leanWeight(double y);

/// The wind's displacement, in painter points (y downward), of a part whose reference point is at (x, height
/// y) and whose size is `size` (a cluster's diameter; 10 for the small extras): (k·fx + lean·leanWeight(y), k·fy)
/// with (fx, fy) the wind's flutter at (x, y, seed) and k = max(1.15 − size/150, 0.35). Smaller parts flutter more.
QPointF sway(const WindSample& wind, double x, double y, double size, double seed);

/// The smoothstep of `m` between `from` and `to`: 0 up to `from`, 1 from `to`.
double ramp(double m, double from, double to);

/// The droop of a dead plant's upper layers, `amount` 0 alive ... 1 dead: moved 10·amount down, then squashed
/// to 1 − 0.1·amount of its height about the ground point (the bottom centre of the wrapped content's layout box,
/// which stands on the ground line). Apply it on top of the ground transform to the layers that droop.
QTransform wilt(double amount);
/// Where a point at `height` above the ground ends up under `wilt(amount)`: (height − 10·amount) · (1 − 0.1·amount).
double wiltedHeight(double height, double amount);

} // namespace wren::MatureFrame

#pragma once

#include "Features/Focus/Art/ColorAdjust.h"
#include "Features/Focus/Art/Rgb.h"

#include <QPainterPath>
#include <QPointF>
#include <QRectF>

class QPainter;

namespace wren {

namespace LegendaryCelebration {

inline constexpr Rgb gold{1, 0.86, 0.4};
inline constexpr Rgb emerald{0.45, 1, 0.75};
/// The colour of the odd leaves.
inline constexpr Rgb deepEmerald{0.2, 0.8, 0.5};
/// The celebration plays over this long; from then on its frames draw nothing.
inline constexpr double durationSeconds = 2.6;
/// The emerald ring's radius as a share of the gold one's.
inline constexpr double innerRingShare = 0.72;

/// The two rings at a progress.
struct RingState
{
    /// False once the rings have faded to 0.01 or below.
    bool visible = false;
    /// The gold ring's radius; the emerald one's is 0.72 of it.
    double radius = 0;
    /// Opacity of both.
    double alpha = 0;
};

/// With q = 1 − progress (clamped to 0...1, NaN reads 0): radius 150 (1 − q³) + 20 and alpha 0.8 q.
RingState ringState(double progress);

/// The progress `elapsedSeconds` after the start: elapsed / 2.6, clamped to 0...1.
double progressAt(double elapsedSeconds);

/// The burst centre in a scene: (0.5 W, 0.56 H) from its top-left corner.
QPointF centre(const QRectF& rect);

/// A four-pointed star about the origin: eight points at k · 45° clockwise from the right, at `radius` for even k
/// and 0.32 · `radius` for odd k.
QPainterPath starPath(double radius);

} // namespace LegendaryCelebration

/// One frame of the legendary celebration over the scene `rect` at `progress`: the gold and emerald rings, then
/// the 36 particles of `Magic::burst` (gold and white stars, emerald leaves, gold orbs with a white core), each in
/// its own drawing state. At progress 1 it draws nothing. `tone` is applied to every colour (the garden's
/// dark-appearance desaturation).
void paintLegendary(QPainter& painter, const QRectF& rect, double progress, const ColorAdjust& tone = {});

} // namespace wren

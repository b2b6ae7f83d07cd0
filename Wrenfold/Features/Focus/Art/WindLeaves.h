#pragma once

#include "Features/Focus/Art/ColorAdjust.h"
#include "Features/Focus/Art/EdgeClip.h"
#include "Features/Focus/Art/LeafPalette.h"

#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <array>

class QPainter;

namespace wren {

/// One visible leaf blown across the garden.
struct WindLeaf
{
    /// Its centre, from the top-left corner of the scene.
    QPointF position;
    /// Degrees clockwise.
    double angle = 0;
    /// The size factor s: the leaf is 18 s × 10 s.
    double size = 1;
    /// Which colour of [light, mid, dark]: the leaf's index mod 3.
    int colorIndex = 0;
    /// Above 0.02.
    double alpha = 0;
};

/// The visible leaves of one frame, in drawing order. Fixed capacity, so a frame allocates nothing.
struct WindLeavesFrame
{
    std::array<WindLeaf, 9> leaves{};
    int count = 0;
};

namespace WindLeaves {

inline constexpr int leafCount = 9;

/// min(Wind::strength(t) × windScale, 1.8); a time that is not finite reads as 0.
double strength(double t, double windScale);
/// How a leaf fades in over the first 8 % of its crossing and out over the last 8 %: min(phase, 1 − phase) / 0.08,
/// at most 1.
double edge(double phase);

} // namespace WindLeaves

/// The leaves visible at `t` (seconds since 2001-01-01 UTC) on a scene of `size` with the weather's `windScale`:
/// none while the strength is at or below 0.5, fading in up to 0.95; each of the nine crosses the scene from 10 %
/// left of it to 10 % right of it in 16 to 28 s, bobbing, sinking by a tenth of the height and spinning.
WindLeavesFrame windLeavesFrame(double t, QSizeF size, double windScale);

struct WindLeavesParams
{
    double t = 0;
    double windScale = 1;
    /// The leaves take its light, mid and dark colours.
    LeafPalette palette;
    /// Applied to those colours: the garden's dark-appearance desaturation.
    ColorAdjust tone;
};

/// One frame of the wind leaves over the scene `rect`, each leaf's outline filled flat in its own drawing state.
/// With `clip`, the leaves are clipped to its outline as well: only those that reach its edge go through the clip.
void paintWindLeaves(QPainter& painter, const QRectF& rect, const WindLeavesParams& params,
                     const EdgeClip* clip = nullptr);

} // namespace wren

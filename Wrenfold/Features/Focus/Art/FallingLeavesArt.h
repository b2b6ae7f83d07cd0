#pragma once

#include "Features/Focus/Art/Rgb.h"

#include <QPointF>
#include <QRectF>

#include <array>

class QPainter;

namespace wren {

/// One of the six leaves that fall from a plant whose session failed.
struct FallingLeafSpec
{
    /// Where the leaf hangs: points right of the centre line and up from the bottom edge.
    double startX = 0;
    double startY = 0;
    /// How far it drifts sideways on the way down.
    double drift = 0;
    /// Seconds before it lets go.
    double delay = 0;
    /// Degrees it turns while falling, clockwise when positive.
    double spin = 0;
};

/// Where a falling leaf is at a moment.
struct FallingLeafState
{
    /// The move of the leaf's bottom centre from the frame's bottom centre, y down.
    QPointF offset;
    /// Degrees clockwise about the leaf's own centre.
    double rotation = 0;
    double opacity = 1;
};

namespace FallingLeavesArt {

inline constexpr std::array<FallingLeafSpec, 6> leaves{{
    {-40, 120, -22, 0.2, 200},
    {30, 140, 18, 0.45, -160},
    {-10, 160, -10, 0.7, 240},
    {52, 108, 26, 0.9, -220},
    {-60, 98, -14, 1.15, 180},
    {12, 118, 12, 1.4, -200},
}};
/// Each leaf falls for this long after its delay, on an ease-in curve.
inline constexpr double fallSeconds = 2.2;
/// The last leaf has gone this long after the effect starts.
inline constexpr double durationSeconds = 3.6;
/// Every leaf is a 14 × 8 leaf.
inline constexpr double leafWidth = 14;
inline constexpr double leafHeight = 8;
/// Where a leaf ends: its bottom edge this far above the frame's bottom edge.
inline constexpr double landingHeight = 4;

} // namespace FallingLeavesArt

/// Leaf `index` (0...5) `elapsed` seconds after the effect started (before 0, or NaN, reads 0): it hangs at its
/// start until its delay, then moves toward (start x + drift, 4 up), turns by its spin and fades out, all on one
/// ease-in fraction.
FallingLeafState fallingLeafState(int index, double elapsed);

/// The six leaves in `color` over the 200 × 200 frame scaled into `box` (bottom centre on bottom centre), unclipped.
void paintFallingLeaves(QPainter& painter, const QRectF& box, const Rgb& color, double elapsed);

} // namespace wren

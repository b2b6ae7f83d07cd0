#pragma once

#include <QPainterPath>
#include <QRectF>

namespace wren::PlantShapes {

// The hand-tuned outlines the plants are drawn from. Each returns the outline for the rectangle it is given
// (x to the right, y down), keeps no state and carries no colour. `bend` moves the top of a trunk, strand or stem
// sideways, to the right when positive, in points (the willow strand scales it inside).
//
// "Closed by filling" outlines return to their start point without an explicit close, so a stroke leaves the
// seam open. The tulip cup and the berry place a few control points at multiples of the rectangle's absolute
// maxY and midY: give them rectangles whose origin is zero and move the result.

/// A pointed lens along the horizontal centre line; closed by filling.
QPainterPath leafShape(const QRectF& rect);
/// A fan with its point at the bottom and an arched top; closed.
QPainterPath fanShape(const QRectF& rect);
/// Three open veins from the fan's point; stroke them.
QPainterPath fanVeins(const QRectF& rect);
/// One tier of a conifer with a scalloped bottom edge; closed.
QPainterPath pineTier(const QRectF& rect);
/// A palm trunk leaning right, built from fixed offsets in points; closed.
QPainterPath palmTrunk(const QRectF& rect, double bend);
/// The elder's broad trunk with a flared foot; closed.
QPainterPath elderTrunk(const QRectF& rect, double bend);
/// The elder's mound of roots, a sampled profile of 49 points; closed.
QPainterPath elderRoots(const QRectF& rect);
/// The baobab's bottle-shaped trunk, bulging slightly outside the rectangle; closed.
QPainterPath baobabTrunk(const QRectF& rect, double bend);
/// A palm frond from its base at the left to its tip at the right; closed.
QPainterPath frondShape(const QRectF& rect);
/// One hanging willow strand, an open curve whose foot moves 5·bend; stroke it.
QPainterPath willowStrand(const QRectF& rect, double bend);
/// One stem from the ground up, an open curve; stroke it.
QPainterPath flowerStem(const QRectF& rect, double bend);
/// A tulip cup with three points along the top; closed by filling.
QPainterPath tulipCup(const QRectF& rect);
/// A rounded heart, point at the bottom; closed by filling.
QPainterPath berryShape(const QRectF& rect);

} // namespace wren::PlantShapes

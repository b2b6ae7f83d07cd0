#pragma once

#include <QPainterPath>
#include <QRectF>

namespace wren::Shapes {

/// A rectangle with fully rounded short ends (a pill).
QPainterPath capsule(const QRectF& box);
/// A rounded rectangle; continuous ("squircle") corners are drawn as circular arcs of the same radius, which is
/// indistinguishable at the sizes of the drawings.
QPainterPath roundedRect(const QRectF& box, double radius);
/// A four-pointed star with concave sides filling `box`: the sparkle of the celebrations.
QPainterPath sparkle(const QRectF& box);

/// The filled leaf symbol ("leaf.fill"): a leaf blade leaning to the top right with its midrib cut out, drawn in
/// a 24 × 24 design box scaled to `box`. The symbol icons and the art share it; the art draws no text or fonts.
QPainterPath leafGlyph(const QRectF& box);
/// The blade alone, closed.
QPainterPath leafGlyphBlade(const QRectF& box);
/// The midrib as an open line, to be stroked 1.5 design units wide.
QPainterPath leafGlyphRib(const QRectF& box);
/// The stroke width of the midrib in design units of the 24 × 24 box.
inline constexpr double leafGlyphRibWidth = 1.5;

} // namespace wren::Shapes

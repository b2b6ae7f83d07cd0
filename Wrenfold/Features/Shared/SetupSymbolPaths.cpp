/*
 * Builds filled shapes for a further set of symbol names, chosen by exact match, with an empty
 * optional when none fits. Stars are closed curves filled as they are, letters and bars are
 * stroked polylines, and cut-outs are made by subtracting one path from another.
 */
#include "Features/Shared/SetupSymbolPaths.h"
#include "Features/Shared/SymbolStrokes.h"

#include <initializer_list>

namespace wren::SymbolIcon {

namespace {

/// A four-pointed star with curved sides around `centre`.
QPainterPath setupSparkle(QPointF centre, double radius)
{
    // The control points lie close to the centre, which pulls each side inwards between the tips.
    // With radius 8 the waist is 1.44, so around (10, 13) the first side runs from (10, 5) to (18,
    // 13), bent towards (11.44, 11.56).
    const double waist = radius * 0.18;
    QPainterPath path(centre + QPointF(0, -radius));
    path.quadTo(centre + QPointF(waist, -waist), centre + QPointF(radius, 0));
    path.quadTo(centre + QPointF(waist, waist), centre + QPointF(0, radius));
    path.quadTo(centre + QPointF(-waist, waist), centre + QPointF(-radius, 0));
    path.quadTo(centre + QPointF(-waist, -waist), centre + QPointF(0, -radius));
    path.closeSubpath();
    return path;
}

/// A "Z" of width `size` whose top left corner is `corner`.
QPainterPath setupZed(QPointF corner, double size, double width)
{
    return strokedOutline(
        polylinePath({corner, corner + QPointF(size, 0), corner + QPointF(0, size), corner + QPointF(size, size)}),
        width);
}

} // namespace

std::optional<QPainterPath> setupSymbolPath(const QString& name)
{
    if (name == u"sparkles") {
        QPainterPath path = setupSparkle({10, 13}, 8);
        path.addPath(setupSparkle({18.5, 5.5}, 4));
        path.addPath(setupSparkle({19, 18.5}, 3));
        return path.simplified();
    }
    if (name == u"text.cursor") {
        // An I-beam with short serifs, beside a baseline of text.
        QPainterPath path = strokedOutline(polylinePath({{12, 4}, {12, 20}}));
        path.addPath(strokedOutline(polylinePath({{9, 4}, {15, 4}})));
        path.addPath(strokedOutline(polylinePath({{9, 20}, {15, 20}})));
        path.addPath(strokedOutline(polylinePath({{3, 14}, {7, 14}})));
        path.addPath(strokedOutline(polylinePath({{17, 14}, {21, 14}})));
        return path.simplified();
    }
    if (name == u"moon.zzz") {
        QPainterPath disc;
        disc.addEllipse(QPointF(10, 14), 8, 8);
        QPainterPath bite;
        bite.addEllipse(QPointF(15, 10), 7, 7);
        // Cut before the Zs are added: they reach into the bite circle, so a later cut would take
        // parts of them away.
        QPainterPath path = disc.subtracted(bite);
        path.addPath(setupZed({16, 3}, 5, 1.5));
        path.addPath(setupZed({19.5, 10}, 3, 1.3));
        return path.simplified();
    }
    if (name == u"checkmark.seal.fill") {
        QPainterPath check = strokedOutline(polylinePath({{8, 12.3}, {10.9, 15.2}, {16.2, 9.2}}), 2.2);
        // The tick is a hole, not a shape on top: whatever lies behind the seal shows through it.
        return sealOutline(10.5, 8.8).subtracted(check);
    }
    return std::nullopt;
}

} // namespace wren::SymbolIcon

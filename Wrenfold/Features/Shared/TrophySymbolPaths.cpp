/*
 * Builds badge symbols as filled paths on a 24 × 24 grid whose y grows downwards.
 * `trophySymbolPath` compares the name with one symbol after another and assembles the matching
 * shape from the small builders here and the shared `polylinePath` and `strokedOutline`. Parts are
 * joined by union or by adding subpaths, and holes are cut by subtraction, since a path carries no
 * colours of its own.
 */
#include "Features/Shared/TrophySymbolPaths.h"
#include "Features/Shared/SymbolStrokes.h"

#include <cmath>
#include <initializer_list>
#include <numbers>

namespace wren::SymbolIcon {

namespace {

QPainterPath trophyDisc(QPointF centre, double rx, double ry)
{
    QPainterPath path;
    path.addEllipse(centre, rx, ry);
    return path;
}

/// A star of `points` tips between the two radii, its first tip straight up.
QPainterPath trophyStar(QPointF centre, double outer, double inner, int points = 5)
{
    // Each step is half a tip, switching between the outer and inner radius: five tips give ten
    // points 36° apart. Taking off a quarter turn puts the first at -90°, which points up because
    // y grows downwards.
    QPainterPath path;
    for (int i = 0; i < points * 2; ++i) {
        const double angle = i * std::numbers::pi / points - std::numbers::pi / 2;
        const double radius = i % 2 == 0 ? outer : inner;
        const QPointF p(centre.x() + radius * std::cos(angle), centre.y() + radius * std::sin(angle));
        if (i == 0)
            path.moveTo(p);
        else
            path.lineTo(p);
    }
    path.closeSubpath();
    return path;
}

/// A paw: a pad and four toes, scaled by `size` about `centre`.
QPainterPath trophyPaw(QPointF centre, double size)
{
    // Offsets and radii scale together, so the paw keeps its shape: at 1.25 the toe at (2.2, -5.4)
    // lies (2.75, -6.75) from the centre.
    QPainterPath path = trophyDisc(centre + QPointF(0, 3.2) * size, 4.6 * size, 3.8 * size);
    for (const QPointF toe : {QPointF(-5.6, -1.6), QPointF(-2.2, -5.4), QPointF(2.2, -5.4), QPointF(5.6, -1.6)})
        path = path.united(trophyDisc(centre + toe * size, 1.9 * size, 2.3 * size));
    return path.simplified();
}

} // namespace

std::optional<QPainterPath> trophySymbolPath(const QString& name)
{
    if (name == u"flag.fill") {
        QPainterPath path = strokedOutline(polylinePath({{5.5, 3}, {5.5, 21.5}}, true), 2);
        QPainterPath cloth;
        cloth.moveTo(6, 4);
        cloth.cubicTo(10, 2, 13, 6, 19, 4);
        cloth.lineTo(19, 13);
        // The lower edge is the upper wave moved down by nine units and traced back from right to
        // left, so the cloth keeps its height along its whole length.
        cloth.cubicTo(13, 15, 10, 11, 6, 13);
        cloth.closeSubpath();
        return path.united(cloth).simplified();
    }
    if (name == u"hourglass") {
        // The left wall mirrors the right one about x = 12, narrowing to two units at half height.
        // A change to one side needs the same on the other, with x replaced by 24 - x.
        QPainterPath glass;
        glass.moveTo(7, 3.5);
        glass.lineTo(17, 3.5);
        glass.cubicTo(17, 9, 13, 10, 13, 12);
        glass.cubicTo(13, 14, 17, 15, 17, 20.5);
        glass.lineTo(7, 20.5);
        glass.cubicTo(7, 15, 11, 14, 11, 12);
        glass.cubicTo(11, 10, 7, 9, 7, 3.5);
        glass.closeSubpath();
        QPainterPath path = strokedOutline(glass);
        path.addPath(strokedOutline(polylinePath({{5, 3}, {19, 3}}, true), 2));
        path.addPath(strokedOutline(polylinePath({{5, 21}, {19, 21}}, true), 2));
        path.addPath(polylinePath({{9, 19.5}, {12, 16}, {15, 19.5}}, true));
        return path.simplified();
    }
    if (name == u"bolt.fill")
        return polylinePath({{14, 2}, {5, 13.5}, {11, 13.5}, {9.5, 22}, {19, 10}, {13, 10}}, true);
    if (name == u"star.fill")
        return trophyStar({12, 12.8}, 10, 4.2);
    if (name == u"rosette") {
        // A seal with two ribbons hanging from it.
        QPainterPath path = polylinePath({{8, 13}, {5, 22}, {8.5, 20.5}, {10.5, 23}, {12, 15}}, true);
        path = path.united(polylinePath({{16, 13}, {19, 22}, {15.5, 20.5}, {13.5, 23}, {12, 15}}, true));
        // Twelve tips at 8 against notches at 6.6 give a shallow toothed rim; the hole of 3.6
        // leaves a band three units wide at the notches.
        path = path.united(trophyStar({12, 9.5}, 8, 6.6, 12));
        return path.subtracted(trophyDisc({12, 9.5}, 3.6, 3.6)).simplified();
    }
    if (name == u"flame.fill") {
        QPainterPath flame;
        flame.moveTo(12, 2);
        flame.cubicTo(13, 7, 19.5, 9, 19.5, 15);
        flame.cubicTo(19.5, 19.5, 16, 22, 12, 22);
        flame.cubicTo(8, 22, 4.5, 19.5, 4.5, 15);
        flame.cubicTo(4.5, 11.5, 7, 9.5, 8, 7.5);
        flame.cubicTo(8.5, 10, 9.5, 11, 10.5, 11.5);
        flame.cubicTo(10, 8, 11, 4.5, 12, 2);
        flame.closeSubpath();
        // The core ends at y = 20.5, 1.5 above the flame's foot, so the cut stays a closed hole
        // and does not open the outline below.
        QPainterPath core;
        core.moveTo(12, 13);
        core.cubicTo(13, 15, 15, 16, 15, 18);
        core.cubicTo(15, 19.7, 13.7, 20.5, 12, 20.5);
        core.cubicTo(10.3, 20.5, 9, 19.7, 9, 18);
        core.cubicTo(9, 16, 11, 15, 12, 13);
        core.closeSubpath();
        return flame.subtracted(core).simplified();
    }
    if (name == u"pawprint.fill")
        return trophyPaw({12, 12.5}, 1.25);
    // At 0.8 the paw spans x from 6 to 18, well inside the disc's 2 to 22, so the rim stays whole.
    if (name == u"pawprint.circle.fill")
        return trophyDisc({12, 12}, 10, 10).subtracted(trophyPaw({12, 12.5}, 0.8)).simplified();
    if (name == u"book.closed.fill") {
        QPainterPath cover;
        cover.addRoundedRect(5, 2.5, 14.5, 19, 2, 2);
        // The slit runs the cover's full height, from 2.5 to 21.5, and so splits it into a narrow
        // spine and a wide front.
        QPainterPath spine;
        spine.addRect(8, 2.5, 1.2, 19);
        return cover.subtracted(spine).simplified();
    }
    if (name == u"sunrise.fill") {
        QPainterPath sun;
        sun.addEllipse(QPointF(12, 15), 5, 5);
        // The rectangle ends at the sun's centre, so the intersection keeps the upper half.
        QPainterPath above;
        above.addRect(0, 0, 24, 15);
        QPainterPath path = sun.intersected(above);
        for (const double angle : {180.0, 135.0, 90.0, 45.0, 0.0}) {
            const double r = angle * std::numbers::pi / 180;
            // The sine is negated to send the rays upwards: 90° gives (0, -1), a ray from (12, 8)
            // to (12, 5.5), two units clear of the sun's edge.
            const QPointF unit(std::cos(r), -std::sin(r));
            path.addPath(
                strokedOutline(polylinePath({QPointF(12, 15) + unit * 7, QPointF(12, 15) + unit * 9.5}, true)));
        }
        path.addPath(strokedOutline(polylinePath({{2.5, 17.5}, {21.5, 17.5}}, true), 2));
        path.addPath(strokedOutline(polylinePath({{9, 21}, {15, 21}}, true), 1.8));
        return path.simplified();
    }
    if (name == u"moon.stars.fill") {
        QPainterPath moon = trophyDisc({10, 14}, 8, 8).subtracted(trophyDisc({15, 10.5}, 7.5, 7.5));
        // Both stars lie where the second disc has bitten the moon into a crescent, so they are
        // added after the subtraction; before it, they would be cut away too.
        moon = moon.united(trophyStar({18, 5}, 3.2, 1.1, 4));
        moon = moon.united(trophyStar({21, 12}, 1.8, 0.7, 4));
        return moon.simplified();
    }
    if (name == u"trophy.fill") {
        QPainterPath cup;
        cup.moveTo(6.5, 3);
        cup.lineTo(17.5, 3);
        cup.lineTo(17.5, 9);
        cup.cubicTo(17.5, 12.5, 15, 14.5, 12, 14.5);
        cup.cubicTo(9, 14.5, 6.5, 12.5, 6.5, 9);
        cup.closeSubpath();
        QPainterPath handles;
        // The rings are centred one unit outside the cup's walls, so their inner parts vanish into
        // the filled cup and the outer loops remain as handles.
        handles.addEllipse(QPointF(5.5, 7.5), 3, 3);
        handles.addEllipse(QPointF(18.5, 7.5), 3, 3);
        QPainterPath path = cup.united(strokedOutline(handles, 1.8));
        // The stem starts half a unit above the cup's lowest point and ends where the base begins,
        // so the three join without a gap.
        path = path.united(polylinePath({{11, 14}, {13, 14}, {13, 18}, {11, 18}}, true));
        QPainterPath base;
        base.addRoundedRect(7.5, 18, 9, 3.5, 1, 1);
        return path.united(base).simplified();
    }
    return std::nullopt;
}

} // namespace wren::SymbolIcon

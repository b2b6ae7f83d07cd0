/*
 * Draws loudspeaker shapes from one cone, moved sideways to suit each symbol, plus stroked arcs or
 * a diagonal bar. The helpers return areas to fill, and the cone itself is stroked only where the
 * bar crosses it.
 */
#include "Features/Shared/SpeakerGlyph.h"

#include <QPainterPathStroker>
#include <QPolygonF>

namespace wren::SpeakerGlyph {

namespace {

QPainterPath speakerStroke(const QPainterPath& path, double width)
{
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setCapStyle(Qt::RoundCap);
    stroker.setJoinStyle(Qt::RoundJoin);
    return stroker.createStroke(path);
}

/// The cone and its box, left of x = 12.
QPainterPath speakerBody(double shift)
{
    QPainterPath body;
    body.addPolygon(QPolygonF({QPointF(2.5 + shift, 9), QPointF(6.5 + shift, 9), QPointF(11.5 + shift, 4.5),
                               QPointF(11.5 + shift, 19.5), QPointF(6.5 + shift, 15), QPointF(2.5 + shift, 15)}));
    // The polygon doesn't repeat its first point, so this adds the left edge, which would be
    // missing when the cone is stroked.
    body.closeSubpath();
    return body;
}

/// The sound waves: arcs of the given radii about the cone's mouth.
QPainterPath speakerWaves(std::initializer_list<double> radii)
{
    QPainterPath waves;
    for (const double radius : radii) {
        QPainterPath arc;
        const QRectF box(11.5 - radius, 12 - radius, 2 * radius, 2 * radius);
        arc.arcMoveTo(box, 45);
        arc.arcTo(box, 45, -90);
        waves.addPath(speakerStroke(arc, 1.8));
    }
    return waves;
}

} // namespace

std::optional<QPainterPath> path(QStringView name)
{
    if (name == u"speaker.fill")
        return speakerBody(4);
    if (name == u"speaker.wave.2.fill") {
        QPainterPath path = speakerBody(0);
        path.addPath(speakerWaves({3.8, 7.2}));
        return path.simplified();
    }
    if (name == u"speaker.wave.3.fill") {
        QPainterPath path = speakerBody(-1.5);
        // The waves move with the cone, so they stay centred on its mouth, now at x 10.
        path.addPath(speakerWaves({2.8, 5.8, 8.8}).translated(-1.5, 0));
        return path.simplified();
    }
    if (name == u"speaker.slash") {
        QPainterPath slash;
        slash.moveTo(4, 3.5);
        slash.lineTo(20.5, 20);
        // The wide band is cut first and the thin bar added after it, which leaves a gap of (4.6 -
        // 1.8) / 2 = 1.4 on each side of the bar.
        QPainterPath path = speakerStroke(speakerBody(3), 1.8).subtracted(speakerStroke(slash, 4.6));
        path.addPath(speakerStroke(slash, 1.8));
        return path.simplified();
    }
    return std::nullopt;
}

} // namespace wren::SpeakerGlyph

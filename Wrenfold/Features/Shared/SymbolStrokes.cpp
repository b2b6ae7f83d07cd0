/*
 * Builds the outlines the symbol drawings share: polylines and the seal come back as bare paths,
 * and `strokedOutline` turns such a path into a shape that can be filled without a pen.
 */
#include "Features/Shared/SymbolStrokes.h"

#include <QPainterPathStroker>

#include <cmath>
#include <numbers>

namespace wren::SymbolIcon {

QPainterPath strokedOutline(const QPainterPath& path, double width)
{
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setCapStyle(Qt::RoundCap);
    stroker.setJoinStyle(Qt::RoundJoin);
    // Merges the overlaps a stroke leaves where lines cross or bend, which an even-odd fill could
    // show as holes.
    return stroker.createStroke(path).simplified();
}

QPainterPath polylinePath(std::initializer_list<QPointF> points, bool closed)
{
    QPainterPath path;
    auto it = points.begin();
    path.moveTo(*it);
    for (++it; it != points.end(); ++it)
        path.lineTo(*it);
    if (closed)
        path.closeSubpath();
    return path;
}

QPainterPath sealOutline(double outer, double inner)
{
    QPainterPath path;
    constexpr int bumps = 12;
    for (int i = 0; i <= bumps * 2; ++i) {
        // Steps of 15° from the top; even ones reach `outer`, odd ones `inner`, and step 24 lands
        // on step 0 again.
        const double angle = i * std::numbers::pi / bumps - std::numbers::pi / 2;
        const double radius = i % 2 == 0 ? outer : inner;
        const QPointF point(12 + radius * std::cos(angle), 12 + radius * std::sin(angle));
        if (i == 0)
            path.moveTo(point);
        else
            path.lineTo(point);
    }
    path.closeSubpath();
    return path;
}

} // namespace wren::SymbolIcon

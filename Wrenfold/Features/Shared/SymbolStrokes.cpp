#include "Features/Shared/SymbolStrokes.h"

#include <QPainterPathStroker>

namespace wren::SymbolIcon {

QPainterPath strokedOutline(const QPainterPath& path, double width)
{
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setCapStyle(Qt::RoundCap);
    stroker.setJoinStyle(Qt::RoundJoin);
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

} // namespace wren::SymbolIcon

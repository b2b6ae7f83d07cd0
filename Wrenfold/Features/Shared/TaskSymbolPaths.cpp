#include "Features/Shared/TaskSymbolPaths.h"

#include <QPainterPathStroker>

#include <initializer_list>

namespace wren::SymbolIcon {

namespace {

QPainterPath taskSymbolStroke(const QPainterPath& path, double width = 1.8)
{
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setCapStyle(Qt::RoundCap);
    stroker.setJoinStyle(Qt::RoundJoin);
    return stroker.createStroke(path).simplified();
}

QPainterPath taskSymbolLine(std::initializer_list<QPointF> points)
{
    QPainterPath path;
    auto it = points.begin();
    path.moveTo(*it);
    for (++it; it != points.end(); ++it)
        path.lineTo(*it);
    return path;
}

QPainterPath taskSymbolRing()
{
    QPainterPath ring;
    ring.addEllipse(3, 3, 18, 18);
    return taskSymbolStroke(ring);
}

} // namespace

std::optional<QPainterPath> taskSymbolPath(const QString& name)
{
    if (name == u"line.3.horizontal.decrease.circle") {
        QPainterPath path = taskSymbolRing();
        path.addPath(taskSymbolStroke(taskSymbolLine({{7.5, 9}, {16.5, 9}})));
        path.addPath(taskSymbolStroke(taskSymbolLine({{9, 12.5}, {15, 12.5}})));
        path.addPath(taskSymbolStroke(taskSymbolLine({{10.8, 16}, {13.2, 16}})));
        return path.simplified();
    }
    if (name == u"checkmark.circle") {
        QPainterPath path = taskSymbolRing();
        path.addPath(taskSymbolStroke(taskSymbolLine({{8, 12.4}, {10.8, 15.2}, {16.2, 9}})));
        return path.simplified();
    }
    if (name == u"trash") {
        QPainterPath outline = taskSymbolLine({{3.5, 6.5}, {20.5, 6.5}});
        outline.addPath(taskSymbolLine({{9, 6.5}, {9, 3.8}, {15, 3.8}, {15, 6.5}}));
        outline.addPath(taskSymbolLine({{5.5, 6.5}, {6.6, 20.5}, {17.4, 20.5}, {18.5, 6.5}}));
        outline.addPath(taskSymbolLine({{10, 10}, {10, 17}}));
        outline.addPath(taskSymbolLine({{14, 10}, {14, 17}}));
        return taskSymbolStroke(outline);
    }
    if (name == u"mappin") {
        QPainterPath head;
        head.addEllipse(QPointF(12, 7.5), 4.5, 4.5);
        QPainterPath hole;
        hole.addEllipse(QPointF(10.8, 6.3), 1.4, 1.4);
        QPainterPath path = head.subtracted(hole);
        path.addPath(taskSymbolStroke(taskSymbolLine({{12, 12}, {12, 21}}), 1.6));
        return path.simplified();
    }
    return std::nullopt;
}

} // namespace wren::SymbolIcon

#include "Features/Shared/SetupSymbolPaths.h"

#include <QPainterPathStroker>

#include <cmath>
#include <initializer_list>
#include <numbers>

namespace wren::SymbolIcon {

namespace {

QPainterPath setupSymbolStroke(const QPainterPath& path, double width = 1.8)
{
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setCapStyle(Qt::RoundCap);
    stroker.setJoinStyle(Qt::RoundJoin);
    return stroker.createStroke(path).simplified();
}

QPainterPath setupSymbolLine(std::initializer_list<QPointF> points, bool closed = false)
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

/// A four-pointed star with curved sides around `centre`.
QPainterPath setupSparkle(QPointF centre, double radius)
{
    const double waist = radius * 0.18;
    QPainterPath path(centre + QPointF(0, -radius));
    path.quadTo(centre + QPointF(waist, -waist), centre + QPointF(radius, 0));
    path.quadTo(centre + QPointF(waist, waist), centre + QPointF(0, radius));
    path.quadTo(centre + QPointF(-waist, waist), centre + QPointF(-radius, 0));
    path.quadTo(centre + QPointF(-waist, -waist), centre + QPointF(0, -radius));
    path.closeSubpath();
    return path;
}

/// The seal's twelve bumps, as the "checkmark.seal" outline draws them.
QPainterPath setupSeal()
{
    QPainterPath path;
    constexpr int bumps = 12;
    for (int i = 0; i <= bumps * 2; ++i) {
        const double angle = i * std::numbers::pi / bumps - std::numbers::pi / 2;
        const double radius = i % 2 == 0 ? 10.5 : 8.8;
        const QPointF point(12 + radius * std::cos(angle), 12 + radius * std::sin(angle));
        if (i == 0)
            path.moveTo(point);
        else
            path.lineTo(point);
    }
    path.closeSubpath();
    return path;
}

/// A "Z" of width `size` whose top left corner is `corner`.
QPainterPath setupZed(QPointF corner, double size, double width)
{
    return setupSymbolStroke(setupSymbolLine({corner, corner + QPointF(size, 0), corner + QPointF(0, size),
                                              corner + QPointF(size, size)}),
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
        QPainterPath path = setupSymbolStroke(setupSymbolLine({{12, 4}, {12, 20}}));
        path.addPath(setupSymbolStroke(setupSymbolLine({{9, 4}, {15, 4}})));
        path.addPath(setupSymbolStroke(setupSymbolLine({{9, 20}, {15, 20}})));
        path.addPath(setupSymbolStroke(setupSymbolLine({{3, 14}, {7, 14}})));
        path.addPath(setupSymbolStroke(setupSymbolLine({{17, 14}, {21, 14}})));
        return path.simplified();
    }
    if (name == u"moon.zzz") {
        QPainterPath disc;
        disc.addEllipse(QPointF(10, 14), 8, 8);
        QPainterPath bite;
        bite.addEllipse(QPointF(15, 10), 7, 7);
        QPainterPath path = disc.subtracted(bite);
        path.addPath(setupZed({16, 3}, 5, 1.5));
        path.addPath(setupZed({19.5, 10}, 3, 1.3));
        return path.simplified();
    }
    if (name == u"checkmark.seal.fill") {
        QPainterPath check = setupSymbolStroke(setupSymbolLine({{8, 12.3}, {10.9, 15.2}, {16.2, 9.2}}), 2.2);
        return setupSeal().subtracted(check);
    }
    if (name == u"graduationcap") {
        QPainterPath path = setupSymbolStroke(setupSymbolLine({{12, 4.5}, {22, 9}, {12, 13.5}, {2, 9}}, true), 1.6);
        path.addPath(setupSymbolStroke(setupSymbolLine({{6, 11}, {6, 16.5}, {12, 19.5}, {18, 16.5}, {18, 11}}), 1.6));
        path.addPath(setupSymbolStroke(setupSymbolLine({{21, 9.5}, {21, 15.5}}), 1.4));
        return path.simplified();
    }
    return std::nullopt;
}

} // namespace wren::SymbolIcon

#include "Features/Focus/Art/BandedFill.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace wren::BandedFill {

namespace {

/// Beyond this a device rectangle is a broken transform, not a drawing: it is drawn in one piece.
constexpr double bandedFillMaxSide = 8192;

} // namespace

void paint(QPainter& painter, const QRectF& bounds, const std::function<void(QPainter&)>& draw)
{
    const QTransform device = painter.deviceTransform();
    const QRectF mapped = device.mapRect(bounds);
    const bool sane = device.isInvertible() && std::isfinite(mapped.left()) && std::isfinite(mapped.top()) &&
                      std::isfinite(mapped.right()) && std::isfinite(mapped.bottom()) &&
                      mapped.width() < bandedFillMaxSide && mapped.height() < bandedFillMaxSide;
    const QRect pixels = sane ? mapped.toAlignedRect() : QRect();
    if (pixels.height() <= wholeRows) {
        painter.save();
        draw(painter);
        painter.restore();
        return;
    }
    const QTransform world = painter.worldTransform();
    // The world transform under which the device transform is the identity, so that a band is whole device rows.
    const QTransform devicePixels = (world.inverted() * device).inverted();
    for (int top = pixels.top(); top <= pixels.bottom(); top += bandRows) {
        painter.save();
        painter.setWorldTransform(devicePixels);
        painter.setClipRect(QRect(pixels.left(), top, pixels.width(), bandRows), Qt::IntersectClip);
        painter.setWorldTransform(world);
        draw(painter);
        painter.restore();
    }
}

void fillPath(QPainter& painter, const QPainterPath& path, const QBrush& brush)
{
    paint(painter, path.controlPointRect().adjusted(-1, -1, 1, 1), [&](QPainter& band) { band.fillPath(path, brush); });
}

} // namespace wren::BandedFill

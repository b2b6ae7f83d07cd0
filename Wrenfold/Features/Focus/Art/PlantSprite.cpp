#include "Features/Focus/Art/PlantSprite.h"

#include "Features/Focus/Art/PlantShapes.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace wren::PlantSprite {

void paint(QPainter& painter, const QRectF& bounds, const SpriteKey& key, const std::function<void(QPainter&)>& render)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    SpriteCache::shared().paint(painter, bounds, key, [&](QPainter& sprite) {
        sprite.setRenderHint(QPainter::Antialiasing, true);
        render(sprite);
    });
    painter.restore();
}

void strokeStem(QPainter& painter, const QRectF& box, double bend, double width, const QBrush& brush)
{
    painter.save();
    painter.setPen(QPen(brush, width, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    // About three spans a device row along a stem: pieces of 24 rows stay below the hundred spans at which Qt
    // splits a fill across its thread pool.
    constexpr double pieceRows = 24;
    const QTransform device = painter.deviceTransform();
    const double rows = std::abs(device.m22()) * box.height();
    const int pieces = device.type() <= QTransform::TxScale && std::isfinite(rows)
                           ? int(std::clamp(std::ceil(rows / pieceRows), 1.0, 64.0))
                           : 1;
    if (pieces == 1) {
        painter.drawPath(PlantShapes::flowerStem(box, bend));
    } else {
        // The quadratic from the bottom centre through the box's centre to the top centre moved by `bend`, cut at
        // t = a...b: its own control point is (1 − a)(1 − b)·P0 + ((1 − a)b + a(1 − b))·C + ab·P2.
        const QPointF p0(box.center().x(), box.bottom());
        const QPointF c = box.center();
        const QPointF p2(box.center().x() + bend, box.top());
        // The height is linear in t, so one point of overlap is 1 / height in t. Inner pieces end flat inside
        // their neighbour's opaque body; only the stem's two ends are round.
        const auto at = [&](double t) { return (1 - t) * (1 - t) * p0 + 2 * (1 - t) * t * c + t * t * p2; };
        const double overlap = 1 / box.height();
        QPen flat = painter.pen();
        flat.setCapStyle(Qt::FlatCap);
        const QPen round = painter.pen();
        for (int i = 0; i < pieces; ++i) {
            const double a = std::max(double(i) / pieces - overlap, 0.0);
            const double b = std::min(double(i + 1) / pieces + overlap, 1.0);
            QPainterPath piece(at(a));
            piece.quadTo((1 - a) * (1 - b) * p0 + ((1 - a) * b + a * (1 - b)) * c + a * b * p2, at(b));
            painter.setPen(i == 0 || i == pieces - 1 ? round : flat);
            painter.drawPath(piece);
        }
    }
    painter.restore();
}

double keyed(double fraction)
{
    if (std::isnan(fraction))
        return 0;
    return std::round(std::clamp(fraction, 0.0, 1.0) * 256) / 256;
}

} // namespace wren::PlantSprite

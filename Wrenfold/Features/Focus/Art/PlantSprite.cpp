#include "Features/Focus/Art/PlantSprite.h"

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

void strokeStem(QPainter& painter, const QPainterPath& path, double width, const QBrush& brush)
{
    painter.save();
    painter.setPen(QPen(brush, width, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
    painter.restore();
}

double keyed(double fraction)
{
    if (std::isnan(fraction))
        return 0;
    return std::round(std::clamp(fraction, 0.0, 1.0) * 256) / 256;
}

} // namespace wren::PlantSprite

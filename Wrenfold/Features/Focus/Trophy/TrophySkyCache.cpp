/*
 * Keeps the gradient and sky bodies as a pixmap and redraws it only when its key changes. The
 * clouds are painted over it on every call.
 */
#include "Features/Focus/Trophy/TrophySkyCache.h"

#include "Features/Focus/Art/WeatherLayers.h"
#include "Features/Focus/Trophy/SkyBodies.h"
#include "Features/Focus/Trophy/TrophyGeometry.h"

#include <QLinearGradient>
#include <QPaintDevice>
#include <QPainter>

#include <cmath>

namespace wren {

void TrophySkyCache::paint(QPainter& painter, const QRectF& rect, const TrophySkyParams& params)
{
    if (rect.isEmpty())
        return;
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    // Whatever the stored picture depends on must be in this key, or an outdated sky would stay.
    // Cloud time and intensity affect only the clouds and are left out.
    const Key key{params.sky, params.hour, params.weather.cloudCover, rect.size(), ratio};
    if (key != m_key) {
        // Rounding up covers partial pixels: 330 points at a ratio of 1.25 need 413.
        m_picture = QPixmap(static_cast<int>(std::ceil(rect.width() * ratio)),
                            static_cast<int>(std::ceil(rect.height() * ratio)));
        m_picture.setDevicePixelRatio(ratio);
        m_picture.fill(Qt::transparent);
        QPainter picture(&m_picture);
        picture.setRenderHint(QPainter::Antialiasing);
        // Drawing from the origin keeps the picture independent of where the rectangle lies, so
        // moving it needs no redraw.
        const QRectF area(QPointF(0, 0), rect.size());
        QLinearGradient gradient(area.topLeft(), area.bottomLeft());
        gradient.setColorAt(0, params.sky.top.toQColor());
        gradient.setColorAt(1, params.sky.bottom.toQColor());
        picture.fillRect(area, gradient);
        paintSkyBodies(picture, area, {params.sky, params.hour, params.weather.cloudCover});
        picture.end();
        m_key = key;
        ++m_renders;
    }
    painter.drawPixmap(rect.topLeft(), m_picture);
    WeatherLayers::paintClouds(painter, rect, params.weather,
                               TrophyGeometry::cloudTint(params.sky, params.weather.intensity), params.cloudTime);
}

} // namespace wren

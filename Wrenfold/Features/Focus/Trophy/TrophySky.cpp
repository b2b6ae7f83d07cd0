/*
 * Paints from back to front: gradient, sky bodies, then clouds, so the clouds pass over the sun or
 * moon.
 */
#include "Features/Focus/Trophy/TrophySky.h"

#include "Features/Focus/Art/WeatherLayers.h"
#include "Features/Focus/Trophy/SkyBodies.h"
#include "Features/Focus/Trophy/TrophyGeometry.h"

#include <QLinearGradient>
#include <QPainter>

namespace wren {

void paintTrophySky(QPainter& painter, const QRectF& rect, const TrophySkyParams& params)
{
    if (rect.isEmpty())
        return;
    // TrophySkyCache::paint repeats the gradient and body steps for its stored picture, so a
    // change here must be made there too.
    QLinearGradient gradient(rect.topLeft(), rect.bottomLeft());
    gradient.setColorAt(0, params.sky.top.toQColor());
    gradient.setColorAt(1, params.sky.bottom.toQColor());
    painter.fillRect(rect, gradient);
    paintSkyBodies(painter, rect, {params.sky, params.hour, params.weather.cloudCover});
    WeatherLayers::paintClouds(painter, rect, params.weather,
                               TrophyGeometry::cloudTint(params.sky, params.weather.intensity), params.cloudTime);
}

} // namespace wren

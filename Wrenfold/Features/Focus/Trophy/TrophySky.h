#pragma once

#include "Features/Focus/Art/SkyModel.h"
#include "Features/Focus/Art/WeatherState.h"

#include <QRectF>

class QPainter;

namespace wren {

/// The back of the trophy room's landscape: the sky of the moment, its sun or moon and stars, and the clouds.
struct TrophySkyParams
{
    SkyModel::Sky sky;
    /// The wall-clock hour that places the body on its arc.
    double hour = 12;
    WeatherState weather;
    /// The clouds' animation time (seconds since 2001-01-01 UTC).
    double cloudTime = 0;
};

/// The sky's gradient from its top colour to its bottom colour, the sky bodies and the clouds, tinted by the
/// hour and the weather.
void paintTrophySky(QPainter& painter, const QRectF& rect, const TrophySkyParams& params);

} // namespace wren

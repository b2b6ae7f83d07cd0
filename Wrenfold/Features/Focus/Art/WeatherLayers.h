#pragma once

#include "Features/Focus/Art/Rgb.h"
#include "Features/Focus/Art/WeatherState.h"

#include <QRectF>

class QPainter;

namespace wren::WeatherLayers {

// The weather drawn over a backdrop (the garden, the trophy room's forest): drifting clouds and falling rain or
// snow, each a function of the weather and the time t (seconds since 2001-01-01 UTC). `saturation` is the
// backdrop's saturation factor, folded into the colours.

/// Clouds of `tint` drifting right and wrapping round; nothing below a cover of 0.2.
void paintClouds(QPainter& painter, const QRectF& rect, const WeatherState& weather, const Rgb& tint, double t);
/// Rain streaks in three depths, or snowflakes; nothing unless it rains or snows with some intensity. `daylight`
/// (0...1) lightens the rain.
void paintPrecipitation(QPainter& painter, const QRectF& rect, const WeatherState& weather, double daylight,
                        double t, double saturation = 1);

/// How many streaks the rain draws in each of its three depths.
struct RainDepths
{
    int counts[3] = {0, 0, 0};
};
RainDepths rainDepths(const WeatherState& weather);

} // namespace wren::WeatherLayers

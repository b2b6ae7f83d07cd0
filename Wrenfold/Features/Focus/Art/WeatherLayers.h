#pragma once

#include "Features/Focus/Art/EdgeClip.h"
#include "Features/Focus/Art/Rgb.h"
#include "Features/Focus/Art/WeatherState.h"

#include <QPainterPath>
#include <QRect>
#include <QRectF>
#include <QRegion>
#include <QTransform>

#include <vector>

class QPainter;

namespace wren::WeatherLayers {

// The weather drawn over a backdrop (the garden, the trophy room's forest): drifting clouds and falling rain or
// snow, each a function of the weather and the time t (seconds since 2001-01-01 UTC). `saturation` is the
// backdrop's saturation factor, folded into the colours.

/// Clouds of `tint` drifting right and wrapping round; nothing below a cover of 0.2.
void paintClouds(QPainter& painter, const QRectF& rect, const WeatherState& weather, const Rgb& tint, double t);
/// The device pixels each cloud of `paintClouds` covers at time `t` when drawn with the device transform `device`
/// (whatever the tint), one rectangle a cloud in the order they are drawn. A host repaints only where a cloud was
/// and is, and nothing while none has moved by a device pixel.
std::vector<QRect> cloudDeviceRects(const QRectF& rect, const WeatherState& weather, double t,
                                    const QTransform& device);
/// The device pixels to repaint when the clouds go from time `from` to `to`: the old and the new place of every
/// cloud; empty when none moved by a device pixel, so the frame on screen stands.
QRegion cloudChangeRegion(const QRectF& rect, const WeatherState& weather, double from, double to,
                          const QTransform& device);
/// Rain streaks in three depths, or snowflakes; nothing unless it rains or snows with some intensity. `daylight`
/// (0...1) lightens the rain. With `clip`, the drops are clipped to its outline as well: only those that reach its
/// edge go through the clip.
void paintPrecipitation(QPainter& painter, const QRectF& rect, const WeatherState& weather, double daylight,
                        double t, double saturation = 1, const EdgeClip* clip = nullptr);

/// Lets go of this thread's cloud, streak and flake sprites (they hold only the weather and pixel scale last drawn,
/// and come back on the next frame that needs them).
void releaseSprites();

/// How many streaks the rain draws in each of its three depths.
struct RainDepths
{
    int counts[3] = {0, 0, 0};
};
RainDepths rainDepths(const WeatherState& weather);

} // namespace wren::WeatherLayers

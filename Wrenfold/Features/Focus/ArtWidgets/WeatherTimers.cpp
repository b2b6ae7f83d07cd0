/*
 * Works out from the weather, any fixed time, reduced motion and the window's visibility whether
 * the clouds and the precipitation move, each on its own, and brings each timer into line.
 */
#include "Features/Focus/ArtWidgets/WeatherTimers.h"

#include "Features/Focus/Art/WeatherMotion.h"
#include "Features/Focus/ArtWidgets/ArtEnvironment.h"

#include "Features/Shared/FrameTimer.h"

namespace wren {

void syncWeatherTimers(FrameTimer& clouds, FrameTimer& precipitation, const ArtEnvironment& environment, bool shown,
                       double now)
{
    const WeatherState weather = environment.weather();
    const std::optional<double> fixedTime = environment.weatherFixedTime();
    const bool reduce = environment.reduceMotion();
    const bool visible = environment.windowIsVisible();
    const bool cloudsMove = shown && WeatherMotion::cloudCount(weather) > 0 &&
                            WeatherMotion::cloudTime(std::nullopt, fixedTime, reduce, visible, now).animates;
    const bool falling = shown && WeatherMotion::precipitates(weather) &&
                         WeatherMotion::precipitationTime(std::nullopt, fixedTime, reduce, visible, now).animates;
    // A timer is touched only when its state has to change, so this can be called repeatedly
    // without disturbing one that already runs.
    if (cloudsMove != clouds.isActive())
        cloudsMove ? clouds.start() : clouds.stop();
    if (falling != precipitation.isActive())
        falling ? precipitation.start() : precipitation.stop();
}

} // namespace wren

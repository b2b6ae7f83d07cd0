#pragma once

#include "Features/Focus/Art/WeatherState.h"

namespace wren::bench {

/// The heavy rain the focus CPU benches measure: full strength under a nearly covered sky, the plants wet.
inline WeatherState heavyRain()
{
    WeatherState rain;
    rain.kind = WeatherKind::heavyRain;
    rain.intensity = 1;
    rain.cloudCover = 0.9;
    rain.wetness = 0.8;
    return rain;
}

} // namespace wren::bench

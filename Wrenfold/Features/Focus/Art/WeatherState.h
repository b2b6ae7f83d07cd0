#pragma once

#include "Features/Focus/Art/WeatherKind.h"

namespace wren {

/// The weather the art shows. Nothing in the app sets one yet, so every reader sees the default: clear, no
/// clouds, the normal wind and dry plants.
struct WeatherState
{
    WeatherKind kind = WeatherKind::clear;
    /// Strength of precipitation, 0...1.
    double intensity = 0;
    /// Share of the sky covered, 0...1.
    double cloudCover = 0;
    double fogDensity = 0;
    /// Factor on the wind: 1 is the normal wind.
    double windScale = 1;
    /// How wet the plants look, 0...1.
    double wetness = 0;

    bool isRain() const { return wren::isRain(kind); }

    bool operator==(const WeatherState&) const = default;
};

} // namespace wren

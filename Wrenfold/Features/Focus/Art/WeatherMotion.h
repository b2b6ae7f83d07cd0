#pragma once

#include "Features/Focus/Art/WeatherState.h"

#include <optional>

namespace wren::WeatherMotion {

// The arithmetic of the weather layers: how many clouds, streaks and flakes, where a flake is, and which time
// each layer draws. Every position is a function of the index and the time alone.

/// One snowflake: its centre and radius in points.
struct Flake
{
    double x = 0;
    double y = 0;
    double radius = 0;
};

/// No clouds below a cover of 0.2; then 3, rising to 9 at full cover.
int cloudCount(const WeatherState& weather);
/// Rain streaks: 24 at the lightest rain, 110 at full intensity; none unless it rains.
int rainCount(const WeatherState& weather);
/// How far a streak leans right per point of fall: 0.12 up to wind scale 0.4, 0.28 from 1.4.
double rainSlant(const WeatherState& weather);
/// Snowflakes: 25 at the lightest snow, 70 at full intensity; none unless it snows.
int snowCount(const WeatherState& weather);
Flake snowflake(int index, double t, double width, double height);

/// Whether the precipitation layer draws anything at all for this weather.
bool precipitates(const WeatherState& weather);

/// What a weather layer shows: a still frame, an animation on its timer, or (precipitation only) nothing.
struct LayerTime
{
    /// The time to draw; none draws nothing.
    std::optional<double> t;
    /// The layer redraws on its timer.
    bool animates = false;
    bool operator==(const LayerTime&) const = default;
};

/// The first that holds: a fixed time of the layer, then the environment's, gives a still frame at it; reduce
/// motion or a hidden window gives the clouds a still frame at time 0 and the precipitation nothing; otherwise
/// both animate at `now`.
LayerTime cloudTime(std::optional<double> fixedTime, std::optional<double> environmentFixedTime, bool reduceMotion,
                    bool windowIsVisible, double now);
LayerTime precipitationTime(std::optional<double> fixedTime, std::optional<double> environmentFixedTime,
                            bool reduceMotion, bool windowIsVisible, double now);

} // namespace wren::WeatherMotion

/*
 * Turns a weather state into counts, a slant and flake positions, and picks the time a layer
 * draws. Nothing is kept between calls, so the same arguments give the same frame again. The
 * comparisons are written so that a NaN in the weather ends in the plain case: no clouds, no
 * drops, the least slant.
 */
#include "Features/Focus/Art/WeatherMotion.h"

#include "WrenCore/Focus/StableHash.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace wren::WeatherMotion {

namespace {

/// The whole part of a count, saturating and with NaN as 0.
int weatherWholeCount(double value)
{
    if (!(value > 0))
        return 0;
    // The cap is tested before the cast because converting a double beyond the range of int is
    // undefined.
    return value >= 1e6 ? 1'000'000 : static_cast<int>(std::floor(value));
}

} // namespace

int cloudCount(const WeatherState& weather)
{
    if (!(weather.cloudCover >= 0.2))
        return 0;
    // A cover of 0.5 gives 5.5 and so 5 clouds; the limit of 9 matters only for a cover above 1.
    return std::min(weatherWholeCount(weather.cloudCover * 7 + 2), 9);
}

bool precipitates(const WeatherState& weather)
{
    return (weather.isRain() || weather.kind == WeatherKind::snow) && weather.intensity > 0;
}

int rainCount(const WeatherState& weather)
{
    if (!weather.isRain() || !(weather.intensity > 0))
        return 0;
    return weatherWholeCount(86 * weather.intensity + 24);
}

double rainSlant(const WeatherState& weather)
{
    const double s = weather.windScale - 0.4;
    if (!(s >= 0))
        return 0.12;
    // A wind scale of 1 gives 0.12 + 0.16 · 0.6 = 0.216.
    return 0.12 + 0.16 * std::min(s, 1.0);
}

int snowCount(const WeatherState& weather)
{
    if (weather.kind != WeatherKind::snow || !(weather.intensity > 0))
        return 0;
    return weatherWholeCount(45 * weather.intensity + 25);
}

Flake snowflake(int index, double t, double width, double height)
{
    const std::int64_t i = index;
    const double speed = 14 + 20 * StableHash::unit(3 * i + 1);
    // Counts laps of height + 10 points, so the flake falls `speed` points a second and jumps back
    // from height + 5 to −5, outside the rectangle.
    const double phase = StableHash::unit(3 * i + 3) + t * speed / (height + 10);
    const double u = phase - std::floor(phase);
    Flake flake;
    flake.y = (height + 10) * u - 5;
    flake.x = width * StableHash::unit(7 * i + 4) +
              14 * std::sin(2 * std::numbers::pi * StableHash::unit(5 * i + 2) +
                            t * (0.6 + 0.6 * StableHash::unit(5 * i + 1)));
    flake.radius = 1.2 + 1.8 * StableHash::unit(3 * i + 2);
    return flake;
}

LayerTime cloudTime(std::optional<double> fixedTime, std::optional<double> environmentFixedTime, bool reduceMotion,
                    bool windowIsVisible, double now)
{
    // Tested first, so a fixed time holds even with reduced motion or a hidden window.
    if (fixedTime)
        return {*fixedTime, false};
    if (environmentFixedTime)
        return {*environmentFixedTime, false};
    if (reduceMotion || !windowIsVisible)
        return {0.0, false};
    return {now, true};
}

LayerTime precipitationTime(std::optional<double> fixedTime, std::optional<double> environmentFixedTime,
                            bool reduceMotion, bool windowIsVisible, double now)
{
    if (fixedTime)
        return {*fixedTime, false};
    if (environmentFixedTime)
        return {*environmentFixedTime, false};
    if (reduceMotion || !windowIsVisible)
        return {std::nullopt, false};
    return {now, true};
}

} // namespace wren::WeatherMotion

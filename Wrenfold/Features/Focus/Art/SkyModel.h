#pragma once

#include "Features/Focus/Art/Rgb.h"
#include "Features/Focus/Art/SunTimes.h"
#include "Features/Focus/Art/WeatherState.h"
#include "WrenCore/Calendar.h"
#include "WrenCore/Instant.h"

#include <array>
#include <optional>

namespace wren::SkyModel {

/// The sky at one moment.
struct Sky
{
    /// The colour at the top of the sky and at the horizon (opaque sRGB).
    Rgb top;
    Rgb bottom;
    /// Star visibility: 0 none, 1 full night.
    double stars = 0;
    /// The sun's height: 1 at midday, 0 at sunrise and sunset, −1 at midnight.
    double sunAltitude = 0;

    /// The sky greyed and darkened by clouds, fog and precipitation; only cloud cover hides stars (a cover of
    /// about 0.91 hides them all). The default weather leaves it unchanged.
    Sky weathered(const WeatherState& weather) const;

    bool operator==(const Sky&) const = default;
};

struct Keyframe
{
    double hour = 0;
    Sky sky;
};

/// The sky through a schedule day whose sun rises at 6.5 h and sets at 19 h; the last row repeats the first at
/// 24 h so the day wraps without a jump.
inline constexpr std::array<Keyframe, 9> keyframes{{
    {0, {{0.04, 0.06, 0.16}, {0.12, 0.15, 0.30}, 1.0, -1.0}},
    {5, {{0.07, 0.09, 0.22}, {0.20, 0.20, 0.36}, 0.9, -0.4}},
    {6.5, {{0.36, 0.45, 0.70}, {0.99, 0.72, 0.56}, 0.1, 0.0}},
    {9, {{0.40, 0.66, 0.93}, {0.78, 0.90, 0.98}, 0.0, 0.6}},
    {13, {{0.33, 0.62, 0.94}, {0.76, 0.89, 0.99}, 0.0, 1.0}},
    {17, {{0.42, 0.62, 0.88}, {0.92, 0.88, 0.78}, 0.0, 0.45}},
    {19, {{0.38, 0.36, 0.62}, {0.99, 0.62, 0.45}, 0.1, 0.0}},
    {20.5, {{0.10, 0.12, 0.30}, {0.36, 0.26, 0.42}, 0.7, -0.3}},
    {24, {{0.04, 0.06, 0.16}, {0.12, 0.15, 0.30}, 1.0, -1.0}},
}};

/// The sky at an hour of the schedule day, eased between the keyframes around it. The hour is clamped to 0...24
/// (NaN gives 0).
Sky skyAtHour(double hour);
/// The sky at the hour and minute of `instant` in `calendar`, read directly as a schedule hour.
Sky skyAt(Instant instant, const Calendar& calendar);
/// The real local hour mapped onto the schedule day when `sun` is usable: the night before sunrise onto
/// 0...6.5, the day onto 6.5...19, the evening onto 19...24. Otherwise the hour clamped to 0...24.
double scheduleHour(double realHour, const std::optional<SunTimes>& sun);
/// Where the body in the sky stands on its arc, 0...1 from the left end: the sun from sunrise (0) to sunset (1),
/// the moon from dusk (0) to dawn (1).
double bodyPosition(double realHour, const std::optional<SunTimes>& sun);

} // namespace wren::SkyModel

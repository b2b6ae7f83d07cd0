/*
 * Computes sky colours, star visibility and sun height from a table of keyframes, and places the
 * sun or moon on its arc. The table runs on a fixed schedule day, so scheduleHour stretches a real
 * hour onto it and bodyPosition builds on that result. skyAtHour does no such mapping: its caller
 * passes a schedule hour. Weather is a separate step applied to a finished Sky.
 */
#include "Features/Focus/Art/SkyModel.h"

#include <algorithm>
#include <cmath>

namespace wren::SkyModel {

namespace {

constexpr double scheduleSunrise = 6.5;
constexpr double scheduleSunset = 19;

double clampedSkyHour(double hour)
{
    // Written so that NaN gives 0.
    if (!(hour > 0))
        return 0;
    return std::min(hour, 24.0);
}

/// Written as a weighted sum so that s = 1 gives b exactly: a keyframe's own hour shows its row.
double skyLerp(double a, double b, double s)
{
    return a * (1 - s) + b * s;
}

// Alpha is not blended; the result keeps Rgb's default.
Rgb skyLerp(const Rgb& a, const Rgb& b, double s)
{
    return {skyLerp(a.r, b.r, s), skyLerp(a.g, b.g, s), skyLerp(a.b, b.b, s)};
}

Rgb weatheredColor(const Rgb& color, double grey, double darken)
{
    const double luminance = 0.3 * color.r + 0.59 * color.g + 0.11 * color.b;
    const double targetGrey = 0.92 * luminance;
    // The grey leans slightly to blue. White at grey 0.75 and no darkening becomes 0.94 in red and
    // green but about 0.968 in blue.
    const double targetBlue = 0.92 * luminance * 1.04;
    return {(color.r + (targetGrey - color.r) * grey) * (1 - darken),
            (color.g + (targetGrey - color.g) * grey) * (1 - darken),
            (color.b + (targetBlue - color.b) * grey) * (1 - darken), color.a};
}

} // namespace

Sky Sky::weathered(const WeatherState& weather) const
{
    // The caps keep some colour and light in the worst weather: cover, intensity and fog all at 1
    // add up to 1.05, which is cut to 0.75.
    const double grey = std::min(0.6 * weather.cloudCover + 0.15 * weather.intensity + 0.3 * weather.fogDensity, 0.75);
    const double darken = std::min(0.22 * weather.cloudCover + 0.12 * weather.intensity, 0.4);
    Sky out = *this;
    out.top = weatheredColor(top, grey, darken);
    out.bottom = weatheredColor(bottom, grey, darken);
    out.stars = stars * std::max(0.0, 1 - 1.1 * weather.cloudCover);
    return out;
}

Sky skyAtHour(double hour)
{
    const double h = clampedSkyHour(hour);
    // Finds the first keyframe at or after h. Hour 0 stops at row 0, where both neighbours are the
    // same row and t must be 0 to avoid dividing by zero.
    std::size_t i = 0;
    while (i + 1 < keyframes.size() && !(h <= keyframes[i].hour))
        ++i;
    const Keyframe& a = keyframes[i == 0 ? 0 : i - 1];
    const Keyframe& b = keyframes[i];
    const double t = a.hour < b.hour ? (h - a.hour) / (b.hour - a.hour) : 0.0;
    // Smoothstep, flat at both ends, so the sky does not change pace abruptly at a keyframe. Hour
    // 10 lies between 9 and 13: t = 0.25, s = 0.156, sun height 0.6625.
    const double s = t * t * (3 - 2 * t);
    return {skyLerp(a.sky.top, b.sky.top, s), skyLerp(a.sky.bottom, b.sky.bottom, s),
            skyLerp(a.sky.stars, b.sky.stars, s), skyLerp(a.sky.sunAltitude, b.sky.sunAltitude, s)};
}

Sky skyAt(Instant instant, const Calendar& calendar)
{
    const DateComponents parts = calendar.components(instant);
    return skyAtHour(parts.hour + parts.minute / 60.0);
}

double scheduleHour(double realHour, const std::optional<SunTimes>& sun)
{
    const double h = clampedSkyHour(realHour);
    if (!sun || !sun->isUsable())
        return h;
    // The divisions below need 0 < sunrise < sunset < 24. With sunrise 5 and sunset 21, hour 13
    // maps to 8 · 12.5 / 16 + 6.5 = 12.75.
    const double sunrise = sun->sunrise;
    const double sunset = sun->sunset;
    if (h <= sunrise)
        return h * scheduleSunrise / sunrise;
    if (h <= sunset)
        return (h - sunrise) * (scheduleSunset - scheduleSunrise) / (sunset - sunrise) + scheduleSunrise;
    return (h - sunset) * (24 - scheduleSunset) / (24 - sunset) + scheduleSunset;
}

double bodyPosition(double realHour, const std::optional<SunTimes>& sun)
{
    const double s = scheduleHour(realHour, sun);
    constexpr double dayLength = scheduleSunset - scheduleSunrise;
    constexpr double nightLength = 24 - dayLength;
    // Sunset itself already belongs to the night, so the position restarts at 0 there. The night
    // spans midnight without a jump: hours 24 and 0 both give 5 / 11.5, about 0.43.
    if (s >= scheduleSunrise && s < scheduleSunset)
        return (s - scheduleSunrise) / dayLength;
    if (s >= scheduleSunset)
        return (s - scheduleSunset) / nightLength;
    return (s + 24 - scheduleSunset) / nightLength;
}

} // namespace wren::SkyModel

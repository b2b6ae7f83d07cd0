#pragma once

#include "WrenCore/EnumText.h"

#include <QHashFunctions>
#include <QString>
#include <QStringView>

#include <array>
#include <optional>

namespace wren {

/// What the sky does; the raw values are the case names.
enum class WeatherKind {
    clear,
    partlyCloudy,
    cloudy,
    fog,
    drizzle,
    rain,
    heavyRain,
    snow,
    thunderstorm,
};

inline constexpr std::array<WeatherKind, 9> allWeatherKinds = {
    WeatherKind::clear, WeatherKind::partlyCloudy, WeatherKind::cloudy, WeatherKind::fog,         WeatherKind::drizzle,
    WeatherKind::rain,  WeatherKind::heavyRain,    WeatherKind::snow,   WeatherKind::thunderstorm};

QString toString(WeatherKind kind);
/// Exact match against the nine raw values; anything else gives none.
template <> std::optional<WeatherKind> fromString<WeatherKind>(QStringView raw);

/// Drizzle, rain, heavy rain and thunderstorms (snow is not rain).
constexpr bool isRain(WeatherKind kind)
{
    return kind == WeatherKind::drizzle || kind == WeatherKind::rain || kind == WeatherKind::heavyRain ||
           kind == WeatherKind::thunderstorm;
}

inline size_t qHash(WeatherKind value, size_t seed = 0) noexcept
{
    return ::qHash(static_cast<int>(value), seed);
}

} // namespace wren

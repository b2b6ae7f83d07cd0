/*
 * Converts weather kinds to their raw text and back; a new kind needs a case in the switch and an
 * entry in allWeatherKinds, the list the reverse lookup is given.
 */
#include "Features/Focus/Art/WeatherKind.h"

namespace wren {

QString toString(WeatherKind kind)
{
    switch (kind) {
    case WeatherKind::clear:
        return QStringLiteral("clear");
    case WeatherKind::partlyCloudy:
        return QStringLiteral("partlyCloudy");
    case WeatherKind::cloudy:
        return QStringLiteral("cloudy");
    case WeatherKind::fog:
        return QStringLiteral("fog");
    case WeatherKind::drizzle:
        return QStringLiteral("drizzle");
    case WeatherKind::rain:
        return QStringLiteral("rain");
    case WeatherKind::heavyRain:
        return QStringLiteral("heavyRain");
    case WeatherKind::snow:
        return QStringLiteral("snow");
    case WeatherKind::thunderstorm:
        return QStringLiteral("thunderstorm");
    }
    // Reached only by a value outside the enum, which is undefined behaviour; each declared kind
    // returns above.
    Q_UNREACHABLE();
    return {};
}

template <> std::optional<WeatherKind> fromString<WeatherKind>(QStringView raw)
{
    return fromStringAmong<WeatherKind>(raw, allWeatherKinds);
}

} // namespace wren

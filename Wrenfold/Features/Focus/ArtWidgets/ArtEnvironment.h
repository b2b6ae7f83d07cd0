#pragma once

#include "Features/Focus/Art/SunTimes.h"
#include "Features/Focus/Art/WeatherState.h"

#include <QObject>
#include <QPointer>

#include <optional>

namespace wren {

class ReduceMotionSource;

/// What the animated art reads from its surroundings: the reduce-motion setting, whether its window can be seen,
/// the weather, the sun times and a time at which the weather stands still. Environments form a tree: a child follows its parent except for the values set on it, so a
/// page can mark its window hidden without touching the rest of the app. The root belongs to `AppModel` and
/// follows the desktop's reduce-motion setting. Main thread only.
class ArtEnvironment final : public QObject
{
    Q_OBJECT

public:
    /// A root (no `inheritFrom`) or a child of `inheritFrom`, which it follows while both exist.
    explicit ArtEnvironment(ArtEnvironment* inheritFrom = nullptr, QObject* owner = nullptr);

    /// Default false.
    bool reduceMotion() const;
    void setReduceMotion(bool reduce);
    /// Default true.
    bool windowIsVisible() const;
    void setWindowIsVisible(bool visible);
    /// Default: clear weather with wind scale 1.
    WeatherState weather() const;
    void setWeather(const WeatherState& weather);
    /// Default none: the garden reads its hour from the calendar.
    std::optional<SunTimes> sunTimes() const;
    void setSunTimes(const std::optional<SunTimes>& times);
    /// Default none. When set, the clouds and the rain or snow draw one still frame at this time (seconds since
    /// 2001-01-01 00:00 UTC) instead of animating.
    std::optional<double> weatherFixedTime() const;
    void setWeatherFixedTime(std::optional<double> t);
    /// Follows the parent again for every value set on this environment.
    void clearOverrides();

    /// Sets the reduce-motion value from `source` now and whenever it changes, for as long as both exist.
    void followReduceMotion(ReduceMotionSource& source);

Q_SIGNALS:
    /// Any of the values as this environment reads them changed.
    void changed();

private:
    struct Values
    {
        bool reduceMotion = false;
        bool windowIsVisible = true;
        WeatherState weather;
        std::optional<SunTimes> sunTimes;
        std::optional<double> weatherFixedTime;
        bool operator==(const Values&) const = default;
    };
    Values values() const;
    /// Emits `changed` when the values read differ from `before`.
    void notifyIfChanged(Values before);

    QPointer<ArtEnvironment> m_parent;
    std::optional<bool> m_reduceMotion;
    std::optional<bool> m_windowIsVisible;
    std::optional<WeatherState> m_weather;
    // Set to a value that may itself be none: the outer optional says whether this environment sets it.
    std::optional<std::optional<SunTimes>> m_sunTimes;
    std::optional<std::optional<double>> m_weatherFixedTime;
    Values m_last;
};

} // namespace wren

/*
 * Resolves each value by taking the override set here or else what the parent resolves, up to the
 * defaults at the root. A setter stores its override and then has the resolved set compared with
 * m_last, so changed is emitted only on a real difference. A child repeats that check when its
 * parent emits, which carries a change down the tree and stops it where an override hides it.
 */
#include "Features/Focus/ArtWidgets/ArtEnvironment.h"

#include "Platform/ReduceMotionSource.h"

namespace wren {

ArtEnvironment::ArtEnvironment(ArtEnvironment* inheritFrom, QObject* owner) : QObject(owner), m_parent(inheritFrom)
{
    if (inheritFrom)
        connect(inheritFrom, &ArtEnvironment::changed, this, [this] { notifyIfChanged(m_last); });
    // Taken before any change arrives, so the first comparison is against the inherited values
    // rather than the defaults.
    m_last = values();
}

ArtEnvironment::Values ArtEnvironment::values() const
{
    // The QPointer turns null when the parent is destroyed; unset values then read as the
    // defaults.
    const Values inherited = m_parent ? m_parent->values() : Values{};
    return {m_reduceMotion.value_or(inherited.reduceMotion), m_windowIsVisible.value_or(inherited.windowIsVisible),
            m_weather.value_or(inherited.weather), m_sunTimes.value_or(inherited.sunTimes),
            m_weatherFixedTime.value_or(inherited.weatherFixedTime)};
}

void ArtEnvironment::notifyIfChanged(Values before)
{
    // `before` is a copy: callers pass m_last itself.
    m_last = values();
    // m_last is already up to date here, so a slot that calls a setter compares against the new
    // state.
    if (!(m_last == before))
        Q_EMIT changed();
}

bool ArtEnvironment::reduceMotion() const
{
    return values().reduceMotion;
}

void ArtEnvironment::setReduceMotion(bool reduce)
{
    m_reduceMotion = reduce;
    notifyIfChanged(m_last);
}

bool ArtEnvironment::windowIsVisible() const
{
    return values().windowIsVisible;
}

void ArtEnvironment::setWindowIsVisible(bool visible)
{
    m_windowIsVisible = visible;
    notifyIfChanged(m_last);
}

WeatherState ArtEnvironment::weather() const
{
    return values().weather;
}

void ArtEnvironment::setWeather(const WeatherState& weather)
{
    m_weather = weather;
    notifyIfChanged(m_last);
}

std::optional<SunTimes> ArtEnvironment::sunTimes() const
{
    return values().sunTimes;
}

void ArtEnvironment::setSunTimes(const std::optional<SunTimes>& times)
{
    // Passing none still fills the outer optional, so it hides the parent's times; clearOverrides
    // is what follows them again.
    m_sunTimes = times;
    notifyIfChanged(m_last);
}

std::optional<double> ArtEnvironment::weatherFixedTime() const
{
    return values().weatherFixedTime;
}

void ArtEnvironment::setWeatherFixedTime(std::optional<double> t)
{
    m_weatherFixedTime = t;
    notifyIfChanged(m_last);
}

void ArtEnvironment::clearOverrides()
{
    m_reduceMotion.reset();
    m_windowIsVisible.reset();
    m_weather.reset();
    m_sunTimes.reset();
    m_weatherFixedTime.reset();
    notifyIfChanged(m_last);
}

void ArtEnvironment::followReduceMotion(ReduceMotionSource& source)
{
    setReduceMotion(source.reduceMotion());
    connect(&source, &ReduceMotionSource::reduceMotionChanged, this, &ArtEnvironment::setReduceMotion);
}

} // namespace wren

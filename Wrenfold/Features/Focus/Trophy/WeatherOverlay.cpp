/*
 * Draws rain or snow across the whole widget from the last weather, daylight and time handed to
 * setWeather, which stores them and schedules the repaint that paintEvent serves.
 */
#include "Features/Focus/Trophy/WeatherOverlay.h"

#include "Features/Focus/Art/WeatherLayers.h"

#include <QPainter>

namespace wren {

WeatherOverlay::WeatherOverlay(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("forestWeather"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
}

void WeatherOverlay::setWeather(const WeatherState& weather, double daylight, std::optional<double> time)
{
    m_weather = weather;
    m_daylight = daylight;
    m_time = time;
    update();
}

void WeatherOverlay::paintEvent(QPaintEvent*)
{
    // Without a time no painter is opened, so the widget leaves nothing on screen.
    if (!m_time)
        return;
    QPainter painter(this);
    WeatherLayers::paintPrecipitation(painter, rect(), m_weather, m_daylight, *m_time);
}

} // namespace wren

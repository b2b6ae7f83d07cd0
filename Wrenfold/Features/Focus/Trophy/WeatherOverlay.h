#pragma once

#include "Features/Focus/Art/WeatherState.h"

#include <QWidget>

#include <optional>

namespace wren {

/// The rain or snow over the trophy room's forest: mouse-transparent, drawn at the time its owner gives (none
/// draws nothing).
class WeatherOverlay final : public QWidget
{
    Q_OBJECT

public:
    explicit WeatherOverlay(QWidget* parent = nullptr);

    void setWeather(const WeatherState& weather, double daylight, std::optional<double> time);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    WeatherState m_weather;
    double m_daylight = 1;
    std::optional<double> m_time;
};

} // namespace wren

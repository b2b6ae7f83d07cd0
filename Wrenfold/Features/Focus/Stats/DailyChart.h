#pragma once

#include "Features/Focus/Stats/BandBarChartModel.h"
#include "Features/Focus/Stats/CourseScale.h"
#include "Features/Focus/Stats/DayTooltip.h"
#include "WrenCore/Calendar.h"
#include "WrenCore/Focus/Stats.h"

#include <QPointer>
#include <QWidget>

#include <optional>

namespace wren {

class BandBarChart;

/// The week's minutes per day, stacked by course in the course's colour, with the legend below. Pointing at a day
/// dims the others and floats a `DayTooltip` over it; the tooltip lives in `tooltipHost` (the scroll content), so
/// it can rise over the card's title.
class DailyChart final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int chartHeight = 240;
    static constexpr double dimmedOpacity = 0.45;

    DailyChart(QWidget* tooltipHost, QWidget* parent = nullptr);
    ~DailyChart() override;

    /// New figures; a hovered day stays hovered.
    void setData(const QList<Stats::DayGroupMinutes>& data, const QList<Instant>& days, const CourseScale& scale,
                 const Calendar& calendar);

    BandBarChart& chart() const { return *m_chart; }
    /// The shown tooltip, or null.
    DayTooltip* tooltip() const;
    /// The hovered weekday label.
    std::optional<QString> hoveredDay() const;

    /// The y ticks: of the largest day total, 60 without data.
    static QList<double> dailyTicks(const QList<Stats::DayGroupMinutes>& data);
    /// "Mon" in the calendar's locale.
    static QString weekdayLabel(Instant day, const Calendar& calendar);
    /// Columns, bars, legend and labels, with the other days dimmed while `hoveredDay` is set.
    static BandBarChartModel model(const QList<Stats::DayGroupMinutes>& data, const QList<Instant>& days,
                                   const CourseScale& scale, const Calendar& calendar,
                                   const std::optional<QString>& hoveredDay);
    /// The day's entries, most minutes first (stable).
    static QList<Stats::DayGroupMinutes> tooltipRows(const QList<Stats::DayGroupMinutes>& data, Instant date,
                                                     const Calendar& calendar);

protected:
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void rebuild();
    void placeTooltip();

    BandBarChart* m_chart;
    QPointer<QWidget> m_tooltipHost;
    QPointer<DayTooltip> m_tooltip;
    QList<Stats::DayGroupMinutes> m_data;
    QList<Instant> m_days;
    CourseScale m_scale;
    std::optional<Calendar> m_calendar;
};

} // namespace wren

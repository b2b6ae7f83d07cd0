#pragma once

#include "Features/Focus/Stats/BandBarChartModel.h"
#include "WrenCore/Calendar.h"
#include "WrenCore/Focus/Stats.h"

#include <QWidget>

#include <optional>

namespace wren {

class BandBarChart;

/// The weeks' totals as bars in the first course colour: the selected week and the hovered one at full strength,
/// the others dimmed, and one total above the hovered bar, else above the selected one.
class TrendChart final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int chartHeight = 180;
    static constexpr double dimmedOpacity = 0.45;

    explicit TrendChart(QWidget* parent = nullptr);

    /// New figures; a hovered week stays hovered.
    void setData(const QList<Stats::WeekMinutes>& data, Instant selectedWeek, const Calendar& calendar);
    BandBarChart& chart() const { return *m_chart; }

    /// "Mar 3" in the calendar's locale.
    static QString label(Instant weekStart, const Calendar& calendar);
    /// Of the largest week, 60 without data.
    static QList<double> trendTicks(const QList<Stats::WeekMinutes>& data);
    static BandBarChartModel model(const QList<Stats::WeekMinutes>& data, Instant selectedWeek,
                                   const Calendar& calendar, std::optional<int> hovered);

private:
    void rebuild();

    BandBarChart* m_chart;
    QList<Stats::WeekMinutes> m_data;
    Instant m_selectedWeek;
    std::optional<Calendar> m_calendar;
};

} // namespace wren

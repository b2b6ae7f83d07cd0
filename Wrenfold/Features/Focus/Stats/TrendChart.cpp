/*
 * Feeds weekly totals to a bar chart and replaces the chart's whole model whenever the data or the
 * hovered bar changes. setData() stores its arguments and calls rebuild(); the chart's
 * hoveredChanged signal leads to the same place, where the hovered index is read back from the
 * chart. The static model() works from its arguments alone.
 */
#include "Features/Focus/Stats/TrendChart.h"

#include "Features/Focus/Stats/BandBarChart.h"
#include "Features/Focus/Stats/StatsFormat.h"
#include "Features/Shared/CoursePalette.h"
#include "Features/Shared/DateText.h"
#include "WrenCore/Focus/TimeFormatting.h"

#include <QVBoxLayout>

#include <algorithm>

namespace wren {

TrendChart::TrendChart(QWidget* parent) : QWidget(parent), m_chart(new BandBarChart(chartHeight, this))
{
    m_chart->setObjectName(QStringLiteral("trendChart"));
    // Named after its card, as a reader meets it.
    m_chart->setAccessibleName(QStringLiteral("Last 8 weeks"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_chart);
    connect(m_chart, &BandBarChart::hoveredChanged, this, &TrendChart::rebuild);
}

void TrendChart::setData(const QList<Stats::WeekMinutes>& data, Instant selectedWeek, const Calendar& calendar)
{
    m_data = data;
    m_selectedWeek = selectedWeek;
    m_calendar = calendar;
    rebuild();
}

QString TrendChart::label(Instant weekStart, const Calendar& calendar)
{
    return DateText::text(u"MMMd", weekStart, calendar);
}

QList<double> TrendChart::trendTicks(const QList<Stats::WeekMinutes>& data)
{
    // An empty list is scaled for 60, while weeks that all have 0 minutes reach ticks() with 0.
    if (data.isEmpty())
        return StatsFormat::ticks(60);
    double top = 0;
    for (const Stats::WeekMinutes& week : data)
        top = std::max(top, week.minutes);
    return StatsFormat::ticks(top);
}

BandBarChartModel TrendChart::model(const QList<Stats::WeekMinutes>& data, Instant selectedWeek,
                                    const Calendar& calendar, std::optional<int> hovered)
{
    BandBarChartModel result;
    result.roundedTops = true;
    const ThemeColor color = CoursePalette::color(0);
    for (qsizetype index = 0; index < data.size(); ++index) {
        const Stats::WeekMinutes& week = data.at(index);
        const QString weekLabel = label(week.weekStart, calendar);
        const bool isHovered = hovered && *hovered == index;
        const bool isSelected = week.weekStart == selectedWeek;
        const QString duration = TimeFormatting::roundedDurationLabel(week.minutes);
        BandBar bar{week.minutes, color, isHovered || isSelected ? 1.0 : dimmedOpacity,
                    QStringLiteral("Week of ") + weekLabel, duration};
        BandColumn column{weekLabel, {bar}, std::nullopt};
        // With index 7 selected and index 2 hovered, both bars are at full strength but only index
        // 2 carries its total. A hovered index beyond the data matches no week, and then no total
        // shows.
        if (isHovered || (!hovered && isSelected))
            column.annotation = duration;
        result.columns.append(column);
    }
    result.ticks = trendTicks(data);
    // One label per tick, in the same order.
    for (const double tick : std::as_const(result.ticks))
        result.yLabels.append(StatsFormat::axis(tick));
    return result;
}

void TrendChart::rebuild()
{
    if (m_calendar)
        m_chart->setModel(model(m_data, m_selectedWeek, *m_calendar, m_chart->hovered()));
}

} // namespace wren

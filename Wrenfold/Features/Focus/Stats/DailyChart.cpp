/*
 * Turns minutes per day and course into a stacked bar chart and floats a card over the hovered
 * day. New data and hover changes both go through `rebuild`, which makes a whole new model and
 * then calls `placeTooltip`. Days and columns are matched by weekday label and the first match
 * wins, so the days must not repeat a weekday. The card is a child of the host widget, so this
 * class has to move, hide and delete it itself.
 */
#include "Features/Focus/Stats/DailyChart.h"

#include "Features/Focus/Stats/BandBarChart.h"
#include "Features/Focus/Stats/StatsFormat.h"
#include "Features/Shared/DateText.h"
#include "WrenCore/Focus/TimeFormatting.h"

#include <QMap>
#include <QVBoxLayout>

#include <algorithm>

namespace wren {

DailyChart::DailyChart(QWidget* tooltipHost, QWidget* parent)
    : QWidget(parent), m_chart(new BandBarChart(chartHeight, this)), m_tooltipHost(tooltipHost)
{
    m_chart->setObjectName(QStringLiteral("dailyChart"));
    // Named after its card, as a reader meets it.
    m_chart->setAccessibleName(QStringLiteral("Focus per day"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_chart);
    connect(m_chart, &BandBarChart::hoveredChanged, this, &DailyChart::rebuild);
}

DailyChart::~DailyChart()
{
    // The host owns the card as its child, so the card would outlive this widget. The `QPointer`
    // is null if the host went first, and deleting null does nothing.
    delete m_tooltip.data();
}

void DailyChart::setData(const QList<Stats::DayGroupMinutes>& data, const QList<Instant>& days,
                         const CourseScale& scale, const Calendar& calendar)
{
    m_data = data;
    m_days = days;
    m_scale = scale;
    m_calendar = calendar;
    rebuild();
}

DayTooltip* DailyChart::tooltip() const
{
    return m_tooltip && m_tooltip->isVisible() ? m_tooltip.data() : nullptr;
}

std::optional<QString> DailyChart::hoveredDay() const
{
    const auto column = m_chart->hovered();
    if (!column || *column >= m_chart->model().columns.size())
        return std::nullopt;
    return m_chart->model().columns.at(*column).label;
}

QList<double> DailyChart::dailyTicks(const QList<Stats::DayGroupMinutes>& data)
{
    if (data.isEmpty())
        return StatsFormat::ticks(60);
    QMap<double, double> perDay;
    // Entries add up only when they carry the same instant for their day. 30 and 45 minutes on one
    // day and 50 on another give a top of 75.
    for (const Stats::DayGroupMinutes& entry : data)
        perDay[entry.day.unixSeconds()] += entry.minutes;
    double top = 0;
    for (const double minutes : std::as_const(perDay))
        top = std::max(top, minutes);
    return StatsFormat::ticks(top);
}

QString DailyChart::weekdayLabel(Instant day, const Calendar& calendar)
{
    return DateText::text(u"E", day, calendar);
}

BandBarChartModel DailyChart::model(const QList<Stats::DayGroupMinutes>& data, const QList<Instant>& days,
                                    const CourseScale& scale, const Calendar& calendar,
                                    const std::optional<QString>& hoveredDay)
{
    BandBarChartModel result;
    for (const Instant day : days)
        result.columns.append(BandColumn{weekdayLabel(day, calendar), {}, std::nullopt});

    for (const Stats::DayGroupMinutes& entry : data) {
        const QString label = weekdayLabel(entry.day, calendar);
        const auto column = std::find_if(result.columns.begin(), result.columns.end(),
                                         [&](const BandColumn& candidate) { return candidate.label == label; });
        // Such an entry draws no bar, but its minutes still count for the ticks and its course for
        // the legend, as both read all of `data`.
        if (column == result.columns.end())
            continue;
        const QString series = scale.name(entry.groupID);
        BandBar bar;
        bar.value = entry.minutes;
        bar.color = scale.colors({series}).constFirst();
        // Without a hovered day each bar is fully opaque; with one, bars of other days get 0.45.
        // The opacity is part of the model, which is why a hover change needs a new one.
        bar.opacity = !hoveredDay || *hoveredDay == label ? 1.0 : dimmedOpacity;
        bar.accessibleName = label + QStringLiteral(", ") + series;
        bar.accessibleValue = TimeFormatting::roundedDurationLabel(entry.minutes);
        // Append order is stacking order: `BandBarLayout::barRect` puts each bar on those before
        // it, so the order of `data` decides which course lies at the bottom.
        column->bars.append(bar);
    }

    result.ticks = dailyTicks(data);
    for (const double tick : std::as_const(result.ticks))
        result.yLabels.append(StatsFormat::axis(tick));

    QList<std::optional<QUuid>> ids;
    for (const Stats::DayGroupMinutes& entry : data)
        ids.append(entry.groupID);
    const QStringList series = scale.domain(ids);
    const QList<ThemeColor> colors = scale.colors(series);
    for (qsizetype index = 0; index < series.size(); ++index)
        result.legend.append(BandLegendItem{series.at(index), colors.at(index)});
    result.showsLegend = true;
    return result;
}

QList<Stats::DayGroupMinutes> DailyChart::tooltipRows(const QList<Stats::DayGroupMinutes>& data, Instant date,
                                                      const Calendar& calendar)
{
    QList<Stats::DayGroupMinutes> rows;
    for (const Stats::DayGroupMinutes& entry : data) {
        if (calendar.isSameDay(entry.day, date))
            rows.append(entry);
    }
    std::stable_sort(rows.begin(), rows.end(),
                     [](const Stats::DayGroupMinutes& a, const Stats::DayGroupMinutes& b) { return a.minutes > b.minutes; });
    return rows;
}

void DailyChart::rebuild()
{
    // A hover signal can arrive before the first `setData`, and without a calendar there are no
    // labels to build.
    if (!m_calendar)
        return;
    // The hovered column's label, read before the model changes, names the day across a refresh.
    std::optional<QString> hovered;
    if (const auto column = m_chart->hovered(); column && *column < m_days.size())
        hovered = weekdayLabel(m_days.at(*column), *m_calendar);
    m_chart->setModel(model(m_data, m_days, m_scale, *m_calendar, hovered));
    placeTooltip();
}

void DailyChart::placeTooltip()
{
    const auto hovered = hoveredDay();
    // The end iterator means there is no day to show, which lets one test below cover no hover, no
    // calendar and no matching day.
    const auto date = !hovered || !m_calendar ? m_days.cend()
                                              : std::find_if(m_days.cbegin(), m_days.cend(), [&](Instant day) {
                                                    return weekdayLabel(day, *m_calendar) == *hovered;
                                                });
    if (date == m_days.cend() || m_tooltipHost == nullptr || !isVisible()) {
        if (m_tooltip)
            m_tooltip->hide();
        return;
    }
    // Made on first need and reused for later hovers.
    if (m_tooltip == nullptr) {
        m_tooltip = new DayTooltip(m_tooltipHost);
        m_tooltip->setObjectName(QStringLiteral("dayTooltip"));
    }

    const QList<Stats::DayGroupMinutes> rows = tooltipRows(m_data, *date, *m_calendar);
    double total = 0;
    QList<DayTooltip::Line> lines;
    for (const Stats::DayGroupMinutes& row : rows) {
        total += row.minutes;
        lines.append(DayTooltip::Line{m_scale.group(row.groupID), TimeFormatting::roundedDurationLabel(row.minutes)});
    }
    // A day without entries lands here too, as its sum stays 0.
    const QString totalText = total == 0.0 ? QStringLiteral("No focus") : TimeFormatting::roundedDurationLabel(total);
    m_tooltip->setContent(DateText::text(u"EEEEMMMd", *date, *m_calendar), totalText, lines);

    const BandBarLayout layout = m_chart->layout();
    const QSize size = m_tooltip->sizeHint().expandedTo(m_tooltip->minimumSize());
    // `hoveredDay` returned a label above, so the chart has a hovered column to dereference.
    const QRectF local = DayTooltip::tooltipRect(QSizeF(size), layout.bandRect(*m_chart->hovered()),
                                                 layout.plot.top(), QRectF(m_chart->rect()));
    // The rectangle is in chart coordinates but the card lives in the host, so its corner is
    // converted by way of global coordinates.
    const QPoint origin = m_tooltipHost->mapFromGlobal(m_chart->mapToGlobal(local.topLeft().toPoint()));
    m_tooltip->setGeometry(QRect(origin, size));
    m_tooltip->show();
    m_tooltip->raise();
}

void DailyChart::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    // The card is placed in host coordinates and does not follow this widget by itself.
    if (tooltip() != nullptr)
        placeTooltip();
}

void DailyChart::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // A new size changes the band widths and with them the centre the card is placed on.
    if (tooltip() != nullptr)
        placeTooltip();
}

void DailyChart::hideEvent(QHideEvent* event)
{
    // Hiding this widget does not hide the card, which is a child of the host.
    if (m_tooltip)
        m_tooltip->hide();
    QWidget::hideEvent(event);
}

} // namespace wren

/*
 * Connects the focus and library models to the cards of the statistics page. Each trigger, be it a
 * model signal, the timer or the page being shown, ends in refresh, which reads the clock once and
 * updates the week's cards and the year card. A week step goes through setWeekOffset and updates
 * the week's cards alone. The week's cards are all fed from `m_figures`, which showWeek replaces
 * as a whole before it touches any of them.
 */
#include "Features/Focus/Stats/StatsView.h"

#include "Features/Focus/Stats/CourseBreakdown.h"
#include "Features/Focus/Stats/DailyChart.h"
#include "Features/Focus/Stats/StatsCard.h"
#include "Features/Focus/Stats/StatsHeader.h"
#include "Features/Focus/Stats/TrendChart.h"
#include "Features/Focus/Stats/YearHeatmap.h"
#include "Features/Shared/EmptyStateView.h"
#include "Models/AppEnvironment.h"
#include "Models/FocusModel.h"
#include "Models/LibraryModel.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace wren {

// The member order in the class matters here: `m_calendar` is declared before the heatmap and is
// therefore ready when the heatmap takes it. The widgets start without a parent and are adopted by
// the layouts and cards below.
StatsView::StatsView(const FocusContext& context, QWidget* parent)
    : QScrollArea(parent), m_context(context), m_calendar(context.environment.currentCalendar()),
      m_column(new QWidget), m_header(new StatsHeader), m_dailyCard(new StatsCard(QStringLiteral("Focus per day"))),
      m_breakdownCard(new StatsCard(QStringLiteral("By course"))),
      m_trendCard(new StatsCard(QStringLiteral("Last 8 weeks"))), m_yearCard(new StatsCard(QStringLiteral("This year"))),
      m_breakdown(new CourseBreakdown), m_trendChart(new TrendChart),
      m_yearHeatmap(new YearHeatmap(HeatmapGrid{}, yearCell, yearGap, m_calendar))
{
    setObjectName(QStringLiteral("statsView"));
    // The content follows the viewport's width, which the centring needs and which fits with the
    // horizontal scroll bar being off.
    setWidgetResizable(true);
    // The page holds no control to Tab to: it keeps its stop for scrolling by keys, and says what it is.
    setAccessibleName(QStringLiteral("Stats"));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);

    // The column: at most 780 wide with its padding, centred in the scroll area.
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("statsContent"));
    auto* centring = new QHBoxLayout(content);
    centring->setContentsMargins(0, 0, 0, 0);
    centring->addStretch(1);
    m_column->setMaximumWidth(maximumColumnWidth);
    m_column->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // Against the two stretches of 1, the column gets nearly the whole width, about 588 of 600.
    // Once it reaches its maximum, the rest is split evenly between the two sides.
    centring->addWidget(m_column, 100);
    centring->addStretch(1);

    auto* column = new QVBoxLayout(m_column);
    column->setContentsMargins(28, 24, 28, 24);
    column->setSpacing(16);
    m_breakdownCard->setObjectName(QStringLiteral("byCourseCard"));
    m_dailyCard->setObjectName(QStringLiteral("focusPerDayCard"));
    m_trendCard->setObjectName(QStringLiteral("trendCard"));
    m_yearCard->setObjectName(QStringLiteral("yearCard"));
    for (QWidget* part : {static_cast<QWidget*>(m_header), static_cast<QWidget*>(m_dailyCard),
                          static_cast<QWidget*>(m_breakdownCard), static_cast<QWidget*>(m_trendCard),
                          static_cast<QWidget*>(m_yearCard)})
        column->addWidget(part);
    column->addStretch(1);

    m_breakdownCard->setContent(m_breakdown);
    m_trendCard->setContent(m_trendChart);
    m_yearCard->setContent(m_yearHeatmap);
    // QScrollArea expects the widget's layout to be in place before this call.
    setWidget(content);

    connect(m_header, &StatsHeader::previousWeek, this, [this] { setWeekOffset(m_weekOffset - 1); });
    connect(m_header, &StatsHeader::nextWeek, this, [this] { setWeekOffset(std::min<qint64>(m_weekOffset + 1, 0)); });
    connect(m_header, &StatsHeader::thisWeek, this, [this] { setWeekOffset(0); });
    connect(&m_context.focus, &FocusModel::sessionsChanged, this, &StatsView::refresh);
    connect(&m_context.library, &LibraryModel::activeGroupsChanged, this, &StatsView::refresh);
    connect(&m_context.library, &LibraryModel::archivedGroupsChanged, this, &StatsView::refresh);
    m_timer.setInterval(refreshInterval);
    connect(&m_timer, &QTimer::timeout, this, &StatsView::refresh);

    // Fills the cards before the page is first shown. The timer is not started here but in
    // showEvent.
    refresh();
}

StatsView::~StatsView() = default;

void StatsView::setWeekOffset(qint64 offset)
{
    // Clamped before the comparison, so asking for a future week while at 0 counts as no change
    // and computes nothing.
    offset = std::min<qint64>(offset, 0);
    if (offset == m_weekOffset)
        return;
    m_weekOffset = offset;
    // The year card does not follow the week navigation, so a step leaves it (and its cost) alone.
    showWeek(m_context.environment.clock.now());
}

void StatsView::refresh()
{
    // One reading serves both calls, so the week and the year agree even when midnight falls
    // between them.
    const Instant now = m_context.environment.clock.now();
    showWeek(now);
    showYear(now);
}

void StatsView::showWeek(Instant now)
{
    m_figures = StatsFigures::compute(m_context.focus.sessions(), m_context.library.activeGroups(),
                                      m_context.library.archivedGroups(), now, m_weekOffset, m_calendar);
    m_header->setFigures(m_figures);

    // Only this card swaps: a fresh chart (its hover empty) or the empty state.
    if (m_figures.showsDailyChart) {
        // An existing chart is kept and given new data. One is built just when the card comes from
        // the empty state or has no content yet.
        if (m_dailyChart == nullptr) {
            // setContent deletes the old widget, so its pointer is dropped first. That keeps at
            // most one of the two pointers set, and the null checks here rely on it.
            m_emptyState = nullptr;
            m_dailyChart = new DailyChart(widget());
            m_dailyCard->setContent(m_dailyChart);
        }
        m_dailyChart->setData(m_figures.daily, m_figures.days, CourseScale{m_figures.courses}, m_calendar);
    } else {
        if (m_emptyState == nullptr) {
            m_dailyChart = nullptr;
            m_emptyState = new EmptyStateView(QStringLiteral("chart.bar"), m_figures.emptyTitle,
                                              QStringLiteral("Sessions you plant show up here."));
            m_emptyState->setObjectName(QStringLiteral("statsEmptyState"));
            m_emptyState->setFixedHeight(180);
            m_dailyCard->setContent(m_emptyState);
        }
        // Set on a reused empty state too, since its wording changes between this week and an
        // earlier one.
        m_emptyState->setTitle(m_figures.emptyTitle);
    }

    m_breakdownCard->setVisible(m_figures.showsBreakdown);
    m_breakdownCard->setDetail(m_figures.breakdownDetail);
    // Filled even while the card is hidden, so its data is current whenever it appears again.
    m_breakdown->setData(m_figures.totals, m_figures.untouched, m_figures.total, m_figures.courses);
    m_trendChart->setData(m_figures.weekly, m_figures.week.start, m_calendar);
}

void StatsView::showYear(Instant now)
{
    // The year ignores the week navigation and reads the desktop's calendar afresh each time.
    const Calendar yearCalendar = m_context.environment.currentCalendar();
    // The same calendar groups the sessions into days, lays out the 53 weeks and goes to the
    // heatmap with them, so that a session's day and its square cannot disagree about the time
    // zone.
    m_yearHeatmap->setGrid(
        HeatmapGrid::build(HeatmapGrid::minutesByDay(m_context.focus.sessions(), yearCalendar), now, yearWeeks,
                           yearCalendar),
        yearCalendar);
}

void StatsView::showEvent(QShowEvent* event)
{
    QScrollArea::showEvent(event);
    // The timer stands still while the page is hidden, so the week or day may have changed since
    // the last refresh. Starting the timer afterwards gives a full interval until the next one.
    refresh();
    m_timer.start();
}

void StatsView::hideEvent(QHideEvent* event)
{
    // This ends the periodic refresh alone; the model signals stay connected and still update a
    // hidden page.
    m_timer.stop();
    QScrollArea::hideEvent(event);
}

} // namespace wren

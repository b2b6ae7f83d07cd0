#pragma once

#include "Features/Focus/FocusContext.h"
#include "Features/Focus/Stats/DailyChart.h"
#include "Features/Focus/Stats/StatsFigures.h"
#include "Features/Shared/EmptyStateView.h"
#include "WrenCore/Calendar.h"

#include <QPointer>
#include <QScrollArea>
#include <QTimer>

namespace wren {

class CourseBreakdown;
class StatsCard;
class StatsHeader;
class TrendChart;
class YearHeatmap;

/// The Stats tab: the selected week's title, total and navigation, then the cards "Focus per day", "By course",
/// "Last 8 weeks" and "This year", in a scrolling column. It only reads the models. The figures are computed
/// afresh every 300 s while shown, on every change of the sessions or courses, and on every week step; the week
/// offset starts at 0 each time the tab is built.
class StatsView final : public QScrollArea
{
    Q_OBJECT

public:
    static constexpr int refreshInterval = 300'000; // ms
    static constexpr int maximumColumnWidth = 780;
    /// The year card: 53 weeks of 11 px days, 3 apart.
    static constexpr qint64 yearWeeks = 53;
    static constexpr double yearCell = 11;
    static constexpr double yearGap = 3;

    /// `context` outlives the view; the calendar is the current one now.
    explicit StatsView(const FocusContext& context, QWidget* parent = nullptr);
    ~StatsView() override;

    /// Recomputes everything for the clock's present moment; a week step recomputes only the week's figures.
    void refresh();

    qint64 weekOffset() const { return m_weekOffset; }
    void setWeekOffset(qint64 offset);
    const StatsFigures& figures() const { return m_figures; }
    const QTimer& refreshTimer() const { return m_timer; }

    StatsHeader& header() const { return *m_header; }
    StatsCard& dailyCard() const { return *m_dailyCard; }
    StatsCard& breakdownCard() const { return *m_breakdownCard; }
    StatsCard& trendCard() const { return *m_trendCard; }
    StatsCard& yearCard() const { return *m_yearCard; }
    /// The per-day card's content: one of these is null.
    DailyChart* dailyChart() const { return m_dailyChart; }
    EmptyStateView* emptyState() const { return m_emptyState; }
    CourseBreakdown& breakdown() const { return *m_breakdown; }
    TrendChart& trendChart() const { return *m_trendChart; }
    YearHeatmap& yearHeatmap() const { return *m_yearHeatmap; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    /// The header and the cards of the selected week.
    void showWeek(Instant now);
    /// The year card, always ending with the week of `now`.
    void showYear(Instant now);

    FocusContext m_context;
    Calendar m_calendar;
    qint64 m_weekOffset = 0;
    StatsFigures m_figures;
    QTimer m_timer;

    QWidget* m_column;
    StatsHeader* m_header;
    StatsCard* m_dailyCard;
    StatsCard* m_breakdownCard;
    StatsCard* m_trendCard;
    StatsCard* m_yearCard;
    QPointer<DailyChart> m_dailyChart;
    QPointer<EmptyStateView> m_emptyState;
    CourseBreakdown* m_breakdown;
    TrendChart* m_trendChart;
    YearHeatmap* m_yearHeatmap;
};

} // namespace wren

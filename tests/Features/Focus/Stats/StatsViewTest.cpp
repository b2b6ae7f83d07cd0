/*
 * Drives the whole statistics view in a window, with the fixture's database and clock behind it. A
 * session goes into the database, the focus model hears of it, and the view rebuilds its header,
 * daily chart or empty state, breakdown, trend and year heatmap. The tests then read those parts
 * back through the view's accessors and click its header buttons. A last test without the fixture
 * feeds damaged figures straight to the separate charts.
 */
#include "Features/Focus/Stats/StatsView.h"

#include "Features/Focus/Screens/FocusScreenFixture.h"
#include "Features/Focus/Stats/BandBarChart.h"
#include "Features/Focus/Stats/CourseBreakdown.h"
#include "Features/Focus/Stats/StatsCard.h"
#include "Features/Focus/Stats/StatsHeader.h"
#include "Features/Focus/Stats/TrendChart.h"
#include "Features/Focus/Stats/HeatmapCanvas.h"
#include "Features/Focus/Stats/YearHeatmap.h"
#include "Features/Shared/LinkButton.h"
#include "WrenCore/Focus/TimerState.h"

#include <QLabel>
#include <QTest>
#include <QToolButton>

#include <limits>

namespace wren::test {
namespace {

class StatsViewTest : public FocusScreenFixture
{
protected:
    Instant local(const char* time) const { return test::at(QString::fromLatin1(time), berlin()); }

    /// Records a completed session of `minutes` starting at `start` and waits for the model to hear it.
    void recordSession(Instant start, double minutes, std::optional<QUuid> group = std::nullopt)
    {
        // The count is taken before the write, because the model hears of the session later.
        // Waiting for it to grow keeps a test from reading the view too early. A failed ASSERT
        // leaves only this helper, and the calling test goes on.
        const qsizetype before = focus().sessions().size();
        const PlannedSession planned(QUuid::createUuid(), start, minutes * 60, TreeSpecies::pine, group);
        ASSERT_TRUE(database().recordSession(TimerState::completed(planned, start + minutes * 60)));
        ASSERT_TRUE(waitUntil([&] { return focus().sessions().size() > before; }));
    }

    StatsView& showStats()
    {
        m_view = new StatsView(context());
        showInWindow(m_view, 760, 900);
        return *m_view;
    }

    // Null until a test calls showStats. Courses or sessions may be added before that call or
    // after it.
    StatsView* m_view = nullptr;
};

TEST_F(StatsViewTest, AnEmptyDatabaseShowsThisWeeksEmptyState)
{
    StatsView& view = showStats();
    EXPECT_EQ(view.header().title().text(), QStringLiteral("This week"));
    EXPECT_EQ(view.header().total().text(), QStringLiteral("0 min focused"));
    // The empty state and the daily chart exclude each other: one accessor returns null while the
    // other has a widget. Tests check for null before they go on to use the one they expect.
    ASSERT_NE(view.emptyState(), nullptr);
    EXPECT_EQ(view.dailyChart(), nullptr);
    EXPECT_EQ(view.emptyState()->title(), QStringLiteral("No Focus Yet This Week"));
    EXPECT_EQ(view.emptyState()->symbol(), QStringLiteral("chart.bar"));
    EXPECT_EQ(view.emptyState()->description(), QStringLiteral("Sessions you plant show up here."));
    EXPECT_FALSE(view.breakdownCard().isVisible());
    EXPECT_TRUE(view.trendCard().isVisible());
    EXPECT_TRUE(view.yearCard().isVisible());
    // The trend keeps its eight columns without any session, so its card stays visible beside the
    // empty state.
    EXPECT_EQ(view.trendChart().chart().model().columns.size(), 8);
    EXPECT_FALSE(view.header().back().isVisible());
    EXPECT_FALSE(view.header().next().isEnabled());
    EXPECT_TRUE(view.header().previous().isEnabled());
    EXPECT_EQ(view.header().previous().accessibleName(), QStringLiteral("Previous Week"));
    EXPECT_EQ(view.header().next().toolTip(), QStringLiteral("Next week"));
    EXPECT_TRUE(view.refreshTimer().isActive());
}

TEST_F(StatsViewTest, TwoIdleCoursesAreListedAsUntouched)
{
    addCourse(QStringLiteral("Calculus"));
    addCourse(QStringLiteral("<i>x</i>"));
    StatsView& view = showStats();
    EXPECT_NE(view.emptyState(), nullptr);
    ASSERT_TRUE(view.breakdownCard().isVisible());
    EXPECT_EQ(view.breakdownCard().detail(), QStringLiteral("Study balance"));
    // A week without focus still lists both courses, with a dash for the share, because they are
    // untouched in the current week.
    EXPECT_EQ(view.breakdown().rowTexts(), (QList<QStringList>{{"Calculus", "No focus", "\u2014"},
                                                               {"<i>x</i>", "No focus", "\u2014"}}));
    // Course names never become markup.
    for (const QLabel* label : view.findChildren<QLabel*>())
        EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->text().toStdString();
}

TEST_F(StatsViewTest, StepsBackAndReturnsToThisWeekInOneStep)
{
    addCourse(QStringLiteral("Calculus"));
    StatsView& view = showStats();
    QTest::mouseClick(&view.header().previous(), Qt::LeftButton);
    EXPECT_EQ(view.header().title().text(), QStringLiteral("Last week"));
    EXPECT_EQ(view.emptyState()->title(), QStringLiteral("No Focus That Week"));
    EXPECT_FALSE(view.breakdownCard().isVisible());
    EXPECT_TRUE(view.header().back().isVisible());
    EXPECT_TRUE(view.header().next().isEnabled());

    QTest::mouseClick(&view.header().previous(), Qt::LeftButton);
    // Two steps back from the week of 10 March give 24 February to 2 March, and the trend's last
    // column moves along with the title.
    EXPECT_EQ(view.weekOffset(), -2);
    EXPECT_EQ(view.header().title().text(), QStringLiteral("24 Feb \u2013 2 Mar 2025"));
    EXPECT_EQ(view.trendChart().chart().model().columns.last().label, QStringLiteral("24 Feb"));

    // The back button goes from -2 to 0 in one click, where the next button would take two.
    QTest::mouseClick(&view.header().back(), Qt::LeftButton);
    EXPECT_EQ(view.weekOffset(), 0);
    EXPECT_EQ(view.header().title().text(), QStringLiteral("This week"));
    EXPECT_FALSE(view.header().back().isVisible());
    EXPECT_FALSE(view.header().next().isEnabled());
    // The next button is disabled in the current week, so this click must leave the offset at 0
    // and not lead into the future.
    QTest::mouseClick(&view.header().next(), Qt::LeftButton);
    EXPECT_EQ(view.weekOffset(), 0);
}

TEST_F(StatsViewTest, ANewSessionShowsAtOnceAndMidnightMovesTheWeekOnRefresh)
{
    StatsView& view = showStats();
    recordSession(local("2025-03-10 09:00"), 25);
    // No refresh is called here: the view has to follow the model on its own, and swap the empty
    // state for the daily chart.
    EXPECT_EQ(view.header().total().text(), QStringLiteral("25 min focused"));
    ASSERT_NE(view.dailyChart(), nullptr);
    EXPECT_EQ(view.emptyState(), nullptr);
    EXPECT_TRUE(view.breakdownCard().isVisible());

    // Left open past the week's last midnight: the next refresh shows the new week as "This week".
    m_clock.set(local("2025-03-17 00:01"));
    // The offset is still 0 and is counted from the clock, so the new Monday makes 17 March the
    // shown week. The 25 minutes of 10 March now belong to last week and leave the total.
    view.refresh();
    EXPECT_EQ(view.header().title().text(), QStringLiteral("This week"));
    EXPECT_EQ(view.header().total().text(), QStringLiteral("0 min focused"));
    EXPECT_NE(view.emptyState(), nullptr);
    EXPECT_EQ(view.figures().week.start, local("2025-03-17 00:00"));
}

TEST_F(StatsViewTest, TheYearCardHoldsEverySessionAndIgnoresTheWeekSteps)
{
    StatsView& view = showStats();
    recordSession(local("2025-03-10 09:00"), 50);
    recordSession(local("2025-03-10 14:00"), 40);
    recordSession(local("2024-11-05 09:00"), 20);
    // The grid is copied by value, so it can be compared with the canvas after the week has
    // changed.
    const HeatmapGrid grid = view.yearHeatmap().canvas().grid();
    ASSERT_EQ(grid.columns.size(), 53);
    const HeatmapCanvas& canvas = view.yearHeatmap().canvas();
    EXPECT_EQ(canvas.size() - QSize(canvas.trailingRoom(), 0), QSize(739, 111));
    // Only cells with focus are collected, so a stray level on another day would fail the
    // comparison. The sessions of 50 and 40 minutes add up to 90 on 10 March and reach level 3;
    // the 20 minutes in November reach level 1.
    QHash<Instant, qint64> levels;
    for (const QList<HeatmapGrid::Cell>& column : grid.columns)
        for (const HeatmapGrid::Cell& cell : column)
            if (cell.level > 0)
                levels.insert(cell.date, cell.level);
    EXPECT_EQ(levels, (QHash<Instant, qint64>{{local("2025-03-10 00:00"), 3}, {local("2024-11-05 00:00"), 1}}));

    QTest::mouseClick(&view.header().previous(), Qt::LeftButton);
    EXPECT_EQ(view.yearHeatmap().canvas().grid(), grid);
}

TEST_F(StatsViewTest, TheRefreshTimerRunsOnlyWhileShown)
{
    StatsView& view = showStats();
    // The interval is in milliseconds, so this is five minutes.
    EXPECT_EQ(view.refreshTimer().interval(), 300'000);
    EXPECT_TRUE(view.refreshTimer().isActive());
    view.hide();
    EXPECT_FALSE(view.refreshTimer().isActive());
}

TEST_F(StatsViewTest, AHoveredDaySurvivesARefresh)
{
    StatsView& view = showStats();
    recordSession(local("2025-03-10 09:00"), 25);
    ASSERT_NE(view.dailyChart(), nullptr);
    // Column 0 is Monday 10 March. The second session falls on Tuesday and makes the chart take
    // new data; the tooltip must stay with Monday's 25 minutes and neither vanish nor show
    // Tuesday's 30.
    view.dailyChart()->chart().setHovered(0);
    recordSession(local("2025-03-11 09:00"), 30);
    EXPECT_EQ(view.dailyChart()->hoveredDay(), QStringLiteral("Mon"));
    ASSERT_NE(view.dailyChart()->tooltip(), nullptr);
    EXPECT_EQ(view.dailyChart()->tooltip()->totalText(), QStringLiteral("25 min"));
}

// Damaged data: a restored database can hold infinite or absurd focused seconds. Every part builds, every label
// is defined and nothing converts out of range (the sanitizer run checks the last part).
TEST(StatsViewDamagedData, InfiniteAndAbsurdMinutesBuildEveryPart)
{
    const Calendar calendar = berlin();
    const Instant now = test::at(QStringLiteral("2025-03-12 10:00"), calendar);
    for (const double seconds : {std::numeric_limits<double>::infinity(), 1e300}) {
        SCOPED_TRACE(seconds);
        FocusSession session;
        session.id = QUuid::createUuid();
        // Start and end are ordinary times an hour apart, so the focused seconds are the only
        // damaged value.
        session.startedAt = now - 3600;
        session.endedAt = now;
        session.focusedSeconds = seconds;
        const StatsFigures figures = StatsFigures::compute({session}, {}, {}, now, 0, calendar);

        // The host lives on the stack and is the parent of the three parts made with new, so they
        // are deleted with it at the end of each pass.
        QWidget host;
        host.resize(700, 600);
        auto* daily = new DailyChart(&host, &host);
        daily->resize(600, DailyChart::chartHeight);
        daily->setData(figures.daily, figures.days, CourseScale{}, calendar);
        auto* trend = new TrendChart(&host);
        trend->setData(figures.weekly, figures.week.start, calendar);
        auto* breakdown = new CourseBreakdown(&host);
        breakdown->setData(figures.totals, figures.untouched, figures.total, figures.courses);
        host.show();
        // Index 2 is Wednesday 12 March, the day of the damaged session, so the hover builds the
        // tooltip from its minutes.
        daily->chart().setHovered(2);
        // Grabbing renders the host and its children into a pixmap, which runs the paint code with
        // the damaged values too.
        host.grab();

        for (const QString& label : daily->chart().model().yLabels + trend->chart().model().yLabels)
            EXPECT_FALSE(label.isEmpty());
        // 65 is the limit of StatsFormat::ticks: the tick at 0 and 64 steps. Without it 1e300
        // seconds would ask for an endless axis.
        EXPECT_LE(daily->chart().model().ticks.size(), 65);
        for (const QStringList& row : breakdown->rowTexts())
            EXPECT_FALSE(row.contains(QString()));
        EXPECT_FALSE(figures.totalText.isEmpty());
    }
}

} // namespace
} // namespace wren::test

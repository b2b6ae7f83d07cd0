#include "WrenCore/Focus/HeatmapGrid.h"

#include "WrenCore/Focus/Stats.h"

#include "support/WrenTest.h"

#include <random>

namespace wren {
namespace {

FocusSession session(Instant startedAt, double focusedMinutes)
{
    FocusSession s;
    s.id = QUuid::createUuid();
    s.startedAt = startedAt;
    s.endedAt = startedAt + focusedMinutes * 60;
    s.focusedSeconds = focusedMinutes * 60;
    return s;
}

QDate dateOf(const HeatmapGrid::Cell& cell, const Calendar& calendar)
{
    return calendar.dateOf(cell.date);
}

QList<qint64> labelColumns(const HeatmapGrid& grid)
{
    QList<qint64> columns;
    for (const HeatmapGrid::MonthLabel& label : grid.monthLabels)
        columns.append(label.column);
    return columns;
}

TEST(HeatmapGridTest, Levels)
{
    const std::pair<double, qint64> cases[] = {
        {0, 0},  {0.00005, 0}, {0.0001, 1}, {29.99, 1}, {30, 2}, {59.9, 2},
        {60, 3}, {119.9, 3},   {120, 4},    {1e9, 4},   {-5, 0}, {std::numeric_limits<double>::quiet_NaN(), 0}};
    for (const auto& [minutes, level] : cases)
        EXPECT_EQ(HeatmapGrid::level(minutes), level) << minutes;
}

TEST(HeatmapGridTest, SessionCountsWhollyOnTheDayItStarted)
{
    const Calendar berlin = test::berlin();
    const QHash<Instant, double> byDay = HeatmapGrid::minutesByDay(
        {session(test::at("2025-03-11 23:30", berlin), 60), session(test::at("2025-03-11 08:00", berlin), 0.5)},
        berlin);
    EXPECT_EQ(byDay, (QHash<Instant, double>{{test::at("2025-03-11 00:00", berlin), 60.5}}));
}

class HeatmapYearTest : public ::testing::Test
{
protected:
    Instant at(const char* local) const { return test::at(QString::fromLatin1(local), m_berlin); }

    const Calendar m_berlin = test::berlin(QLocale(QStringLiteral("en_GB")));
    const Instant m_now = at("2025-03-12 12:00");
};

TEST_F(HeatmapYearTest, FiftyThreeWeeksEndingWithTheCurrentOne)
{
    const QHash<Instant, double> byDay{{at("2024-03-11 00:00"), 45},
                                       {at("2025-03-09 00:00"), 0}, // given up at once
                                       {at("2025-03-12 00:00"), 130},
                                       {at("2025-03-13 00:00"), 50}}; // a future day's minutes never show
    const HeatmapGrid grid = HeatmapGrid::build(byDay, m_now, 53, m_berlin);

    ASSERT_EQ(grid.columns.size(), 53);
    for (const QList<HeatmapGrid::Cell>& column : grid.columns)
        ASSERT_EQ(column.size(), 7);
    EXPECT_EQ(grid.columns[0][0], (HeatmapGrid::Cell{at("2024-03-11 00:00"), 45, 2, false, false}));
    EXPECT_EQ(grid.columns[51][6], (HeatmapGrid::Cell{at("2025-03-09 00:00"), 0, 0, false, false}));

    const QList<HeatmapGrid::Cell>& current = grid.columns.last();
    EXPECT_EQ(dateOf(current[0], m_berlin), QDate(2025, 3, 10));
    EXPECT_EQ(current[2], (HeatmapGrid::Cell{at("2025-03-12 00:00"), 130, 4, false, true}));
    for (int d = 3; d < 7; ++d) {
        EXPECT_EQ(dateOf(current[d], m_berlin), QDate(2025, 3, 10).addDays(d));
        EXPECT_EQ(current[d], (HeatmapGrid::Cell{current[d].date, 0, 0, true, false}));
    }

    EXPECT_EQ(labelColumns(grid), (QList<qint64>{0, 3, 8, 12, 16, 21, 25, 30, 34, 38, 43, 47, 51}));
    EXPECT_EQ(grid.monthLabels.first().date, at("2024-03-11 00:00"));
    EXPECT_EQ(dateOf(grid.columns[51][0], m_berlin), QDate(2025, 3, 3));
}

TEST_F(HeatmapYearTest, PartialFirstMonthLosesItsLabelOnlyWhenTheNextIsTooClose)
{
    // First column 28 December: January's label at column 1 pushes December's out.
    const HeatmapGrid december28 = HeatmapGrid::build({}, at("2021-02-03 12:00"), 6, m_berlin);
    ASSERT_EQ(dateOf(december28.columns[0][0], m_berlin), QDate(2020, 12, 28));
    EXPECT_EQ(december28.monthLabels,
              (QList<HeatmapGrid::MonthLabel>{{1, at("2021-01-04 00:00")}, {5, at("2021-02-01 00:00")}}));

    // First column 14 December: January falls at column 3 and both labels stay.
    const HeatmapGrid december14 = HeatmapGrid::build({}, at("2021-01-20 12:00"), 6, m_berlin);
    EXPECT_EQ(december14.monthLabels,
              (QList<HeatmapGrid::MonthLabel>{{0, at("2020-12-14 00:00")}, {3, at("2021-01-04 00:00")}}));
}

TEST_F(HeatmapYearTest, NoWeeksGiveAnEmptyGrid)
{
    EXPECT_EQ(HeatmapGrid::build({{at("2025-03-12 00:00"), 10}}, m_now, 0, m_berlin), HeatmapGrid{});
    EXPECT_EQ(HeatmapGrid::build({}, m_now, -4, m_berlin), HeatmapGrid{});
}

// The day starts come from the fast path; they must be the calendar's own, or cells miss their minutes.
class HeatmapZoneTest : public ::testing::TestWithParam<const char*>
{
};

TEST_P(HeatmapZoneTest, MatchesTheCalendarsDayStarts)
{
    const Calendar calendar = test::calendar(GetParam());
    const Instant now = test::at("2025-03-12 12:00", calendar);
    std::mt19937_64 random(53);
    std::uniform_real_distribution<double> spread(now.unixSeconds() - 10 * 365.25 * 86400, now.unixSeconds());
    QList<FocusSession> sessions;
    QHash<Instant, double> expected;
    for (int i = 0; i < 5000; ++i) {
        sessions.append(session(Instant(spread(random)), (i % 36) * 5 + 5));
        expected[calendar.startOfDay(sessions.last().startedAt)] += sessions.last().focusedSeconds / 60;
    }
    const QHash<Instant, double> byDay = HeatmapGrid::minutesByDay(sessions, calendar);
    EXPECT_EQ(byDay, expected);

    const qint64 weeks = 10 * 53;
    const HeatmapGrid grid = HeatmapGrid::build(byDay, now, weeks, calendar);
    const Instant first = *calendar.addWeeks(Stats::week(now, calendar).start, -int(weeks - 1));
    ASSERT_EQ(grid.columns.size(), weeks);
    for (qint64 w = 0; w < weeks; ++w) {
        for (qint64 d = 0; d < 7; ++d) {
            const HeatmapGrid::Cell& cell = grid.columns[w][d];
            ASSERT_EQ(cell.date, calendar.startOfDay(*calendar.addDays(first, int(7 * w + d)))) << w << " " << d;
            if (!cell.isFuture) {
                ASSERT_EQ(cell.minutes, expected.value(cell.date, 0)) << w << " " << d;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Zones, HeatmapZoneTest,
                         ::testing::Values("Europe/Berlin", "America/Sao_Paulo", "America/Havana"),
                         [](const auto& info) {
                             return QString::fromLatin1(info.param).section(u'/', 1).toStdString();
                         });

TEST(HeatmapGridTest, HavanaSessionJustAfterTheFirstOfTwoMidnightsShowsOnItsDay)
{
    // On 2024-11-03 Havana's clocks went back from 01:00 to 00:00, so the day has two midnights: adding days
    // lands on the first, while the day's start is the calendar's answer.
    const Calendar havana = test::calendar("America/Havana");
    const Instant early = test::at("2024-11-03 00:28", havana);
    ASSERT_EQ(early, test::utc("2024-11-03 04:28"));
    const QHash<Instant, double> byDay = HeatmapGrid::minutesByDay({session(early, 25)}, havana);
    const HeatmapGrid grid = HeatmapGrid::build(byDay, test::at("2024-11-06 12:00", havana), 2, havana);

    const HeatmapGrid::Cell& sunday = grid.columns[0][6];
    ASSERT_EQ(havana.dateOf(sunday.date), QDate(2024, 11, 3));
    EXPECT_EQ(sunday.minutes, 25);
    EXPECT_EQ(sunday.level, 1);
}

} // namespace
} // namespace wren

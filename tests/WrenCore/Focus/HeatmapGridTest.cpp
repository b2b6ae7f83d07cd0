/*
 * Checks how focus sessions become a heatmap of week columns with seven day cells each. Sessions
 * go through minutesByDay, which gives a map from a day's first moment to its minutes; build then
 * looks each cell's date up in that map and adds the level, the flags and the month labels. The
 * two halves meet only in the key, so both must name the same instant for a day, even where a
 * clock change skips or repeats midnight. The later tests therefore compare keys and cell dates
 * with the calendar's own day starts in several zones.
 */
#include "WrenCore/Focus/HeatmapGrid.h"

#include "WrenCore/Focus/Stats.h"

#include "support/WrenTest.h"

#include <random>

namespace wren {
namespace {

// Builds a session without breaks: the end is the start plus the focused time, so 0.5 minutes
// gives 30 seconds in both places. Each call takes a new id, so two sessions never count as the
// same one.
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
    // The lower bounds belong to the higher level: 30 is level 2 while 29.99 is still level 1, and
    // 0.0001 is the least that counts as level 1. Negative minutes and NaN fall to level 0, and
    // there is no level above 4 however large the value.
    const std::pair<double, qint64> cases[] = {
        {0, 0},  {0.00005, 0}, {0.0001, 1}, {29.99, 1}, {30, 2}, {59.9, 2},
        {60, 3}, {119.9, 3},   {120, 4},    {1e9, 4},   {-5, 0}, {std::numeric_limits<double>::quiet_NaN(), 0}};
    for (const auto& [minutes, level] : cases)
        EXPECT_EQ(HeatmapGrid::level(minutes), level) << minutes;
}

TEST(HeatmapGridTest, SessionCountsWhollyOnTheDayItStarted)
{
    // The session from 23:30 runs until 00:30 on the 12th, yet its 60 minutes are not split.
    // Together with the half minute from the morning the 11th gets 60.5, and the 12th gets no
    // entry.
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

    // The British locale makes weeks start on Monday, which the columns below follow. The calendar
    // must stay declared before m_now, because at() reads it while m_now is being initialised.
    const Calendar m_berlin = test::berlin(QLocale(QStringLiteral("en_GB")));
    const Instant m_now = at("2025-03-12 12:00");
};

TEST_F(HeatmapYearTest, FiftyThreeWeeksEndingWithTheCurrentOne)
{
    // The current week starts on Monday 2025-03-10; 52 weeks or 364 days earlier is 2024-03-11, so
    // the first entry lands in the very first cell of the grid.
    const QHash<Instant, double> byDay{{at("2024-03-11 00:00"), 45},
                                       {at("2025-03-09 00:00"), 0}, // given up at once
                                       {at("2025-03-12 00:00"), 130},
                                       {at("2025-03-13 00:00"), 50}}; // a future day's minutes never show
    const HeatmapGrid grid = HeatmapGrid::build(byDay, m_now, 53, m_berlin);

    // These are assertions rather than expectations because the code below indexes columns and
    // cells directly.
    ASSERT_EQ(grid.columns.size(), 53);
    for (const QList<HeatmapGrid::Cell>& column : grid.columns)
        ASSERT_EQ(column.size(), 7);
    EXPECT_EQ(grid.columns[0][0], (HeatmapGrid::Cell{at("2024-03-11 00:00"), 45, 2, false, false}));
    // A day with an entry of 0 minutes looks the same as a day without an entry: level 0.
    EXPECT_EQ(grid.columns[51][6], (HeatmapGrid::Cell{at("2025-03-09 00:00"), 0, 0, false, false}));

    const QList<HeatmapGrid::Cell>& current = grid.columns.last();
    EXPECT_EQ(dateOf(current[0], m_berlin), QDate(2025, 3, 10));
    // The last flag is true for the cell of now's own day and false in the other cells compared
    // here; 130 minutes is past 120 and gives level 4.
    EXPECT_EQ(current[2], (HeatmapGrid::Cell{at("2025-03-12 00:00"), 130, 4, false, true}));
    // Thursday to Sunday lie after now. They keep their dates but show 0 minutes, even the 13th,
    // for which the map holds 50.
    for (int d = 3; d < 7; ++d) {
        EXPECT_EQ(dateOf(current[d], m_berlin), QDate(2025, 3, 10).addDays(d));
        EXPECT_EQ(current[d], (HeatmapGrid::Cell{current[d].date, 0, 0, true, false}));
    }

    // A label sits on the first column whose Monday falls in a new month: column 3 is 2024-04-01,
    // column 8 is 2024-05-06 and column 51 is 2025-03-03. The first column gets one for its
    // partial month, as the next label is three columns away.
    EXPECT_EQ(labelColumns(grid), (QList<qint64>{0, 3, 8, 12, 16, 21, 25, 30, 34, 38, 43, 47, 51}));
    EXPECT_EQ(grid.monthLabels.first().date, at("2024-03-11 00:00"));
    EXPECT_EQ(dateOf(grid.columns[51][0], m_berlin), QDate(2025, 3, 3));
}

TEST_F(HeatmapYearTest, PartialFirstMonthLosesItsLabelOnlyWhenTheNextIsTooClose)
{
    // First column 28 December: January's label at column 1 pushes December's out.
    const HeatmapGrid december28 = HeatmapGrid::build({}, at("2021-02-03 12:00"), 6, m_berlin);
    // The week of 2021-02-03 starts on 1 February, and five weeks before that is 28 December.
    // Pinning the date makes sure the labels are tested on the intended layout.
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
    // With no columns the minutes have nowhere to go, and the result equals a default grid,
    // without labels. A negative count is treated like zero and never reaches a container size.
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
    // The fixed seed gives the same sessions in each run, so a failure can be repeated.
    std::mt19937_64 random(53);
    // The upper end is now itself, so no session starts in the future, where cells would hide its
    // minutes.
    std::uniform_real_distribution<double> spread(now.unixSeconds() - 10 * 365.25 * 86400, now.unixSeconds());
    QList<FocusSession> sessions;
    QHash<Instant, double> expected;
    for (int i = 0; i < 5000; ++i) {
        // Lengths run from 5 to 180 minutes in steps of 5. Whole minutes add up exactly in a
        // double whatever the order, which the exact comparisons below rely on.
        sessions.append(session(Instant(spread(random)), (i % 36) * 5 + 5));
        // The expected map asks the calendar for each session's day start separately, so it does
        // not depend on how minutesByDay finds its keys.
        expected[calendar.startOfDay(sessions.last().startedAt)] += sessions.last().focusedSeconds / 60;
    }
    const QHash<Instant, double> byDay = HeatmapGrid::minutesByDay(sessions, calendar);
    EXPECT_EQ(byDay, expected);

    // 530 weeks are 3710 days, more than the ten years of about 3653 days the sessions are spread
    // over, so each session has a cell.
    const qint64 weeks = 10 * 53;
    const HeatmapGrid grid = HeatmapGrid::build(byDay, now, weeks, calendar);
    // The last column is the current week, so the first one starts 529 weeks before it. The step
    // is counted in calendar days, not in multiples of 86400 seconds, as days with a clock change
    // are longer or shorter.
    const Instant first = *calendar.startOfDayAfter(Stats::week(now, calendar).start, -7 * (weeks - 1));
    ASSERT_EQ(grid.columns.size(), weeks);
    for (qint64 w = 0; w < weeks; ++w) {
        for (qint64 d = 0; d < 7; ++d) {
            const HeatmapGrid::Cell& cell = grid.columns[w][d];
            ASSERT_EQ(cell.date, calendar.startOfDayAfter(first, 7 * w + d)) << w << " " << d;
            // Cells after now are checked for their date only.
            if (!cell.isFuture) {
                ASSERT_EQ(cell.minutes, expected.value(cell.date, 0)) << w << " " << d;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Zones, HeatmapZoneTest,
                         ::testing::Values("Europe/Berlin", "America/Sao_Paulo", "America/Havana", "America/Santiago",
                                           "Asia/Beirut"),
                         [](const auto& info) {
                             // Test names may not contain a slash, so the part after it is used:
                             // "America/Havana" becomes "Havana".
                             return QString::fromLatin1(info.param).section(u'/', 1).toStdString();
                         });

TEST(HeatmapGridTest, HavanaSessionJustAfterTheFirstOfTwoMidnightsShowsOnItsDay)
{
    // On 2024-11-03 Havana's clocks went back from 01:00 to 00:00, so the day has two midnights and starts at the
    // first; the session at 00:28 lies between them.
    const Calendar havana = test::calendar("America/Havana");
    // 00:28 occurs twice on this day. The assertion below pins the first one, at UTC-4, since the
    // second would be 05:28 UTC and would not test the hour between the midnights.
    const Instant early = test::at("2024-11-03 00:28", havana);
    ASSERT_EQ(early, test::utc("2024-11-03 04:28"));
    const QHash<Instant, double> byDay = HeatmapGrid::minutesByDay({session(early, 25)}, havana);
    const HeatmapGrid grid = HeatmapGrid::build(byDay, test::at("2024-11-06 12:00", havana), 2, havana);

    // Weeks start on Monday here, so the two columns begin on 28 October and 4 November, and the
    // 3rd is the last cell of the first.
    const HeatmapGrid::Cell& sunday = grid.columns[0][6];
    EXPECT_EQ(sunday.date, test::utc("2024-11-03 04:00"));
    EXPECT_EQ(sunday.minutes, 25);
    EXPECT_EQ(sunday.level, 1);
}

// Days whose midnight is skipped or repeated, and a Berlin day whose midnight exists: the map's key and the
// cell's date are the day's first moment, and the cell shows a session from just after it.
struct HeatmapDayCase
{
    const char* name;
    const char* zone;
    // The local date in ISO form. It must be a Sunday, because the test expects it to open a
    // column of a week that starts on Sunday.
    const char* day;
    const char* start; // UTC
};

// GoogleTest finds this function by its name and the argument's namespace, and prints the case
// name in failures instead of the raw bytes of the struct.
void PrintTo(const HeatmapDayCase& c, std::ostream* out)
{
    *out << c.name;
}

class HeatmapDayStartTest : public ::testing::TestWithParam<HeatmapDayCase>
{
};

TEST_P(HeatmapDayStartTest, CellAndKeyAreTheDaysFirstMoment)
{
    const HeatmapDayCase& c = GetParam();
    const Calendar calendar = test::calendar(c.zone, QLocale(QStringLiteral("en_US"))); // weeks from Sunday
    const QDate day = QDate::fromString(QString::fromLatin1(c.day), Qt::ISODate);
    const Instant start = test::utc(QString::fromLatin1(c.start));

    // 28 minutes after the first moment is still before the second midnight where midnight
    // repeats, so a key taken from the later midnight would show up here.
    const QHash<Instant, double> byDay = HeatmapGrid::minutesByDay({session(start + 28 * 60, 25)}, calendar);
    EXPECT_EQ(byDay.keys(), QList<Instant>{start});

    // Two weeks to the Wednesday after the day, a Sunday: the day opens the second column.
    const HeatmapGrid grid = HeatmapGrid::build(byDay, calendar.instant(day.addDays(3), QTime(12, 0)), 2, calendar);
    ASSERT_EQ(grid.columns.size(), 2);
    EXPECT_EQ(grid.columns[1][0], (HeatmapGrid::Cell{start, 25, 1, false, false}));
    for (qsizetype w = 0; w < 2; ++w) {
        ASSERT_EQ(grid.columns[w].size(), 7);
        // The offsets run from -7 for the first cell to +6 for the last. They are added to the
        // date and then turned into a day start, so the clock change inside the range does not
        // shift them.
        for (qsizetype d = 0; d < 7; ++d)
            EXPECT_EQ(grid.columns[w][d].date, calendar.startOfDay(day.addDays(7 * (w - 1) + d))) << w << " " << d;
    }
}

// Where midnight is skipped the day begins at 01:00 local time: Beirut 2022 starts at 22:00 UTC
// the evening before. Havana's days start at the earlier midnight, 04:00 UTC, not 05:00.
INSTANTIATE_TEST_SUITE_P(
    Table, HeatmapDayStartTest,
    ::testing::Values(HeatmapDayCase{"Havana2024", "America/Havana", "2024-11-03", "2024-11-03 04:00"},
                      HeatmapDayCase{"Havana2026", "America/Havana", "2026-11-01", "2026-11-01 04:00"},
                      HeatmapDayCase{"Beirut2022", "Asia/Beirut", "2022-03-27", "2022-03-26 22:00"},
                      HeatmapDayCase{"Beirut2030", "Asia/Beirut", "2030-03-31", "2030-03-30 22:00"},
                      HeatmapDayCase{"Santiago2020", "America/Santiago", "2020-09-06", "2020-09-06 04:00"},
                      HeatmapDayCase{"Santiago2022", "America/Santiago", "2022-09-11", "2022-09-11 04:00"},
                      HeatmapDayCase{"BerlinSpring", "Europe/Berlin", "2025-03-30", "2025-03-29 23:00"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace wren

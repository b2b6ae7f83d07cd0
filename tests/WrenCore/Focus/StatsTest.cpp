/*
 * Checks how focus sessions become entries and how those are summed by day, course and week. An
 * entry carries a start, its minutes and an optional course; the start alone decides which day and
 * week receive the minutes. Weeks and days come from a calendar, here mostly Berlin's across a
 * clock change, so their lengths in seconds vary. The expected lists also fix the row order, which
 * callers can depend on.
 */
#include "WrenCore/Focus/Stats.h"

#include "support/WrenTest.h"

#include <cmath>
#include <limits>

namespace wren {
namespace {

using Stats::Entry;

// Text order puts 0F before A1, but QUuid::operator< puts A1 first: 0F has the Microsoft variant, A1 the DCE one.
const QUuid course0F(QStringLiteral("0F000000-0000-4000-C000-000000000000"));
const QUuid courseA1(QStringLiteral("A1000000-0000-4000-8000-000000000000"));

// Reads the local times in the tests as Berlin time and supplies the week that most of them share.
class StatsTest : public ::testing::Test
{
protected:
    Instant at(const char* local) const { return test::at(QString::fromLatin1(local), m_berlin); }
    Entry entry(const char* local, double minutes, std::optional<QUuid> course = std::nullopt) const
    {
        return Entry{at(local), minutes, course};
    }

    // Must stay declared before m_week: members are initialised in declaration order, and m_week's
    // initialiser calls at(), which reads this calendar.
    const Calendar m_berlin = test::berlin();
    // Monday 2025-03-24 to Monday 2025-03-31; the clocks spring forward on Sunday.
    const Stats::Interval m_week{at("2025-03-24 00:00"), at("2025-03-31 00:00")};
};

TEST_F(StatsTest, StatsEntryKeepsFailedMinutesUnrounded)
{
    FocusSession session;
    session.startedAt = at("2025-03-25 09:00");
    session.endedAt = at("2025-03-25 09:20");
    session.plannedSeconds = 1500;
    session.focusedSeconds = 750;
    session.outcome = FocusSession::Outcome::gaveUp;
    session.groupID = courseA1;
    // 750 focused seconds / 60 = 12.5 minutes. The planned 1500 seconds and the gaveUp outcome
    // have no effect, and the entry is dated by the session's start.
    EXPECT_EQ(Stats::statsEntry(session), entry("2025-03-25 09:00", 12.5, courseA1));
}

TEST_F(StatsTest, DaylightSavingWeekHasSevenMidnightsIn167Hours)
{
    const Stats::Interval week = Stats::week(at("2025-03-27 15:00"), m_berlin);
    EXPECT_EQ(week, m_week);
    // Seven days of 24 hours are 168, less the hour skipped on Sunday.
    EXPECT_EQ(week.duration(), 167 * 3600.0);

    const QList<Instant> days = Stats::days(week, m_berlin);
    // 167 hours hold only six full 24-hour spans, so counting days by dividing the duration would
    // lose Sunday.
    ASSERT_EQ(days.size(), 7);
    for (int i = 0; i < 7; ++i) {
        const DateComponents parts = m_berlin.components(days[i]);
        EXPECT_EQ(QDate(parts.year, parts.month, parts.day), QDate(2025, 3, 24).addDays(i));
        EXPECT_EQ(parts.hour * 60 + parts.minute, 0);
    }
}

TEST_F(StatsTest, FirstWeekdayDecidesWhereASundaysWeekStarts)
{
    const Instant sunday = at("2025-03-23 12:00");
    // Each locale is paired with the opposite of its usual first weekday, so the results must come
    // from the number passed: 1 for Sunday, 2 for Monday.
    const Calendar sundayFirst = test::calendar("Europe/Berlin", QLocale(QStringLiteral("en_GB")), 1);
    const Calendar mondayFirst = test::calendar("Europe/Berlin", QLocale(QStringLiteral("en_US")), 2);
    EXPECT_EQ(Stats::week(sunday, sundayFirst).start, at("2025-03-23 00:00"));
    EXPECT_EQ(Stats::week(sunday, mondayFirst).start, at("2025-03-17 00:00"));
}

TEST_F(StatsTest, WeekWithoutACalendarWeekLastsSevenTimes86400Seconds)
{
    // NaN lies in no calendar week, so the result falls back to the start of its day and a fixed 7
    // * 86400 = 604800 seconds.
    const Instant nowhere(std::numeric_limits<double>::quiet_NaN());
    const Stats::Interval week = Stats::week(nowhere, m_berlin);
    EXPECT_EQ(week.start, m_berlin.startOfDay(nowhere));
    EXPECT_EQ(week.duration(), 604800.0);
}

TEST_F(StatsTest, EntriesAtTheWeeksEdgesBelongToOneWeekOnly)
{
    // A week includes its start and excludes its end. Minutes of 1, 2 and 4 make each sum identify
    // its entries: 3 can only be the first two, and 4 only the one at the end.
    const QList<Entry> entries{Entry{m_week.start, 1, {}}, Entry{m_week.end - 0.001, 2, {}}, Entry{m_week.end, 4, {}}};
    const QList<Stats::GroupMinutes> thisWeek = Stats::totalsByGroup(entries, m_week);
    ASSERT_EQ(thisWeek.size(), 1);
    EXPECT_EQ(thisWeek[0].minutes, 3);
    const QList<Stats::GroupMinutes> nextWeek = Stats::totalsByGroup(entries, Stats::week(m_week.end, m_berlin));
    ASSERT_EQ(nextWeek.size(), 1);
    EXPECT_EQ(nextWeek[0].minutes, 4);
}

TEST_F(StatsTest, SessionCountsWhollyOnTheDayAndWeekItStarted)
{
    // Both sessions run past midnight, the second into the next week, yet neither is split: 60 +
    // 90 = 150 stays in the first week and the following one shows 0.
    const QList<Entry> entries{entry("2025-03-25 23:30", 60), entry("2025-03-30 23:30", 90)};
    EXPECT_EQ(Stats::dailyByGroup(entries, m_week, m_berlin),
              (QList<Stats::DayGroupMinutes>{{at("2025-03-25 00:00"), std::nullopt, 60},
                                             {at("2025-03-30 00:00"), std::nullopt, 90}}));
    const QList<Stats::WeekMinutes> weeks = Stats::weeklyTotals(entries, at("2025-04-02 12:00"), 2, m_berlin);
    EXPECT_EQ(weeks, (QList<Stats::WeekMinutes>{{m_week.start, 150}, {m_week.end, 0}}));
}

TEST_F(StatsTest, NoEntries)
{
    EXPECT_TRUE(Stats::dailyByGroup({}, m_week, m_berlin).isEmpty());
    EXPECT_TRUE(Stats::totalsByGroup({}, m_week).isEmpty());
    const QList<Stats::WeekMinutes> weeks = Stats::weeklyTotals({}, at("2025-03-26 12:00"), 8, m_berlin);
    ASSERT_EQ(weeks.size(), 8);
    // Seven weeks before 24 March. Weeks without entries still get a row with 0, whereas the daily
    // and group lists stay empty.
    EXPECT_EQ(weeks.first().weekStart, at("2025-02-03 00:00"));
    EXPECT_EQ(weeks.last().weekStart, m_week.start);
    for (qsizetype i = 0; i < weeks.size(); ++i) {
        EXPECT_EQ(weeks[i].minutes, 0);
        if (i > 0) {
            EXPECT_EQ(weeks[i].weekStart, m_berlin.addWeeks(weeks[i - 1].weekStart, 1));
        }
    }
}

TEST_F(StatsTest, DailyRowsRunByDayThenCourseTextWhateverTheirMinutes)
{
    ASSERT_TRUE(courseA1 < course0F) << "the ids no longer show the difference between QUuid order and text order";
    const QList<Entry> entries{entry("2025-03-27 10:00", 50, courseA1),
                               entry("2025-03-27 11:00", 5, course0F),
                               entry("2025-03-27 12:00", 1),
                               entry("2025-03-24 08:00", 7, courseA1),
                               entry("2025-03-27 13:00", 0.5, course0F),
                               entry("2025-03-31 08:00", 99)};
    // Within a day the entries without a course come first, then courses by the text of their id.
    // 5 + 0.5 merge into one row of 5.5, days without entries have no row, and the entry of 31
    // March lies outside the week.
    EXPECT_EQ(Stats::dailyByGroup(entries, m_week, m_berlin),
              (QList<Stats::DayGroupMinutes>{{at("2025-03-24 00:00"), courseA1, 7},
                                             {at("2025-03-27 00:00"), std::nullopt, 1},
                                             {at("2025-03-27 00:00"), course0F, 5.5},
                                             {at("2025-03-27 00:00"), courseA1, 50}}));
}

TEST_F(StatsTest, TotalsRunByMinutesThenCourseText)
{
    const QUuid unknown = QUuid::createUuid(); // no course has this id; it is reported like any other
    const QList<Entry> entries{entry("2025-03-25 09:00", 20, courseA1), entry("2025-03-25 10:00", 20, course0F),
                               entry("2025-03-26 09:00", 20), entry("2025-03-26 10:00", 12.5, unknown),
                               entry("2025-03-26 11:00", 30, unknown)};
    // 12.5 + 30 = 42.5 leads; the three totals of 20 tie and fall back to no course, then 0F, then
    // A1.
    EXPECT_EQ(Stats::totalsByGroup(entries, m_week),
              (QList<Stats::GroupMinutes>{{unknown, 42.5}, {std::nullopt, 20}, {course0F, 20}, {courseA1, 20}}));
}

TEST_F(StatsTest, NonFiniteMinutesPassThroughAndSortLast)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // NaN compares false with everything, so ordering by minutes alone would make it tie with both
    // 5 and infinity and break the consistent order a sort needs. It has to be placed last
    // explicitly.
    const QList<Entry> entries{entry("2025-03-25 09:00", nan, courseA1), entry("2025-03-25 10:00", 5, course0F),
                               entry("2025-03-25 11:00", inf)};
    const QList<Stats::GroupMinutes> totals = Stats::totalsByGroup(entries, m_week);
    ASSERT_EQ(totals.size(), 3);
    EXPECT_EQ(totals[0].minutes, inf);
    EXPECT_EQ(totals[1].groupID, course0F);
    EXPECT_TRUE(std::isnan(totals[2].minutes));
}

TEST_F(StatsTest, WeeklyTotalsEndWithTheWholeWeekOfTheDate)
{
    // The last week counts in full even beyond the given date: Thursday's request still includes
    // Sunday's 30, so 20 + 30 = 50. The 40 at Monday's midnight belongs to the next week and is
    // left out.
    const QList<Entry> entries{entry("2025-03-10 09:00", 10), entry("2025-03-24 00:00", 20, courseA1),
                               entry("2025-03-30 23:59", 30), entry("2025-03-31 00:00", 40)};
    const Instant midWeek = at("2025-03-27 15:00");

    const QList<Stats::WeekMinutes> eight = Stats::weeklyTotals(entries, midWeek, 8, m_berlin);
    ASSERT_EQ(eight.size(), 8);
    EXPECT_EQ(eight[5], (Stats::WeekMinutes{at("2025-03-10 00:00"), 10}));
    EXPECT_EQ(eight[6], (Stats::WeekMinutes{at("2025-03-17 00:00"), 0}));
    EXPECT_EQ(eight[7], (Stats::WeekMinutes{m_week.start, 50}));

    EXPECT_EQ(Stats::weeklyTotals(entries, midWeek, 1, m_berlin), (QList<Stats::WeekMinutes>{{m_week.start, 50}}));
    // A count of zero or less gives an empty list.
    EXPECT_TRUE(Stats::weeklyTotals(entries, midWeek, 0, m_berlin).isEmpty());
    EXPECT_TRUE(Stats::weeklyTotals(entries, midWeek, -3, m_berlin).isEmpty());
}

} // namespace
} // namespace wren

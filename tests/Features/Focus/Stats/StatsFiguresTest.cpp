/*
 * Checks the numbers and texts that StatsFigures::compute derives for one week of focus. The
 * helpers build sessions and courses in memory, and the tests pass them in with a fixed now, a
 * week offset and a calendar. Active and archived courses go in as two separate lists, in that
 * order. Offset 0 is the week that holds now, and negative offsets go back in whole weeks.
 */
#include "Features/Focus/Stats/StatsFigures.h"

#include "support/TestTime.h"
#include "support/WrenTest.h"

#include <limits>

namespace wren {
namespace {

// The number is zero-padded to twelve decimal digits for the last UUID group, so 3 ends in
// 000000000003. Equal numbers give equal ids.
QUuid statsFiguresId(int number)
{
    return QUuid(QStringLiteral("00000000-0000-0000-0000-%1").arg(number, 12, 10, QLatin1Char('0')));
}

// Minutes go in and seconds are stored: 40 minutes become 2400 focused seconds and an end 2400
// seconds after the start. The planned time stays at 25 minutes whatever is passed. An infinite
// value reaches both the end and the focused time.
FocusSession statsFiguresSession(Instant start, double minutes, std::optional<QUuid> group = std::nullopt,
                                 FocusSession::Outcome outcome = FocusSession::Outcome::completed)
{
    FocusSession session;
    session.id = QUuid::createUuidV5(statsFiguresId(0), QString::number(start.unixSeconds() + minutes));
    session.startedAt = start;
    session.endedAt = start + minutes * 60;
    session.plannedSeconds = 25 * 60;
    session.focusedSeconds = minutes * 60;
    session.outcome = outcome;
    session.groupID = group;
    return session;
}

ItemGroup statsFiguresCourse(int number, const QString& name, qint64 slot = 0)
{
    ItemGroup group;
    group.id = statsFiguresId(number);
    group.name = name;
    group.colorSlot = slot;
    return group;
}

// The offset counts weeks from the week of now. The title is read as UTF-8 because the ranges
// contain an en dash.
struct TitleCase
{
    const char* name;
    Calendar calendar;
    const char* now;
    qint64 offset;
    const char* title;
};

class StatsTitleTest : public ::testing::TestWithParam<TitleCase>
{
};

TEST_P(StatsTitleTest, NamesTheWeekInTheCalendarsLocale)
{
    const TitleCase& row = GetParam();
    const auto figures = StatsFigures::compute({}, {}, {}, test::at(QString::fromLatin1(row.now), row.calendar),
                                               row.offset, row.calendar);
    EXPECT_EQ(figures.title, QString::fromUtf8(row.title));
}

// The last argument of test::calendar sets the first day of the week: 2 is Monday, 1 is Sunday.
// For Wednesday 12 March 2025 a Sunday week starts on 9 March, and two weeks earlier is 23
// February to 1 March. The locale decides the order of day and month. Row names become part of the
// test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Table, StatsTitleTest,
    ::testing::Values(
        TitleCase{"thisWeek", test::berlin(), "2025-03-19 10:00", 0, "This week"},
        TitleCase{"lastWeek", test::berlin(), "2025-03-19 10:00", -1, "Last week"},
        TitleCase{"usMonday", test::calendar("Europe/Berlin", QLocale(QStringLiteral("en_US")), 2), "2025-03-19 10:00",
                  -2, "Mar 3 \u2013 Mar 9, 2025"},
        TitleCase{"usSunday", test::calendar("Europe/Berlin", QLocale(QStringLiteral("en_US")), 1), "2025-03-12 10:00",
                  -2, "Feb 23 \u2013 Mar 1, 2025"},
        TitleCase{"british", test::berlin(), "2025-03-19 10:00", -2, "3 Mar \u2013 9 Mar 2025"}),
    [](const auto& info) { return std::string(info.param.name); });

struct TotalCase
{
    double minutes;
    FocusSession::Outcome outcome;
    const char* text;
};

class StatsTotalTest : public ::testing::TestWithParam<TotalCase>
{
};

TEST_P(StatsTotalTest, RoundsTheWeeksMinutesHalvesAwayFromZero)
{
    const Calendar calendar = test::berlin();
    const Instant now = test::at(QStringLiteral("2025-03-19 10:00"), calendar);
    const auto figures = StatsFigures::compute(
        {statsFiguresSession(test::at(QStringLiteral("2025-03-17 09:00"), calendar), GetParam().minutes, std::nullopt,
                             GetParam().outcome)},
        {}, {}, now, 0, calendar);
    EXPECT_EQ(figures.totalText, QString::fromUtf8(GetParam().text));
    EXPECT_TRUE(figures.showsDailyChart);
    EXPECT_TRUE(figures.showsBreakdown);
}

// Rounding comes before the split into hours: 59.5 becomes 60 and reads as 1 h, while 59.4 stays
// at 59 min. Rounding halves to even would turn 12.5 into 12. That row also shows that time from a
// given-up session counts.
INSTANTIATE_TEST_SUITE_P(Table, StatsTotalTest,
                         ::testing::Values(TotalCase{90, FocusSession::Outcome::completed, "1 h 30 min focused"},
                                           TotalCase{120, FocusSession::Outcome::completed, "2 h focused"},
                                           TotalCase{59.4, FocusSession::Outcome::completed, "59 min focused"},
                                           TotalCase{59.5, FocusSession::Outcome::completed, "1 h focused"},
                                           TotalCase{12.5, FocusSession::Outcome::gaveUp, "13 min focused"}));

// Now is Wednesday 12 March 2025, so the current week runs from Monday 10 to Sunday 16 March. The
// dates in the tests below are placed around those bounds.
class StatsFiguresTest : public ::testing::Test
{
protected:
    Instant at(const char* local) const { return test::at(QString::fromLatin1(local), m_calendar); }

    Calendar m_calendar = test::berlin();
    Instant m_now = test::at(QStringLiteral("2025-03-12 10:00"), test::berlin());
};

TEST_F(StatsFiguresTest, AnEmptyLibraryShowsTheEmptyStateAndNoBreakdown)
{
    const auto figures = StatsFigures::compute({}, {}, {}, m_now, 0, m_calendar);
    EXPECT_EQ(figures.totalText, QStringLiteral("0 min focused"));
    EXPECT_FALSE(figures.showsDailyChart);
    EXPECT_EQ(figures.emptyTitle, QStringLiteral("No Focus Yet This Week"));
    EXPECT_FALSE(figures.showsBreakdown);
    EXPECT_FALSE(figures.showsBackToThisWeek);
    EXPECT_FALSE(figures.canGoForward);
    // The trend and the day axis keep their full length, eight weeks and seven days, even without
    // a session.
    EXPECT_EQ(figures.weekly.size(), 8);
    EXPECT_EQ(figures.days.size(), 7);
}

TEST_F(StatsFiguresTest, UntouchedCoursesAreActiveOnesWithoutAnEntryThisWeekOnly)
{
    const ItemGroup calculus = statsFiguresCourse(1, QStringLiteral("Calculus"));
    const ItemGroup physics = statsFiguresCourse(2, QStringLiteral("Physics"));
    ItemGroup history = statsFiguresCourse(3, QStringLiteral("History"));
    history.archivedAt = at("2025-03-01 10:00");
    // A 0-minute entry touches Physics; an archived course is never untouched; no course touches nothing.
    const QList<FocusSession> sessions{statsFiguresSession(at("2025-03-11 10:00"), 0, physics.id),
                                       statsFiguresSession(at("2025-03-11 11:00"), 0)};

    const auto now = StatsFigures::compute(sessions, {calculus, physics}, {history}, m_now, 0, m_calendar);
    EXPECT_EQ(now.untouched, QList<ItemGroup>{calculus});
    EXPECT_EQ(now.courses, (QList<ItemGroup>{calculus, physics, history}));
    EXPECT_FALSE(now.showsDailyChart); // 0-second sessions leave the week empty
    // One untouched course is enough to show the breakdown, although the week has no focus time.
    EXPECT_TRUE(now.showsBreakdown);
    EXPECT_EQ(now.breakdownDetail, QStringLiteral("Study balance"));

    // With the same input one week back, neither course has a session, yet none is listed:
    // untouched courses belong to the current week only. The breakdown then has nothing to show
    // and goes as well.
    const auto last = StatsFigures::compute(sessions, {calculus, physics}, {history}, m_now, -1, m_calendar);
    EXPECT_TRUE(last.untouched.isEmpty());
    EXPECT_FALSE(last.showsBreakdown);
    EXPECT_TRUE(last.breakdownDetail.isEmpty());
    EXPECT_EQ(last.emptyTitle, QStringLiteral("No Focus That Week"));
    EXPECT_TRUE(last.showsBackToThisWeek);
    EXPECT_TRUE(last.canGoForward);
}

TEST_F(StatsFiguresTest, ASessionCountsWhollyOnItsStartDayAndAnArchivedCourseCounts)
{
    ItemGroup history = statsFiguresCourse(3, QStringLiteral("History"));
    history.archivedAt = at("2025-03-01 10:00");
    // Sunday 23:50, the week's last day, running 40 minutes past midnight.
    const auto figures = StatsFigures::compute({statsFiguresSession(at("2025-03-16 23:50"), 40, history.id)}, {},
                                               {history}, m_now, 0, m_calendar);
    // The session ends at 00:30 on Monday 17 March, in the next week. All 40 minutes still land on
    // Sunday the 16th, with no split into 10 and 30.
    ASSERT_EQ(figures.daily.size(), 1);
    EXPECT_EQ(figures.daily.first().day, at("2025-03-16 00:00"));
    EXPECT_EQ(figures.total, 40);
    EXPECT_EQ(figures.totals.first().groupID, history.id);
    EXPECT_TRUE(figures.untouched.isEmpty());
}

TEST_F(StatsFiguresTest, ThreeWeeksBackTheTrendEndsWithThatWeek)
{
    // Monday 10 March less 21 days is 17 February. The eight trend weeks move with the offset and
    // end at the shown week, not at the current one.
    const auto figures = StatsFigures::compute({}, {}, {}, m_now, -3, m_calendar);
    EXPECT_EQ(figures.week.start, at("2025-02-17 00:00"));
    ASSERT_EQ(figures.weekly.size(), 8);
    EXPECT_EQ(figures.weekly.last().weekStart, figures.week.start);
    EXPECT_EQ(figures.title, QStringLiteral("17 Feb \u2013 23 Feb 2025"));
}

TEST_F(StatsFiguresTest, AnOffsetBeyondTheCalendarFallsBackToNow)
{
    const auto figures =
        StatsFigures::compute({}, {}, {}, m_now, std::numeric_limits<qint64>::min(), m_calendar);
    EXPECT_EQ(figures.week.start, at("2025-03-10 00:00"));
}

TEST_F(StatsFiguresTest, InfiniteAndAbsurdMinutesGiveDefinedTexts)
{
    const double inf = std::numeric_limits<double>::infinity();
    // Dividing 1e300 by 60 makes the helper store about 1e300 seconds: finite, but far beyond a
    // 64-bit integer. Its text need only be non-empty, while both infinities must read as 0 min.
    for (const double minutes : {inf, 1e300 / 60, -inf}) {
        SCOPED_TRACE(minutes);
        const auto figures =
            StatsFigures::compute({statsFiguresSession(at("2025-03-11 10:00"), minutes)}, {}, {}, m_now, 0, m_calendar);
        EXPECT_FALSE(figures.totalText.isEmpty());
        if (!std::isfinite(minutes)) {
            EXPECT_EQ(figures.totalText, QStringLiteral("0 min focused"));
        }
    }
}

} // namespace
} // namespace wren

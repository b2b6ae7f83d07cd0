/*
 * Checks calendar arithmetic in zones whose clocks skip or repeat an hour, a midnight or a whole
 * day. Expected moments are given in UTC where the local reading is missing or ambiguous, and
 * elsewhere often as wall time read through the calendar under test. Tables of cases feed the
 * parameterised tests, and each case's name becomes part of the test's name; the single tests
 * cover weekday numbering, date components, arithmetic beyond the valid range and the fallback for
 * an invalid zone.
 */
#include "WrenCore/Calendar.h"

#include "support/WrenTest.h"

#include <limits>

namespace wren {
namespace {

// The two locales differ in their first weekday, Monday here and Sunday for en_US, which the
// weekday test below relies on.
const QLocale enGB(QStringLiteral("en_GB"));
const QLocale enUS(QStringLiteral("en_US"));

TEST(CalendarTest, StartOfDayOnTheDayClocksSpringForward)
{
    const Calendar cal = test::berlin(enGB);
    const Instant start = cal.startOfDay(test::at("2025-03-30 12:00", cal));
    EXPECT_EQ(start, test::utc("2025-03-29 23:00"));
    // 82800 s is 23 hours: this day has no 02:00 to 03:00. Adding a fixed 86400 s would land at
    // 01:00 on the next day.
    EXPECT_EQ(*cal.addDays(start, 1) - start, 82800.0);
}

TEST(CalendarTest, StartOfDayWhenMidnightIsSkipped)
{
    const Calendar santiago = test::calendar("America/Santiago", enGB);
    // Midnight would be 04:00 UTC at the winter offset of -4 h. At that very instant the clocks
    // move to -3 h, so the day's first reading is 01:00.
    EXPECT_EQ(santiago.startOfDay(QDate(2024, 9, 8)), test::utc("2024-09-08 04:00")); // 01:00 local
}

// Days whose midnight the clocks skip (Beirut, Santiago: 00:00 becomes 01:00) or repeat (Havana: 01:00 goes back
// to 00:00), and a Berlin day whose midnight exists. Times in UTC.
struct DayStartCase
{
    const char* name;
    const char* zone;
    const char* instant;
    const char* start;
};

// GoogleTest finds this overload through the type's namespace and prints the name; without it a
// failure would show the struct's raw bytes.
void PrintTo(const DayStartCase& c, std::ostream* out)
{
    *out << c.name;
}

class CalendarDayStartTest : public ::testing::TestWithParam<DayStartCase>
{
};

TEST_P(CalendarDayStartTest, IsTheDaysFirstMoment)
{
    const DayStartCase& c = GetParam();
    const Calendar cal = test::calendar(c.zone, enGB);
    const Instant instant = test::utc(QString::fromLatin1(c.instant));
    EXPECT_EQ(cal.startOfDay(instant), test::utc(QString::fromLatin1(c.start)));
    // The start must read back as the same local date. A start one hour too early would fall on
    // the day before.
    EXPECT_EQ(cal.dateOf(cal.startOfDay(instant)), cal.dateOf(instant));
}

// In Havana on 2024-11-03 midnight comes at 04:00 UTC (offset -4 h) and again at 05:00 UTC (offset
// -5 h). Both instants, and noon, must yield 04:00 UTC, the first of the two, while 03:59:59 UTC
// still belongs to 2 November. Names in this and the other tables must be unique within their
// suite and hold no spaces or punctuation, since GoogleTest builds test names from them.
INSTANTIATE_TEST_SUITE_P(
    Table, CalendarDayStartTest,
    ::testing::Values(DayStartCase{"HavanaFirstMidnight", "America/Havana", "2024-11-03 04:00", "2024-11-03 04:00"},
                      DayStartCase{"HavanaSecondMidnight", "America/Havana", "2024-11-03 05:00", "2024-11-03 04:00"},
                      DayStartCase{"HavanaNoon", "America/Havana", "2024-11-03 17:00", "2024-11-03 04:00"},
                      DayStartCase{"HavanaDayBefore", "America/Havana", "2024-11-03 03:59:59", "2024-11-02 04:00"},
                      DayStartCase{"Havana2026Repeat", "America/Havana", "2026-11-01 04:30", "2026-11-01 04:00"},
                      DayStartCase{"Beirut2022", "Asia/Beirut", "2022-03-27 09:00", "2022-03-26 22:00"},
                      DayStartCase{"Beirut2030", "Asia/Beirut", "2030-03-31 09:00", "2030-03-30 22:00"},
                      DayStartCase{"Santiago2020", "America/Santiago", "2020-09-06 16:00", "2020-09-06 04:00"},
                      DayStartCase{"Santiago2022", "America/Santiago", "2022-09-11 16:00", "2022-09-11 04:00"},
                      DayStartCase{"BerlinSpring", "Europe/Berlin", "2025-03-30 10:00", "2025-03-29 23:00"}),
    [](const auto& info) { return std::string(info.param.name); });

struct DayAfterCase
{
    const char* name;
    const char* zone;
    const char* from; // UTC
    // Signed: a negative count goes back.
    int days;
    const char* start; // UTC; null: no such day
};

void PrintTo(const DayAfterCase& c, std::ostream* out)
{
    *out << c.name;
}

class CalendarDayAfterTest : public ::testing::TestWithParam<DayAfterCase>
{
};

TEST_P(CalendarDayAfterTest, MovesTheDateThenTakesItsFirstMoment)
{
    const DayAfterCase& c = GetParam();
    const Calendar cal = test::calendar(c.zone, enGB);
    // A null start turns into an empty optional, so the case then demands that no moment is
    // returned instead of a neighbouring day.
    const std::optional<Instant> expected =
        c.start ? std::optional(test::utc(QString::fromLatin1(c.start))) : std::nullopt;
    EXPECT_EQ(cal.startOfDayAfter(test::utc(QString::fromLatin1(c.from)), c.days), expected);
}

// The Apia cases start at 2011-12-29 12:00 local time (offset -10 h). One date on is the missing
// 30 December, hence null; two dates on is 31 December, whose midnight at the new offset of +14 h
// is 2011-12-30 10:00 UTC. Counting 24-hour steps could not tell these two apart.
INSTANTIATE_TEST_SUITE_P(
    Table, CalendarDayAfterTest,
    ::testing::Values(
        // From the day that starts at 01:00 to the next, which starts at 00:00 (keeping 01:00 would be an hour late).
        DayAfterCase{"BeirutOffASkippedMidnight", "Asia/Beirut", "2022-03-26 22:00", 1, "2022-03-27 21:00"},
        DayAfterCase{"BeirutOntoASkippedMidnight", "Asia/Beirut", "2022-03-25 22:00", 1, "2022-03-26 22:00"},
        DayAfterCase{"SantiagoEightWeeksBack", "America/Santiago", "2020-09-06 04:00", -56, "2020-07-12 04:00"},
        DayAfterCase{"HavanaOntoARepeatedMidnight", "America/Havana", "2024-11-04 05:00", -1, "2024-11-03 04:00"},
        DayAfterCase{"BerlinFromAnAfternoon", "Europe/Berlin", "2025-03-28 15:00", 2, "2025-03-29 23:00"},
        // Samoa skipped 30 December 2011 whole.
        DayAfterCase{"ApiaSkippedDay", "Pacific/Apia", "2011-12-29 22:00", 1, nullptr},
        DayAfterCase{"ApiaAfterTheSkippedDay", "Pacific/Apia", "2011-12-29 22:00", 2, "2011-12-30 10:00"}),
    [](const auto& info) { return std::string(info.param.name); });

struct ShiftCase
{
    const char* name;
    const char* zone;
    const char* from;
    int days;
    // When this is not zero the case shifts by months and its day count goes unused.
    int months;
    const char* expected; // local wall time in the same zone
};

class CalendarShiftTest : public ::testing::TestWithParam<ShiftCase>
{
};

TEST_P(CalendarShiftTest, KeepsWallTime)
{
    const ShiftCase& c = GetParam();
    const Calendar cal = test::calendar(c.zone, enGB);
    const Instant from = test::at(QString::fromLatin1(c.from), cal);
    const std::optional<Instant> shifted = c.months != 0 ? cal.addMonths(from, c.months) : cal.addDays(from, c.days);
    // Both readings are taken in the same zone, so what must stay equal is the clock time, not the
    // number of seconds passed. From 12:00 to 12:00 across Berlin's spring change only 23 hours go
    // by.
    EXPECT_EQ(shifted, test::at(QString::fromLatin1(c.expected), cal));
}

// Where the target month is shorter, the day is clamped to its last one and does not spill over:
// 31 January plus one month is 28 February, and 31 March 2024 minus one month is 29 February.
INSTANTIATE_TEST_SUITE_P(
    Table, CalendarShiftTest,
    ::testing::Values(
        // A wall time in the gap moves forward by the gap.
        ShiftCase{"IntoBerlinGap", "Europe/Berlin", "2025-03-29 02:30", 1, 0, "2025-03-30 03:30"},
        ShiftCase{"IntoSantiagoMidnightGap", "America/Santiago", "2024-09-07 00:00", 1, 0, "2024-09-08 01:00"},
        ShiftCase{"AcrossBerlinSpring", "Europe/Berlin", "2025-03-29 12:00", 1, 0, "2025-03-30 12:00"},
        ShiftCase{"BackAcrossBerlinSpring", "Europe/Berlin", "2025-03-31 00:30", -2, 0, "2025-03-29 00:30"},
        ShiftCase{"MonthClampsTheDay", "Europe/Berlin", "2025-01-31 09:15", 0, 1, "2025-02-28 09:15"},
        ShiftCase{"MonthClampsInLeapYear", "Europe/Berlin", "2024-03-31 09:15", 0, -1, "2024-02-29 09:15"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CalendarTest, RepeatedWallTimeTakesTheEarlierOccurrence)
{
    const Calendar cal = test::berlin(enGB);
    const Instant from = test::at("2025-10-25 02:30", cal);
    // On 26 October 02:30 happens at 00:30 UTC (offset +2 h) and again at 01:30 UTC (offset +1 h).
    EXPECT_EQ(cal.addDays(from, 1), test::utc("2025-10-26 00:30")); // 02:30 CEST, not CET
    // The second occurrence (CET) moves a day on to plain 02:30.
    EXPECT_EQ(cal.addDays(test::utc("2025-10-26 01:30") + 0.25, 1), test::utc("2025-10-27 01:30") + 0.25);
}

TEST(CalendarTest, WeeksAndOutOfRangeArithmetic)
{
    const Calendar cal = test::berlin(enGB);
    const Instant from = test::at("2025-03-26 08:00", cal);
    EXPECT_EQ(cal.addWeeks(from, 1), test::at("2025-04-02 08:00", cal));
    // 52 weeks are 364 days, so the date moves from 26 to 27 March and the weekday stays
    // Wednesday.
    EXPECT_EQ(cal.addWeeks(from, -52), test::at("2024-03-27 08:00", cal));
    // Seven times this count does not fit in an int. The answer has to be no moment at all, not
    // one computed from a wrapped product.
    EXPECT_EQ(cal.addWeeks(from, std::numeric_limits<int>::max()), std::nullopt);
    EXPECT_EQ(cal.addDays(from, std::numeric_limits<int>::min()), std::nullopt);
    EXPECT_EQ(cal.addMonths(from, std::numeric_limits<int>::max()), std::nullopt);
    EXPECT_EQ(cal.addDays(Instant(std::numeric_limits<double>::infinity()), 1), std::nullopt);
    EXPECT_EQ(cal.startOfDayAfter(from, std::numeric_limits<qint64>::max()), std::nullopt);
    // Five million days are about 13,700 years, which leads from 2025 to well before the limit.
    EXPECT_EQ(cal.startOfDayAfter(from, -5'000'000), std::nullopt); // before the year -9999
    // NaN belongs to no day, so there is no following day either.
    EXPECT_EQ(cal.startOfDayAfter(Instant(std::numeric_limits<double>::quiet_NaN()), 1), std::nullopt);
}

struct WeekCase
{
    const char* name;
    const char* locale;
    const char* at;
    const char* start;
    const char* end;
};

class CalendarWeekTest : public ::testing::TestWithParam<WeekCase>
{
};

TEST_P(CalendarWeekTest, SevenCalendarDaysFromTheLocalesFirstWeekday)
{
    const WeekCase& c = GetParam();
    const Calendar cal = test::berlin(QLocale(QString::fromLatin1(c.locale)));
    const std::optional<DateInterval> week = cal.weekInterval(test::at(QString::fromLatin1(c.at), cal));
    // Must be an ASSERT: the lines below dereference the optional, which an EXPECT would let them
    // do when it is empty.
    ASSERT_TRUE(week.has_value());
    EXPECT_EQ(week->start, test::at(QString::fromLatin1(c.start), cal));
    EXPECT_EQ(week->end, test::at(QString::fromLatin1(c.end), cal));
    // Seven days of 24 hours make 168; each case's week contains 30 March 2025, which has 23.
    EXPECT_EQ(week->duration(), 167 * 3600.0); // the week holding the spring change
}

// The end is exclusive, the midnight that opens the next week. Sunday 30 March closes the week of
// 24 March where weeks begin on Monday, but opens a new one where they begin on Sunday.
INSTANTIATE_TEST_SUITE_P(
    Table, CalendarWeekTest,
    ::testing::Values(WeekCase{"MondayFirst", "en_GB", "2025-03-26 12:00", "2025-03-24 00:00", "2025-03-31 00:00"},
                      WeekCase{"MondayFirstOnSunday", "en_GB", "2025-03-30 12:00", "2025-03-24 00:00",
                               "2025-03-31 00:00"},
                      WeekCase{"SundayFirst", "en_US", "2025-03-30 12:00", "2025-03-30 00:00", "2025-04-06 00:00"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CalendarTest, FirstWeekdayCountsSundayAsOne)
{
    EXPECT_EQ(test::berlin(enGB).firstWeekday(), 2);
    EXPECT_EQ(test::berlin(enUS).firstWeekday(), 1);
    // An explicit first weekday overrides the locale: en_US alone gives 1, and here 7, Saturday,
    // must win.
    EXPECT_EQ(Calendar(QTimeZone("Europe/Berlin"), enUS, 7).firstWeekday(), 7);
    const QStringList symbols = test::berlin(enUS).weekdaySymbols();
    ASSERT_EQ(symbols.size(), 7);
    EXPECT_EQ(symbols.first(), QStringLiteral("Sunday"));
    EXPECT_EQ(symbols.last(), QStringLiteral("Saturday"));
}

TEST(CalendarTest, ComponentsOnTheLocalWallClock)
{
    const Calendar cal = test::berlin(enGB);
    // 23:30 UTC is 00:30 in Berlin, so year, month and day all roll over. The 0.25 s become 250
    // ms, and the last two values are the weekday (Sunday is 1, so Wednesday is 4) and the day of
    // the year.
    const DateComponents parts = cal.components(test::utc("2024-12-31 23:30") + 0.25);
    EXPECT_EQ(parts, (DateComponents{2025, 1, 1, 0, 30, 0, 250, 4, 1})); // Wednesday
    EXPECT_EQ(cal.components(test::at("2024-12-31 12:00", cal)).dayOfYear, 366);
    EXPECT_EQ(cal.components(test::at("2025-03-30 12:00", cal)).weekday, 1);
}

TEST(CalendarTest, DateExistsOnlyWhenItReadsBack)
{
    const Calendar cal = test::berlin(enGB);
    EXPECT_EQ(cal.date(2025, 3, 30), test::utc("2025-03-29 23:00"));
    EXPECT_EQ(cal.date(2024, 2, 29), test::at("2024-02-29 00:00", cal));
    // Impossible dates yield nothing and are not normalised: 29 February 2025 must not become 1
    // March. Year 0 is refused too.
    for (auto [y, m, d] : {std::tuple{2025, 2, 29}, {2025, 13, 1}, {2025, 0, 10}, {2025, 4, 31}, {0, 1, 1}}) {
        SCOPED_TRACE(testing::Message() << y << '-' << m << '-' << d);
        EXPECT_EQ(cal.date(y, m, d), std::nullopt);
    }
}

TEST(CalendarTest, DaysBetweenCountsCalendarDays)
{
    const Calendar cal = test::berlin(enGB);
    // Dates are counted, not hours: two minutes across midnight make 1, while 23 h 59 min within
    // one date make 0 below. The sign follows the direction from the first argument to the second.
    EXPECT_EQ(cal.daysBetween(test::at("2025-03-29 23:59", cal), test::at("2025-03-30 00:01", cal)), 1);
    EXPECT_EQ(cal.daysBetween(test::at("2025-03-31 00:00", cal), test::at("2025-03-29 23:00", cal)), -2);
    EXPECT_EQ(cal.daysBetween(test::at("2025-03-29 00:00", cal), test::at("2025-03-29 23:59", cal)), 0);
    // Saturated instants lie ~10^11 days apart: the count saturates instead of wrapping.
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(cal.daysBetween(Instant(-inf), Instant(inf)), std::numeric_limits<int>::max());
}

TEST(CalendarTest, TestTimesDoNotDependOnTheMachinesZone)
{
    // 02:30 on 2025-03-09 does not exist in the test binary's own zone (America/St_Johns); Berlin has it.
    EXPECT_EQ(test::at("2025-03-09 02:30", test::berlin(enGB)), test::utc("2025-03-09 01:30"));
}

TEST(CalendarTest, InvalidZoneFallsBackToUtc)
{
    // An unknown zone name gives an invalid QTimeZone; the calendar must replace it with UTC,
    // where days start at plain 00:00.
    const Calendar cal(QTimeZone(QByteArrayLiteral("Not/AZone")), enGB);
    EXPECT_EQ(cal.timeZone(), QTimeZone::utc());
    EXPECT_EQ(cal.startOfDay(test::utc("2025-03-12 10:00")), test::utc("2025-03-12 00:00"));
    EXPECT_TRUE(Calendar::current().timeZone().isValid());
}

} // namespace
} // namespace wren

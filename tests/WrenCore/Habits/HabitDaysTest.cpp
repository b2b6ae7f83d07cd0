/*
 * Pins the day arithmetic behind habits, where a day begins four elapsed hours after its first
 * moment and weeks start on Monday. A moment is first turned into its logical day, and that day is
 * then turned into a text key, a week start or a progress result. Tables cover clock changes,
 * skipped and repeated midnights, and malformed keys. The last tests combine ticks stored under
 * day keys with a start key to count the week and the run of missed days.
 */
#include "support/WrenTest.h"

#include "HabitTestSupport.h"

#include "WrenCore/Habits/HabitDays.h"

#include <limits>

namespace wren {
namespace {

using namespace test::habits;
using HabitDays::TickMap;

const Calendar& cal = habitCalendar();

TEST(HabitDaysTest, TheHabitCalendarStartsWeeksOnMonday)
{
    // Here 2 means Monday, while weekdayIndex counts Monday as 0, so the two numberings must not
    // be mixed.
    EXPECT_EQ(HabitDays::calendar().firstWeekday(), 2);
}

struct LogicalCase
{
    const char* moment;
    const char* day;
};

TEST(HabitDaysTest, LogicalDayRollsOverAtFourAfterFourHoursOfElapsedTime)
{
    // Four hours before 03:59 is 23:59 on the day before, so that moment belongs to 10 March, and
    // 04:00 is the first one of 11 March. On 30 March the clock skips an hour, so 04:30 is only
    // three and a half hours after midnight.
    const LogicalCase cases[] = {
        {"2025-03-11 03:59", "2025-03-10"},
        {"2025-03-11 04:00", "2025-03-11"},
        {"2025-03-11 23:59", "2025-03-11"},
        {"2026-01-01 00:30", "2025-12-31"},
        // Four elapsed hours, not four on the clock: the short spring night rolls over at 05:00, the long
        // autumn night at 03:00.
        {"2025-03-30 04:30", "2025-03-29"},
        {"2025-03-30 05:00", "2025-03-30"},
        {"2025-10-26 02:59", "2025-10-25"},
        {"2025-10-26 03:00", "2025-10-26"},
    };
    for (const LogicalCase& c : cases) {
        SCOPED_TRACE(c.moment);
        // The result is the day's midnight, not the moment shifted by four hours, so all moments
        // of one habit day compare equal.
        const Instant day = HabitDays::logicalDay(at(c.moment), cal);
        EXPECT_EQ(day, test::at(QString::fromLatin1(c.day) + QStringLiteral(" 00:00"), cal));
        EXPECT_EQ(HabitDays::key(day, cal), QString::fromLatin1(c.day));
        // The route through logicalDate must name the same day as the route through the instant.
        EXPECT_EQ(HabitDays::key(HabitDays::logicalDate(at(c.moment), cal)), QString::fromLatin1(c.day));
    }
}

// Habit days on calendar days whose midnight is skipped (they start at 01:00) or repeated (they start at the
// first 00:00), and on a Berlin day whose midnight exists. Times in UTC.
struct ZoneLogicalCase
{
    const char* name;
    const char* zone;
    const char* moment;
    const char* day;   // the habit day's key
    const char* start; // its first moment
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// struct. Without it a failure would print the raw bytes of the struct, which are just pointers.
void PrintTo(const ZoneLogicalCase& c, std::ostream* out)
{
    *out << c.name;
}

class HabitDaysZoneTest : public ::testing::TestWithParam<ZoneLogicalCase>
{
};

TEST_P(HabitDaysZoneTest, LogicalDayIsTheFirstMomentOfItsDay)
{
    const ZoneLogicalCase& c = GetParam();
    // The weekday argument plays no part in these checks, but the zone does: each moment is given
    // in UTC and read in that zone.
    const Calendar zoned = test::calendar(c.zone, QLocale(QStringLiteral("en_GB")), 2);
    const Instant start = test::utc(QString::fromLatin1(c.start));
    const Instant day = HabitDays::logicalDay(test::utc(QString::fromLatin1(c.moment)), zoned);
    EXPECT_EQ(day, start);
    EXPECT_EQ(HabitDays::key(day, zoned), QString::fromLatin1(c.day));
    // Parsing the key must lead back to the same first moment, or days from keys and days from the
    // clock would not compare equal.
    EXPECT_EQ(HabitDays::dateFromKey(QString::fromLatin1(c.day), zoned), start);
}

// Havana's first midnight on 2024-11-03 is 04:00 UTC, so the habit day begins at 08:00 UTC, when
// the repeated hour has left local clocks at only 03:00. Beirut's skipped midnight makes the day
// start at 01:00 +03:00, which is 22:00 UTC the evening before. The names become part of the test
// names, so they must be unique and hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Table, HabitDaysZoneTest,
    ::testing::Values(
        // 12:00 -05:00 on the day Havana's clocks went back from 01:00 to 00:00.
        ZoneLogicalCase{"Havana2024", "America/Havana", "2024-11-03 17:00", "2024-11-03", "2024-11-03 04:00"},
        // Four elapsed hours after the first midnight, and a second before.
        ZoneLogicalCase{"Havana2024FourHoursIn", "America/Havana", "2024-11-03 08:00", "2024-11-03",
                        "2024-11-03 04:00"},
        ZoneLogicalCase{"Havana2024JustBefore", "America/Havana", "2024-11-03 07:59:59", "2024-11-02",
                        "2024-11-02 04:00"},
        ZoneLogicalCase{"Havana2026", "America/Havana", "2026-11-01 17:00", "2026-11-01", "2026-11-01 04:00"},
        ZoneLogicalCase{"Beirut2022", "Asia/Beirut", "2022-03-27 09:00", "2022-03-27", "2022-03-26 22:00"},
        ZoneLogicalCase{"Beirut2030", "Asia/Beirut", "2030-03-31 09:00", "2030-03-31", "2030-03-30 22:00"},
        ZoneLogicalCase{"Santiago2020", "America/Santiago", "2020-09-06 16:00", "2020-09-06", "2020-09-06 04:00"},
        ZoneLogicalCase{"Santiago2022", "America/Santiago", "2022-09-11 16:00", "2022-09-11", "2022-09-11 04:00"},
        ZoneLogicalCase{"BerlinSpring", "Europe/Berlin", "2025-03-30 10:00", "2025-03-30", "2025-03-29 23:00"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HabitDaysTest, KeyNamesTheCalendarDayWithoutShifting)
{
    EXPECT_EQ(HabitDays::key(at("2025-01-05 00:00"), cal), "2025-01-05");
    // The key takes the moment at face value: 02:00 stays on 11 March, although its logical day is
    // 10 March. Callers that want the habit day must go through logicalDay first.
    EXPECT_EQ(HabitDays::key(at("2025-03-11 02:00"), cal), "2025-03-11");
    EXPECT_EQ(HabitDays::key(QDate(987, 6, 5)), "0987-06-05");
    // An invalid date gives a key of zeros with the usual shape.
    EXPECT_EQ(HabitDays::key(QDate()), "0000-00-00");
}

TEST(HabitDaysTest, WeeksRunFromMondayAndKeepTheTimeOfDay)
{
    // 00:30 on New Year's Day belongs to Wednesday 31 December and to that day's week.
    EXPECT_EQ(HabitDays::weekStart(HabitDays::logicalDay(at("2026-01-01 00:30"), cal), cal), at("2025-12-29 00:00"));
    // At 02:00 on a Monday the current week is still the one that ended on Sunday.
    EXPECT_EQ(HabitDays::weekStart(HabitDays::logicalDay(at("2025-03-10 02:00"), cal), cal), at("2025-03-03 00:00"));
    // A Monday is the start of its own week, so nothing is subtracted.
    EXPECT_EQ(HabitDays::weekStart(at("2025-03-10 00:00"), cal), at("2025-03-10 00:00"));
    EXPECT_EQ(HabitDays::weekStart(at("2025-03-16 15:20"), cal), at("2025-03-10 15:20"));
    // Across the change to summer time the wall-clock time stays.
    EXPECT_EQ(HabitDays::weekStart(at("2025-03-30 12:00"), cal), at("2025-03-24 12:00"));
    // These two days last 47 hours, because 30 March is an hour short. Adding 2 * 86400 seconds
    // would land on 01:00.
    EXPECT_EQ(HabitDays::addDays(at("2025-03-29 00:00"), 2, cal), at("2025-03-31 00:00"));
    EXPECT_EQ(HabitDays::addDays(at("2025-03-01 08:00"), -1, cal), at("2025-02-28 08:00"));
}

TEST(HabitDaysTest, WeekdayIndexAndNames)
{
    const char* week[] = {"2025-03-10 12:00", "2025-03-11 12:00", "2025-03-12 12:00", "2025-03-13 12:00",
                          "2025-03-14 12:00", "2025-03-15 12:00", "2025-03-16 12:00"};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(HabitDays::weekdayIndex(at(week[i]), cal), i) << week[i];

    EXPECT_EQ(HabitDays::weekdayName(0, cal), "Monday");
    EXPECT_EQ(HabitDays::weekdayName(1, cal), "Tuesday");
    EXPECT_EQ(HabitDays::weekdayName(6, cal), "Sunday");
    EXPECT_EQ(HabitDays::weekdayName(1, test::calendar("Europe/Berlin", QLocale(QStringLiteral("de_DE")), 2)),
              "Dienstag");
    // An index outside 0 to 6 gives empty text. The ends of int are included, so the range must be
    // checked before any arithmetic that could overflow.
    for (int outside : {-1, 7, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()})
        EXPECT_EQ(HabitDays::weekdayName(outside, cal), "") << outside;
}

struct KeyCase
{
    const char* text;
    const char* day; // nullptr: no day
};

TEST(HabitDaysTest, DateFromKeyIsLenientAndNormalises)
{
    // The text is split at the hyphens, pieces that are not numbers are dropped, and exactly three
    // numbers must remain. Month and day may be out of range and roll over: month 13 of 2025 is
    // January 2026, month 0 is December 2024, and 40 January is 9 February. Years outside 1 to
    // 9999 and values too large to roll over give no day.
    const KeyCase cases[] = {
        {"2025-01-05", "2025-01-05 00:00"},
        {"2025-1-5", "2025-01-05 00:00"},
        {"2025--01-05", "2025-01-05 00:00"},
        {"2025-01-05-", "2025-01-05 00:00"},
        {"2025-x-01-05", "2025-01-05 00:00"},
        {"+2025-+01-05", "2025-01-05 00:00"},
        {"2025-13-01", "2026-01-01 00:00"},
        {"2025-00-10", "2024-12-10 00:00"},
        {"2025-03-00", "2025-02-28 00:00"},
        {"2025-02-29", "2025-03-01 00:00"},
        {"2025-01-40", "2025-02-09 00:00"},
        {"9999-12-31", "9999-12-31 00:00"},
        {"0001-01-01", "0001-01-01 00:00"},
        {"2025-03-30", "2025-03-30 00:00"},
        {"2025-01", nullptr},
        {"2025-01-05-07", nullptr},
        {"", nullptr},
        {"x", nullptr},
        {"2025- 01-05", nullptr}, // a space is no digit
        {"2025-+-01-05", "2025-01-05 00:00"}, // a lone plus sign is no number
        {"10000-01-01", nullptr},
        {"0000-06-01", nullptr},
        {"2025-99999999999-01", nullptr},
        {"2025-01-9223372036854775807", nullptr},
        {"9223372036854775807-12-31", nullptr},
        {"99999999999999999999-01-01", nullptr}, // too big to be a number, so only two pieces remain
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<Instant> expected = c.day ? std::optional(at(c.day)) : std::nullopt;
        EXPECT_EQ(HabitDays::dateFromKey(QString::fromLatin1(c.text), cal), expected);
    }
}

TEST(HabitDaysTest, WeekCountsCountsAllSevenDaysOnly)
{
    // The ticks on 9 and 17 March lie just outside the week. The 10th, 12th and 16th make 3, and
    // the second number says that 1 of them was a minimum tick.
    TickMap ticks = fullOn({"2025-03-09", "2025-03-10", "2025-03-16", "2025-03-17"});
    ticks.insert("2025-03-12", HabitTick::Kind::minimum);
    ticks.insert("2025-3-13", HabitTick::Kind::full); // no day key: matches no day
    EXPECT_EQ(HabitDays::weekCounts(ticks, at("2025-03-10 00:00"), cal), std::make_pair(qint64{3}, qint64{1}));
}

struct ProgressCase
{
    const char* name;
    qint64 target;
    TickMap ticks;
    // The first day the habit counts, as a day key. The walk over missed days goes no further
    // back.
    const char* startKey;
    // In order: days ticked this week, the target, how many of those ticks were minimum ones, the
    // run of missed days, and the alert level.
    HabitProgress expected;
    std::optional<QString> message;
};

TEST(HabitDaysTest, Progress)
{
    using Level = HabitAlertLevel;
    const Instant friday = at("2025-03-14 00:00");
    TickMap monTue = fullOn({"2025-03-10"});
    monTue.insert("2025-03-11", HabitTick::Kind::minimum);
    TickMap mixed = fullOn({"2025-03-12"});
    mixed.insert("2025-03-10", HabitTick::Kind::minimum);
    mixed.insert("2025-03-11", HabitTick::Kind::minimum);

    // Today is Friday, so the week began on 10 March. The run counts back from yesterday until a
    // ticked day or past the start day: starting on 11 March gives the 11th, 12th and 13th, so 3.
    // Today is never counted as missed, and a tick today sets the run to 0. One missed day is
    // amber and two or more are red, but a met target is ok whatever the run. A tick on 8 March
    // ends the run without counting for this week.
    const ProgressCase cases[] = {
        {"target met, run still reported", 2, monTue, "2025-03-01", {2, 2, 1, 2, Level::ok}, std::nullopt},
        {"target missed, two days", 5, monTue, "2025-03-01", {2, 5, 1, 2, Level::red},
         "Missed 2 days in a row. Do the minimum today."},
        {"started yesterday", 5, {}, "2025-03-13", {0, 5, 0, 1, Level::amber}, "Missed yesterday. Don't miss twice."},
        {"tick today", 5, fullOn({"2025-03-14"}), "2025-01-01", {1, 5, 0, 0, Level::ok}, std::nullopt},
        {"started today", 5, {}, "2025-03-14", {0, 5, 0, 0, Level::ok}, std::nullopt},
        {"starts tomorrow", 5, {}, "2025-03-15", {0, 5, 0, 0, Level::ok}, std::nullopt},
        {"tick six days ago", 5, fullOn({"2025-03-08"}), "2024-01-01", {0, 5, 0, 5, Level::red},
         "Missed 5 days in a row. Do the minimum today."},
        {"minimum tick ends the run", 5, mixed, "2024-01-01", {3, 5, 2, 1, Level::amber},
         "Missed yesterday. Don't miss twice."},
        {"run stops at the start day", 7, {}, "2025-03-11", {0, 7, 0, 3, Level::red},
         "Missed 3 days in a row. Do the minimum today."},
        // Start keys that are no canonical day key cannot bound the walk.
        {"empty start key", 5, {}, "", {0, 5, 0, 0, Level::ok}, std::nullopt},
        {"start key x", 5, {}, "x", {0, 5, 0, 0, Level::ok}, std::nullopt},
        {"unpadded start key", 5, {}, "2025-3-1", {0, 5, 0, 0, Level::ok}, std::nullopt},
        {"start key before year 1", 5, {}, "0000-01-01", {0, 5, 0, 0, Level::ok}, std::nullopt},
        {"run capped at 36600 days", 5, {}, "0001-01-01", {0, 5, 0, 36600, Level::red},
         "Missed 36600 days in a row. Do the minimum today."},
    };
    for (const ProgressCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A start key that is not canonical gives a run of 0, although dateFromKey would accept
        // "2025-3-1". A valid but very old one is walked only as far as the cap.
        const HabitProgress progress =
            HabitDays::progress(c.target, c.ticks, friday, QString::fromLatin1(c.startKey), cal);
        EXPECT_EQ(progress, c.expected);
        // There is a message only for amber and red; at level ok the optional is empty, even when
        // days were missed.
        EXPECT_EQ(progress.alertMessage(), c.message);
        EXPECT_EQ(progress.targetMet(), c.expected.count >= c.target);
    }
}

TEST(HabitDaysTest, NeverTickedHabitIsWalkedBackToItsStartDay)
{
    const Instant today = at("2025-03-14 00:00");
    // The run takes in the start day and leaves out today, so going back 3650 days gives exactly
    // 3650 missed days, well below the cap.
    const QString start = HabitDays::key(HabitDays::addDays(today, -3650, cal), cal);
    EXPECT_EQ(HabitDays::progress(3, {}, today, start, cal).missedRun, 3650);
}

} // namespace
} // namespace wren

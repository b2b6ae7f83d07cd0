/*
 * Tests the date arithmetic for due days on plain QDate values, with no text, time or zone
 * involved. Weekday, month-day and day-of-month lookups start from a reference day that itself
 * counts as a match, except for weekdays in the "next" form. Input that matches no date gives an
 * empty optional, and a step too far for QDate leaves the day as it was.
 */
#include "WrenCore/DueDayRules.h"

#include "support/WrenTest.h"

#include <limits>

namespace wren {
namespace {

using namespace DueDayRules;

// Weekdays are numbered from Sunday as 1, unlike QDate::dayOfWeek(), where Monday is 1 and Sunday
// 7. The two must not be mixed.
constexpr int sunday = 1, monday = 2, tuesday = 3, dueDayRulesTestWednesday = 4, friday = 6;

const QDate wed12(2025, 3, 12);

struct WeekdayCase
{
    QDate ref;
    int weekday;
    WeekdayForm form;
    int offset;
};

TEST(DueDayRulesTest, WeekdayOffsets)
{
    const QDate sun16(2025, 3, 16);
    const QDate mon17(2025, 3, 17);
    // A plain weekday lies 0 to 6 days ahead. With "next" the count starts at the Monday after the
    // reference week: from Wednesday the 12th that Monday is 5 days off and its Sunday 5 + 6 = 11.
    // From Sunday the 16th the same Monday is just 1 day off.
    const WeekdayCase cases[] = {
        {wed12, friday, WeekdayForm::plain, 2},  {wed12, dueDayRulesTestWednesday, WeekdayForm::plain, 0},
        {wed12, tuesday, WeekdayForm::plain, 6}, {wed12, friday, WeekdayForm::next, 9},
        {wed12, monday, WeekdayForm::next, 5},   {wed12, sunday, WeekdayForm::next, 11},
        {sun16, monday, WeekdayForm::next, 1},   {sun16, sunday, WeekdayForm::next, 7},
        {mon17, monday, WeekdayForm::next, 7},   {mon17, sunday, WeekdayForm::next, 13},
        {sun16, sunday, WeekdayForm::plain, 0},  {sun16, monday, WeekdayForm::plain, 1},
    };
    for (const WeekdayCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ref.toString(Qt::ISODate).toStdString() << " weekday " << c.weekday
                                        << (c.form == WeekdayForm::next ? " next" : " plain"));
        EXPECT_EQ(weekdayDay(c.weekday, c.ref, c.form), c.ref.addDays(c.offset));
    }
}

TEST(DueDayRulesTest, StepsCrossMonthsAndYearsAndKeepTheDayAtTheEndOfTime)
{
    EXPECT_EQ(stepped(QDate(2025, 12, 30), 3), QDate(2026, 1, 2));
    EXPECT_EQ(stepped(QDate(2025, 3, 1), -1), QDate(2025, 2, 28));
    EXPECT_EQ(stepped(wed12, qint64{1} << 52), wed12); // beyond the dates QDate can hold
    // Added to a day number, this step would overflow 64 bits, so the limit has to be caught
    // before the sum is relied on.
    EXPECT_EQ(stepped(wed12, std::numeric_limits<qint64>::max()), wed12);
}

struct MonthDayCase
{
    int day;
    int month;
    std::optional<int> year;
    std::optional<QDate> expected;
};

TEST(DueDayRulesTest, MonthDay)
{
    // For 29 February without a year, 2025 to 2027 are passed over until 2028. With 2025 given
    // there is no search, and the result is empty.
    const MonthDayCase cases[] = {
        {12, 3, std::nullopt, QDate(2025, 3, 12)}, // the reference day counts
        {5, 3, std::nullopt, QDate(2026, 3, 5)},
        {5, 3, 2020, QDate(2020, 3, 5)}, // with a year it may lie in the past
        {29, 2, std::nullopt, QDate(2028, 2, 29)},
        {29, 2, 2025, std::nullopt},
        {31, 4, std::nullopt, std::nullopt}, // never rolls over into May
        {12, 13, std::nullopt, std::nullopt},
        {0, 5, std::nullopt, std::nullopt},
        {32, 1, std::nullopt, std::nullopt},
        {1, 0, std::nullopt, std::nullopt},
    };
    for (const MonthDayCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.day << "/" << c.month << "/" << c.year.value_or(0));
        EXPECT_EQ(monthDay(c.day, c.month, c.year, wed12), c.expected);
    }
}

TEST(DueDayRulesTest, MonthDayFindsTheLeapDayWithinFiveYearsOnly)
{
    // From 1 March 2096 the next 29 February is in 2104 (2100 is no leap year): beyond five years.
    EXPECT_EQ(monthDay(29, 2, std::nullopt, QDate(2096, 3, 1)), std::nullopt);
    // The leap day is found at once when it is the reference day itself.
    EXPECT_EQ(monthDay(29, 2, std::nullopt, QDate(2096, 2, 29)), QDate(2096, 2, 29));
}

TEST(DueDayRulesTest, DayOfMonthSkipsMonthsWithoutTheDay)
{
    EXPECT_EQ(dayOfMonth(31, wed12), QDate(2025, 3, 31));
    EXPECT_EQ(dayOfMonth(5, wed12), QDate(2025, 4, 5));
    EXPECT_EQ(dayOfMonth(12, wed12), QDate(2025, 3, 12));
    // April has no 31st, so the search goes on to May.
    EXPECT_EQ(dayOfMonth(31, QDate(2025, 4, 1)), QDate(2025, 5, 31));
    // 30 January has passed and February has no 30th, which leaves 30 March.
    EXPECT_EQ(dayOfMonth(30, QDate(2025, 1, 31)), QDate(2025, 3, 30));
    EXPECT_EQ(dayOfMonth(31, QDate(2025, 12, 31)), QDate(2025, 12, 31));
    // No month has a day 0 or 32, so the result is empty.
    EXPECT_EQ(dayOfMonth(0, wed12), std::nullopt);
    EXPECT_EQ(dayOfMonth(32, wed12), std::nullopt);
}

} // namespace
} // namespace wren

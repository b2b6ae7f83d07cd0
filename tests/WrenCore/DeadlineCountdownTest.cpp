/*
 * Checks what is shown for a deadline: signed days left, sentence, short ring text, urgency and
 * ring fraction. A table steps across the limits between overdue, today, tomorrow and later,
 * mostly from one fixed moment. A second test uses the year 9999, a date beyond the range of int
 * days, and NaN.
 */
#include "support/WrenTest.h"

#include "TaskTestSupport.h"

#include "WrenCore/DeadlineCountdown.h"

#include <cmath>
#include <limits>

namespace wren {

// Has to stand in the namespace of DeadlineCountdown itself, because GoogleTest finds it by
// argument-dependent lookup; inside the nested namespace below it would be overlooked.
static void PrintTo(const DeadlineCountdown& c, std::ostream* os)
{
    *os << "{days " << c.days << ", \"" << c.text.toStdString() << "\", ring \"" << c.ringText.toStdString()
        << "\", urgency " << static_cast<int>(c.urgency) << ", fraction " << c.ringFraction << '}';
}

// A namespace of its own keeps the using-declarations below out of the other tests in its unity batch.
namespace deadlineCountdownTests {
namespace {

using test::tasks::gb;
using test::tasks::local;
using enum DeadlineCountdown::Urgency;

struct CountdownCase
{
    const char* due;
    // False means that only the date counts: due 00:00 today and seen at 14:00, the item is "Due
    // today" and not overdue.
    bool hasTime;
    DeadlineCountdown expected;
    // Last in the struct so that a row can leave it out; one row sets its own.
    const char* now = "2025-03-12 14:00";
};

TEST(DeadlineCountdown, make)
{
    // The date difference is decided before the minutes: 00:30 seen from 23:50 is 40 minutes off
    // but reads "Tomorrow". On the same day part of a minute rounds up, and a deadline falling
    // exactly now is already overdue by 1 min. Up to 3 days ahead is imminent, 4 to 7 soon, 8 or
    // more calm. The fraction is 1 - days / 14, so 4 days give 10/14, and it stays at 0 from day
    // 14 on and at 1 once overdue.
    const CountdownCase rows[] = {
        {"2025-03-12 15:30", true, {0, "in 1 h 30 min", "1h", imminent, 1}},
        {"2025-03-12 14:00:30", true, {0, "in 1 min", "1m", imminent, 1}},
        {"2025-03-12 14:59", true, {0, "in 59 min", "59m", imminent, 1}},
        {"2025-03-12 23:59", true, {0, "in 9 h 59 min", "9h", imminent, 1}},
        {"2025-03-12 14:00", true, {0, "Overdue by 1 min", "!", overdue, 1}},
        {"2025-03-12 13:59:30", true, {0, "Overdue by 1 min", "!", overdue, 1}},
        {"2025-03-12 11:00", true, {0, "Overdue by 3 h", "!", overdue, 1}},
        {"2025-03-12 00:00", false, {0, "Due today", "0", imminent, 1}},
        {"2025-03-13 00:30", true, {1, "Tomorrow", "1", imminent, 13.0 / 14.0}, "2025-03-12 23:50"},
        {"2025-03-13 00:00", false, {1, "Tomorrow", "1", imminent, 13.0 / 14.0}},
        {"2025-03-11 00:00", false, {-1, "Overdue by 1 day", "!", overdue, 1}},
        {"2025-03-11 23:59", true, {-1, "Overdue by 1 day", "!", overdue, 1}},
        {"2025-03-09 00:00", false, {-3, "Overdue by 3 days", "!", overdue, 1}},
        {"2025-03-14 00:00", false, {2, "in 2 days", "2", imminent, 1 - 2.0 / 14}},
        {"2025-03-15 00:00", false, {3, "in 3 days", "3", imminent, 1 - 3.0 / 14}},
        {"2025-03-16 00:00", false, {4, "in 4 days", "4", soon, 1 - 4.0 / 14}},
        {"2025-03-19 09:00", true, {7, "in 7 days", "7", soon, 1 - 7.0 / 14}},
        {"2025-03-20 00:00", false, {8, "in 8 days", "8", calm, 1 - 8.0 / 14}},
        {"2025-03-26 00:00", false, {14, "in 14 days", "14", calm, 0}},
        {"2025-04-01 00:00", false, {20, "in 20 days", "20", calm, 0}},
        // Days count calendar days across the change to summer time on 03-30.
        {"2025-03-31 00:00", false, {19, "in 19 days", "19", calm, 0}},
    };
    for (const CountdownCase& row : rows) {
        SCOPED_TRACE(::testing::Message() << row.due << " time " << row.hasTime << " now " << row.now);
        EXPECT_EQ(DeadlineCountdown::make(local(row.due), row.hasTime, local(row.now), gb()), row.expected);
    }
    // The expected fractions above are written with 14, so this check points to the cause if the
    // window changes.
    EXPECT_EQ(DeadlineCountdown::ringWindowDays, 14);
}

TEST(DeadlineCountdown, farOffAndNonFiniteDatesStayDefined)
{
    const Instant now = local("2025-03-12 14:00");
    // Counted with QDate, independently of the calendar under test.
    const qint64 toYear9999 = QDate(2025, 3, 12).daysTo(QDate(9999, 12, 31));
    for (bool hasTime : {true, false}) {
        SCOPED_TRACE(hasTime);
        const DeadlineCountdown far = DeadlineCountdown::make(local("9999-12-31 23:59"), hasTime, now, gb());
        EXPECT_EQ(far.days, toYear9999);
        EXPECT_EQ(far.text, QStringLiteral("in %1 days").arg(toYear9999));
        EXPECT_EQ(far.urgency, calm);
        EXPECT_EQ(far.ringFraction, 0.0);
    }

    // The day count saturates at INT_MIN; its negation must not overflow.
    const DeadlineCountdown ancient = DeadlineCountdown::make(Instant(-1e300), false, now, gb());
    EXPECT_EQ(ancient.days, std::numeric_limits<int>::min());
    EXPECT_EQ(ancient.text, QStringLiteral("Overdue by 2147483648 days"));

    // Both moments unreadable: the same day, so the minute branch runs on NaN.
    const Instant nan(std::nan(""));
    // Converting NaN to an integer is undefined, so the minutes must be caught beforehand; the
    // result is fixed as overdue by the smallest delay.
    EXPECT_EQ(DeadlineCountdown::make(nan, true, nan, gb()),
              (DeadlineCountdown{0, "Overdue by 1 min", "!", overdue, 1}));
}

} // namespace
} // namespace deadlineCountdownTests
} // namespace wren

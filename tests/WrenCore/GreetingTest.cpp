/*
 * Checks the greeting phrase, chosen by the local hour, and the quip, chosen by the part of the
 * day and a number made from the date. Both take an instant and a calendar, so the same instant
 * can greet differently in another time zone.
 */
#include "support/WrenTest.h"

#include "TaskTestSupport.h"

#include "WrenCore/Greeting.h"

namespace wren {
namespace {

using test::tasks::gb;
using test::tasks::local;

TEST(Greeting, phraseAndQuipFollowTheHourAndTheDay)
{
    // The phrase changes at 05:00, 12:00 and 17:00, and the rows sit on both sides of each limit.
    // Evening runs on past midnight to 04:59, yet the quip already uses the new date: 00:00 and
    // 17:00 on 12 March give the same one. The index is day of year plus year, mod 6, and each
    // part of the day has its own quip for an index.
    const struct
    {
        const char* at;
        const char* phrase;
        const char* quip;
    } rows[] = {
        // 2025-03-12 is day 71: (71 + 2025) mod 6 = 2.
        {"2025-03-12 14:00", "Good afternoon", "A short walk counts as progress."},
        {"2025-03-12 04:59", "Good evening", "Close a few tabs."},
        {"2025-03-12 05:00", "Good morning", "The library is quietest now."},
        {"2025-03-12 11:59", "Good morning", "The library is quietest now."},
        {"2025-03-12 12:00", "Good afternoon", "A short walk counts as progress."},
        {"2025-03-12 16:59", "Good afternoon", "A short walk counts as progress."},
        {"2025-03-12 17:00", "Good evening", "Close a few tabs."},
        {"2025-03-12 00:00", "Good evening", "Close a few tabs."},
        // The next day moves on by one.
        {"2025-03-13 14:00", "Good afternoon", "One thing at a time still works."},
        // (1 + 2026) mod 6 = 5.
        {"2026-01-01 08:00", "Good morning", "Pick one thing and begin."},
        {"2026-01-01 20:00", "Good evening", "Good enough is fine for today."},
        // (2 + 2026) mod 6 = 0.
        {"2026-01-02 13:00", "Good afternoon", "Halfway through, more or less."},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.at);
        EXPECT_EQ(Greeting::phrase(local(row.at), gb()), QString::fromUtf8(row.phrase));
        EXPECT_EQ(Greeting::quip(local(row.at), gb()), QString::fromUtf8(row.quip));
    }
}

TEST(Greeting, yearsBeforeOneStillPickAQuip)
{
    // (1 + -2) mod 6 must wrap to 5, not index before the table.
    const Instant ancient = gb().instant(QDate(-2, 1, 1), QTime(10, 0));
    // The % operator keeps the sign in C++, so -1 % 6 is -1 and needs 6 added. The result is the
    // same morning quip that index 5 gives on 2026-01-01.
    EXPECT_EQ(Greeting::quip(ancient, gb()), QStringLiteral("Pick one thing and begin."));
}

TEST(Greeting, hourIsTheCalendarsNotUtc)
{
    // 11:30 UTC is 12:30 in Berlin in March.
    EXPECT_EQ(Greeting::phrase(test::utc(QStringLiteral("2025-03-12 11:30")), gb()), QStringLiteral("Good afternoon"));
    // The same instant reads 11:30 in UTC, which is still morning.
    EXPECT_EQ(Greeting::phrase(test::utc(QStringLiteral("2025-03-12 11:30")), test::calendar("UTC")),
              QStringLiteral("Good morning"));
}

} // namespace
} // namespace wren

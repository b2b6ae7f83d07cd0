/*
 * Checks how many days ahead a weight asks for, and the nudge made from that lead, the due time
 * and the current time. The start date is the due day less the lead days, but not earlier than
 * today.
 */
#include "support/WrenTest.h"

#include "TaskTestSupport.h"

#include "WrenCore/StartNudge.h"

#include <cmath>

namespace wren {

static void PrintTo(const StartNudge& nudge, std::ostream* os)
{
    *os << '{';
    PrintTo(nudge.date, os);
    *os << (nudge.status == StartNudge::Status::startNow ? ", startNow}" : ", upcoming}");
}

namespace {

using test::tasks::gb;
using test::tasks::local;
using enum StartNudge::Status;

TEST(StartNudge, leadDaysByWeight)
{
    // Each band includes its lower bound: 40 gives 14 days, 39.9 gives 10. No weight gives 5, more
    // than a weight of 0, and NaN lands in the lowest band.
    const std::pair<std::optional<double>, int> rows[] = {
        {std::nullopt, 5}, {100, 14}, {40, 14}, {39.9, 10}, {20, 10},
        {19.9, 7},         {10, 7},   {9.9, 3}, {0, 3},     {std::nan(""), 3},
    };
    for (const auto& [weight, days] : rows) {
        SCOPED_TRACE(weight.value_or(-1));
        EXPECT_EQ(StartNudge::leadDays(weight), days);
    }
}

TEST(StartNudge, make)
{
    const struct
    {
        const char* due;
        std::optional<double> weight;
        // Empty once the due day lies before today. Due at 08:00 today, two hours before now,
        // still gives a nudge.
        std::optional<StartNudge> expected;
    } rows[] = {
        // The start day lies across the change to summer time and is still a local midnight.
        {"2025-04-01 12:00", 40, StartNudge{local("2025-03-18 00:00"), upcoming}},
        {"2025-03-22 00:00", 40, StartNudge{local("2025-03-12 00:00"), startNow}},
        {"2025-03-20 00:00", 25, StartNudge{local("2025-03-12 00:00"), startNow}},
        {"2025-03-20 00:00", std::nullopt, StartNudge{local("2025-03-15 00:00"), upcoming}},
        {"2025-03-17 23:59", std::nullopt, StartNudge{local("2025-03-12 00:00"), startNow}},
        {"2025-03-12 08:00", std::nullopt, StartNudge{local("2025-03-12 00:00"), startNow}},
        {"2025-03-11 23:59", 40, std::nullopt},
    };
    // Now is 03-12. Due 03-22 less 14 days is 03-08, so the date moves up to today with startNow;
    // due 03-17 less 5 is today itself, also startNow.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.due);
        EXPECT_EQ(StartNudge::make(local(row.due), row.weight, local("2025-03-12 10:00"), gb()), row.expected);
    }
}

} // namespace
} // namespace wren

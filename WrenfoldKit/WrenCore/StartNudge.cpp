/*
 * Steps back from the due day by a lead time in calendar days, then compares the result with
 * today.
 */
#include "WrenCore/StartNudge.h"

namespace wren {

int StartNudge::leadDays(std::optional<double> weight)
{
    if (!weight)
        return 5;
    // The bounds are tested from the heaviest down and are inclusive: 40 gives 14, 39.9 gives 10.
    if (*weight >= 40.0)
        return 14;
    if (*weight >= 20.0)
        return 10;
    if (*weight >= 10.0)
        return 7;
    return 3;
}

std::optional<StartNudge> StartNudge::make(Instant due, std::optional<double> weight, Instant now,
                                           const Calendar& calendar)
{
    const Instant today = calendar.startOfDay(now);
    const Instant dueDay = calendar.startOfDay(due);
    if (dueDay < today)
        return std::nullopt;
    const std::optional<Instant> start = calendar.addDays(dueDay, -leadDays(weight));
    if (!start)
        return std::nullopt;
    // Due in 4 days at weight 25, the lead of 10 lands 6 days back, so the date becomes today.
    if (*start <= today)
        return StartNudge{today, Status::startNow};
    return StartNudge{*start, Status::upcoming};
}

} // namespace wren

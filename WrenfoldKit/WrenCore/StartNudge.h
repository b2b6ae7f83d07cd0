#pragma once

#include "WrenCore/Calendar.h"
#include "WrenCore/Instant.h"

#include <optional>

namespace wren {

/// When to begin work on a deadline: heavier work starts earlier.
struct StartNudge
{
    enum class Status { upcoming, startNow };

    Instant date; // start of the day to begin; today once that day has come
    Status status = Status::upcoming;

    /// Lead time in days: no weight 5; from 40 % 14; from 20 % 10; from 10 % 7; else 3.
    static int leadDays(std::optional<double> weight);
    /// Nothing when the due day has passed or the calendar cannot step back to the start day.
    static std::optional<StartNudge> make(Instant due, std::optional<double> weight, Instant now,
                                          const Calendar& calendar);

    bool operator==(const StartNudge&) const = default;
};

} // namespace wren

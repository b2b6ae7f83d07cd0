#pragma once

#include "WrenCore/Calendar.h"
#include "WrenCore/Instant.h"

#include <QString>

namespace wren {

/// The texts, urgency and ring of one deadline on the home page.
struct DeadlineCountdown
{
    enum class Urgency { calm, soon, imminent, overdue };

    /// Days over which the ring fills.
    static constexpr int ringWindowDays = 14;

    int days = 0;     // calendar days from today to the due day; negative once it has passed
    QString text;     // "Due today", "Tomorrow", "in 3 days", "in 1 h 30 min", "Overdue by 2 days"
    QString ringText; // the day count, "45m", "2h" or "!"
    Urgency urgency = Urgency::calm;
    double ringFraction = 0.0; // 1 when due today or overdue, 0 from `ringWindowDays` on

    /// `hasTime` is the item's `dueHasTime`: only then does a deadline today count in minutes.
    static DeadlineCountdown make(Instant due, bool hasTime, Instant now, const Calendar& calendar);

    bool operator==(const DeadlineCountdown&) const = default;
};

} // namespace wren

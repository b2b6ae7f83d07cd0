#pragma once

#include "WrenCore/Habits/HabitAlertLevel.h"

#include <QString>

#include <optional>

namespace wren {

/// Where a habit stands in the current Monday-to-Sunday week. Made by `HabitDays::progress`.
struct HabitProgress
{
    qint64 count = 0;        // days of the week with a tick of either kind
    qint64 target = 0;       // the weekly target as passed in
    qint64 minimumCount = 0; // of the counted days, those ticked at their minimum
    qint64 missedRun = 0;    // days in a row without a tick, ending yesterday
    HabitAlertLevel alert = HabitAlertLevel::ok;

    bool targetMet() const { return count >= target; }
    /// Nothing for `ok`; the nudge to show for `amber` and `red`.
    std::optional<QString> alertMessage() const;

    bool operator==(const HabitProgress&) const = default;
};

} // namespace wren

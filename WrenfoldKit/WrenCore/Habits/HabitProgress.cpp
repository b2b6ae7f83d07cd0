/*
 * Words the nudge for a habit's alert level, leaving the choice of level to `HabitDays::progress`.
 */
#include "WrenCore/Habits/HabitProgress.h"

namespace wren {

std::optional<QString> HabitProgress::alertMessage() const
{
    switch (alert) {
    case HabitAlertLevel::ok:
        return std::nullopt;
    case HabitAlertLevel::amber:
        return QStringLiteral("Missed yesterday. Don't miss twice.");
    case HabitAlertLevel::red:
        // The plural holds because `progress` gives red only from two missed days up.
        return QStringLiteral("Missed ") + QString::number(missedRun) +
               QStringLiteral(" days in a row. Do the minimum today.");
    }
    return std::nullopt;
}

} // namespace wren

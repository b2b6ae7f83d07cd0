#pragma once

#include "WrenCore/Calendar.h"
#include "WrenCore/Habits/Habit.h"
#include "WrenCore/Habits/HabitDays.h"
#include "WrenCore/Instant.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QUuid>

namespace wren::HabitReview {

/// One habit's current week.
struct Row
{
    Habit habit;
    qint64 count = 0;   // days of the week with a tick of either kind
    qint64 minimum = 0; // of those, the days ticked at their minimum

    bool held() const { return count >= habit.weeklyTarget; }
    bool operator==(const Row&) const = default;
};

/// One row per habit, in the given order, for the week that holds `today` (a logical day).
QList<Row> rows(const QList<Habit>& habits, const QHash<QUuid, HabitDays::TickMap>& ticks, Instant today,
                const Calendar& calendar);

/// The one sentence of advice for the week; never empty.
QString suggestion(const QList<Habit>& habits, const QHash<QUuid, HabitDays::TickMap>& ticks, Instant today,
                   const Calendar& calendar);

/// Whether the weekly target can no longer be reached: the days left, today included, cannot make up the gap.
/// On a Sunday no day is left, so a habit below its target has slipped.
bool slipped(qint64 count, qint64 target, Instant today, const Calendar& calendar);

} // namespace wren::HabitReview

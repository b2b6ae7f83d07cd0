#pragma once

#include "WrenCore/Calendar.h"
#include "WrenCore/FocusSession.h"
#include "WrenCore/Habits/Habit.h"
#include "WrenCore/Habits/HabitDays.h"
#include "WrenCore/Habits/HabitTick.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QUuid>

namespace wren::HabitTicks {

/// The effective ticks of every habit, by habit id.
using ByHabit = QHash<QUuid, HabitDays::TickMap>;

/// The days on which `habit` counts as done: a full tick on every day whose completed focus reaches the habit's
/// focus minutes (when it has them), overlaid by the habit's saved ticks. Ticks of other habits are ignored.
HabitDays::TickMap effective(const QList<HabitTick>& saved, const Habit& habit, const QList<FocusSession>& sessions,
                             const Calendar& calendar);

/// The day key of the habit's first logical day.
QString startKey(const Habit& habit, const Calendar& calendar);

/// The day keys on which completed sessions add up to at least `minutes`. A session counts whole on the
/// logical day of its end.
QSet<QString> focusDays(const QList<FocusSession>& sessions, qint64 minutes, const Calendar& calendar);

} // namespace wren::HabitTicks

#pragma once

#include "WrenCore/Calendar.h"
#include "WrenCore/Habits/Habit.h"
#include "WrenCore/Habits/HabitDays.h"
#include "WrenCore/Instant.h"
#include "WrenCore/ScheduleEvent.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QUuid>

namespace wren {

/// An open question whether a habit was done, raised by an ended calendar event whose title holds the habit's
/// keyword.
struct HabitPrompt
{
    QUuid habitID;
    QString dayKey;     // the logical day on which the event ended
    QString eventTitle; // as the calendar gives it
    Instant endedAt;

    /// The upper-case habit id text, "|" and the day key; equal to the `promptID` of the answer that closes it.
    QString id() const;

    /// The open prompts for the logical today and yesterday of `now`: per habit (in the given order) at most one
    /// per day, named after the earliest-ending matching event of that day. A day drops out once it is answered
    /// (`answered` holds prompt ids) or has any effective tick (`ticks` by habit id).
    static QList<HabitPrompt> make(const QList<Habit>& habits, const QList<ScheduleEvent>& events,
                                   const QHash<QUuid, HabitDays::TickMap>& ticks, const QSet<QString>& answered,
                                   Instant now, const Calendar& calendar);

    bool operator==(const HabitPrompt&) const = default;
};

} // namespace wren

#pragma once

#include "WrenCore/Calendar.h"
#include "WrenCore/Habits/Habit.h"
#include "WrenCore/Habits/HabitDraft.h"
#include "WrenCore/Habits/HabitTick.h"
#include "WrenCore/Instant.h"

#include <QString>
#include <QUuid>

#include <optional>

namespace wren {

class DatabaseWriter;

/// Writes the habits, their ticks and the answers to their calendar prompts, and keeps the habit rules the
/// database cannot: at most `HabitDraft::cap` active habits, active names unique ignoring case and accents, and
/// ticks only for the logical today and yesterday of `habitCalendar`. Every method throws HabitEditError (or the
/// database's error) and then has changed nothing.
class HabitStore
{
public:
    explicit HabitStore(DatabaseWriter& writer) : m_writer(writer) {}

    /// Inserts the validated draft as a new active habit after the others, and returns it.
    Habit addHabit(const HabitDraft& draft, Instant now);
    /// Overwrites the habit's editable fields; id, order, creation and archive dates stay.
    void updateHabit(const QUuid& id, const HabitDraft& draft);
    /// Archives (archive date now) or brings back a habit; bringing back re-checks the cap and the name.
    void setHabitArchived(const QUuid& id, bool archived, Instant now);
    /// Ticks the day with `kind` by hand, or removes the day's tick when it already has that kind.
    void toggleHabit(const QUuid& id, const QString& dayKey, HabitTick::Kind kind, Instant now,
                     const Calendar& habitCalendar);
    /// Stores the prompt's answer once; a Yes or Minimum (`kind`) also ticks an editable day from the calendar.
    void answerHabitPrompt(const QUuid& habitID, const QString& dayKey, std::optional<HabitTick::Kind> kind,
                           Instant now, const Calendar& habitCalendar);

private:
    DatabaseWriter& m_writer;
};

} // namespace wren

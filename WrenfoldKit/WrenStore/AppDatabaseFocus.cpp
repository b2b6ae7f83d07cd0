/*
 * Passes focus sessions, tree purchases, the welcome bonus and habit changes on to FocusStore or
 * HabitStore. Each call builds its store over `*m_writer` and drops it when the statement ends, so
 * both stores work on the one database and no store object lives on between calls. Results come
 * back unchanged, and an exception from a store reaches the caller.
 */
#include "WrenStore/AppDatabase.h"

#include "WrenStore/Stores/FocusStore.h"
#include "WrenStore/Stores/HabitStore.h"

namespace wren {

bool AppDatabase::recordSession(const TimerState& state)
{
    return FocusStore(*m_writer).recordSession(state);
}

void AppDatabase::buy(TreeSpecies species, Instant now)
{
    FocusStore(*m_writer).buy(species, now);
}

bool AppDatabase::grantWelcomeBonusIfNew(Instant now)
{
    return FocusStore(*m_writer).grantWelcomeBonusIfNew(now);
}

Habit AppDatabase::addHabit(const HabitDraft& draft, Instant now)
{
    return HabitStore(*m_writer).addHabit(draft, now);
}

void AppDatabase::updateHabit(QUuid id, const HabitDraft& draft)
{
    HabitStore(*m_writer).updateHabit(id, draft);
}

void AppDatabase::setHabitArchived(QUuid id, bool archived, Instant now)
{
    HabitStore(*m_writer).setHabitArchived(id, archived, now);
}

void AppDatabase::toggleHabit(QUuid id, const QString& dayKey, HabitTick::Kind kind, Instant now,
                              const Calendar& habitCalendar)
{
    HabitStore(*m_writer).toggleHabit(id, dayKey, kind, now, habitCalendar);
}

// An empty `kind` is handed on as it is, so the store sees the difference between a prompt
// answered with a kind and one answered without.
void AppDatabase::answerHabitPrompt(QUuid habitID, const QString& dayKey, std::optional<HabitTick::Kind> kind,
                                    Instant now, const Calendar& habitCalendar)
{
    HabitStore(*m_writer).answerHabitPrompt(habitID, dayKey, kind, now, habitCalendar);
}

} // namespace wren

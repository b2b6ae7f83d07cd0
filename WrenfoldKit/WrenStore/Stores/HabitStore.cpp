#include "WrenStore/Stores/HabitStore.h"

#include "WrenCore/Habits/HabitDays.h"
#include "WrenCore/Habits/HabitEditError.h"
#include "WrenCore/TextRules.h"
#include "WrenStore/Database/DatabaseWriter.h"
#include "WrenStore/Queries.h"
#include "WrenStore/Records/HabitPromptAnswerRecord.h"
#include "WrenStore/Records/HabitRecord.h"
#include "WrenStore/Records/HabitTickRecord.h"
#include "WrenStore/Records/RecordOps.h"

#include <QDate>

#include <algorithm>
#include <tuple>

namespace wren {

namespace {

using Kind = HabitEditError::Kind;

/// Throws `duplicateName` when an active habit other than `skip` has `name` up to case and accents.
void ensureUniqueName(const QList<Habit>& active, const QString& name, const std::optional<QUuid>& skip = {})
{
    for (const Habit& habit : active) {
        if (skip && habit.id == *skip)
            continue;
        if (HabitDraft::sameName(habit.name, name))
            throw HabitEditError(Kind::duplicateName);
    }
}

void ensureBelowCap(const QList<Habit>& active)
{
    if (active.size() >= HabitDraft::cap)
        throw HabitEditError(Kind::atCap);
}

/// Only the logical today and yesterday can change, compared as exact key texts. Yesterday is counted on the
/// date, so no wall-clock time of it has to exist in the zone.
bool isEditable(const QString& dayKey, Instant now, const Calendar& habitCalendar)
{
    const QDate today = HabitDays::logicalDate(now, habitCalendar);
    return dayKey == HabitDays::key(today) || dayKey == HabitDays::key(today.addDays(-1));
}

Habit fetchHabit(Database& database, const QUuid& id)
{
    std::optional<Habit> habit = RecordOps::fetchOne<Habit>(database, id);
    if (!habit)
        throw HabitEditError(Kind::notFound);
    return *habit;
}

/// Copies the draft's editable fields; an empty keyword is stored absent, never as empty text.
void applyDraft(Habit& habit, const HabitDraft& draft)
{
    habit.name = draft.name;
    habit.symbol = draft.symbol;
    habit.weeklyTarget = draft.weeklyTarget;
    habit.minimumText = draft.minimumText;
    habit.calendarKeyword = draft.calendarKeyword.isEmpty() ? std::nullopt : std::optional(draft.calendarKeyword);
    habit.focusMinutes = draft.focusMinutes;
}

} // namespace

Habit HabitStore::addHabit(const HabitDraft& draft, Instant now)
{
    const HabitDraft clean = draft.validated();
    return m_writer.write([&clean, now](Database& database) {
        const QList<Habit> active = Queries::activeHabits(database);
        ensureBelowCap(active);
        ensureUniqueName(active, clean.name);

        Habit habit;
        habit.id = QUuid::createUuid();
        applyDraft(habit, clean);
        habit.sortOrder = 0;
        for (const Habit& other : active)
            habit.sortOrder = std::max(habit.sortOrder, other.sortOrder + 1);
        habit.createdAt = now;
        RecordOps::insert(database, habit);
        return habit;
    });
}

void HabitStore::updateHabit(const QUuid& id, const HabitDraft& draft)
{
    const HabitDraft clean = draft.validated();
    m_writer.write([&clean, &id](Database& database) {
        Habit habit = fetchHabit(database, id);
        // Archived habits take no part in the name rule; unarchiving tests the name again.
        if (!habit.archivedAt)
            ensureUniqueName(Queries::activeHabits(database), clean.name, id);
        applyDraft(habit, clean);
        RecordOps::update(database, habit);
    });
}

void HabitStore::setHabitArchived(const QUuid& id, bool archived, Instant now)
{
    m_writer.write([&id, archived, now](Database& database) {
        Habit habit = fetchHabit(database, id);
        if (archived) {
            habit.archivedAt = now;
        } else {
            // Counted as stored: a habit that is already active counts itself.
            const QList<Habit> active = Queries::activeHabits(database);
            ensureBelowCap(active);
            ensureUniqueName(active, habit.name, id);
            habit.archivedAt.reset();
        }
        RecordOps::update(database, habit);
    });
}

void HabitStore::toggleHabit(const QUuid& id, const QString& dayKey, HabitTick::Kind kind, Instant now,
                             const Calendar& habitCalendar)
{
    if (!isEditable(dayKey, now, habitCalendar))
        throw HabitEditError(Kind::notEditable);
    m_writer.write([&id, &dayKey, kind](Database& database) {
        fetchHabit(database, id); // archived habits can be ticked too
        const std::tuple<QUuid, QString> key{id, dayKey};
        const std::optional<HabitTick> existing = RecordOps::fetchOne<HabitTick>(database, key);
        if (existing && existing->kind == kind)
            RecordOps::deleteOne<HabitTick>(database, key);
        else
            RecordOps::upsert(database, HabitTick{id, dayKey, kind, HabitTick::Source::manual});
    });
}

void HabitStore::answerHabitPrompt(const QUuid& habitID, const QString& dayKey, std::optional<HabitTick::Kind> kind,
                                   Instant now, const Calendar& habitCalendar)
{
    const bool editable = isEditable(dayKey, now, habitCalendar);
    m_writer.write([&habitID, &dayKey, kind, editable](Database& database) {
        // A No, or a day that can no longer change, records the answer alone; the foreign key refuses an id
        // without a habit.
        if (kind && editable)
            RecordOps::upsert(database, HabitTick{habitID, dayKey, *kind, HabitTick::Source::calendar});
        RecordOps::upsert(database, HabitPromptAnswer{habitID, dayKey});
    });
}

} // namespace wren

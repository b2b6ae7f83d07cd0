#include "WrenStore/Queries.h"

#include "WrenStore/Records/CalendarChoiceRecord.h"
#include "WrenStore/Records/CaptureRecord.h"
#include "WrenStore/Records/FocusSessionRecord.h"
#include "WrenStore/Records/HabitPromptAnswerRecord.h"
#include "WrenStore/Records/HabitRecord.h"
#include "WrenStore/Records/HabitTickRecord.h"
#include "WrenStore/Records/ItemGroupRecord.h"
#include "WrenStore/Records/ItemRecord.h"
#include "WrenStore/Records/RecordOps.h"
#include "WrenStore/Records/UnlockRecord.h"

namespace wren::Queries {

QList<ItemGroup> activeGroups(Database& database)
{
    return Query<ItemGroup>().filter("archivedAt IS NULL").order("sortOrder ASC, createdAt ASC").fetchAll(database);
}

QList<ItemGroup> archivedGroups(Database& database)
{
    return Query<ItemGroup>().filter("archivedAt IS NOT NULL").order("archivedAt DESC").fetchAll(database);
}

QList<Item> openItems(Database& database)
{
    return Query<Item>().filter("deletedAt IS NULL AND completedAt IS NULL").fetchAll(database);
}

QList<Item> completedItems(Database& database)
{
    return Query<Item>()
        .filter("deletedAt IS NULL AND completedAt IS NOT NULL")
        .order("completedAt DESC")
        .fetchAll(database);
}

QList<Item> deletedItems(Database& database)
{
    return Query<Item>().filter("deletedAt IS NOT NULL").order("deletedAt DESC").fetchAll(database);
}

QList<FocusSession> focusSessions(Database& database)
{
    return Query<FocusSession>().order("startedAt DESC").fetchAll(database);
}

QList<Habit> activeHabits(Database& database)
{
    return Query<Habit>().filter("archivedAt IS NULL").order("sortOrder ASC, createdAt ASC").fetchAll(database);
}

QList<Habit> archivedHabits(Database& database)
{
    return Query<Habit>().filter("archivedAt IS NOT NULL").order("archivedAt DESC").fetchAll(database);
}

QList<CalendarChoice> calendarChoices(Database& database)
{
    return RecordOps::fetchAll<CalendarChoice>(database);
}

QList<Unlock> unlocks(Database& database)
{
    return RecordOps::fetchAll<Unlock>(database);
}

QList<HabitTick> habitTicks(Database& database)
{
    return RecordOps::fetchAll<HabitTick>(database);
}

QList<HabitPromptAnswer> habitPromptAnswers(Database& database)
{
    return RecordOps::fetchAll<HabitPromptAnswer>(database);
}

bool hasCaptures(Database& database)
{
    return RecordOps::count<Capture>(database) > 0;
}

bool hasAnyData(Database& database)
{
    // All four counts, always: the sum is what answers.
    const qint64 total = RecordOps::count<ItemGroup>(database) + RecordOps::count<Item>(database) +
                         RecordOps::count<FocusSession>(database) + RecordOps::count<Habit>(database);
    return total > 0;
}

} // namespace wren::Queries

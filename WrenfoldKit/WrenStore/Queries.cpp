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

namespace {

/// Whether the record's table holds any row: settled at its first row, where a count visits every one (a
/// twentieth of a launch's reading on --large data).
template<class T>
bool tableHasRows(Database& database)
{
    static const QString sql =
        QStringLiteral("SELECT EXISTS (SELECT 1 FROM %1)").arg(QLatin1String(Record<T>::databaseTableName));
    return database.withCachedStatement(sql, [](Statement& statement) {
        return statement.fetchOne([](const Row& row) { return row.value<bool>(0); }).value_or(false);
    });
}

} // namespace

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
    return tableHasRows<Capture>(database);
}

bool hasAnyData(Database& database)
{
    // All four tables, always, so that an observation of the answer hears a change to any of them.
    const bool courses = tableHasRows<ItemGroup>(database);
    const bool items = tableHasRows<Item>(database);
    const bool sessions = tableHasRows<FocusSession>(database);
    const bool habits = tableHasRows<Habit>(database);
    return courses || items || sessions || habits;
}

} // namespace wren::Queries

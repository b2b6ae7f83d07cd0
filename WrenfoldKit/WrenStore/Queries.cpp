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

#include <algorithm>
#include <utility>
#include <vector>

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

/// Puts `records` in descending order of `key`, equal keys keeping their order. Sorts (key, position) pairs, then
/// moves each record once into its place: a sort of the records themselves would move each of them many times.
template<class T, class Key>
void newestFirstInPlace(QList<T>& records, Key key)
{
    std::vector<std::pair<double, qsizetype>> order;
    order.reserve(size_t(records.size()));
    for (qsizetype position = 0; position < records.size(); ++position)
        order.emplace_back(key(records.at(position)), position);
    std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) {
        return a.first > b.first || (a.first == b.first && a.second < b.second);
    });
    // Place `target` takes the record at `order[target].second`: follow each cycle of that permutation.
    std::vector<bool> placed(order.size(), false);
    T* data = records.data();
    for (size_t start = 0; start < order.size(); ++start) {
        if (placed[start])
            continue;
        T held = std::move(data[start]);
        size_t target = start;
        for (;;) {
            placed[target] = true;
            const auto source = size_t(order[target].second);
            if (source == start) {
                data[target] = std::move(held);
                break;
            }
            data[target] = std::move(data[source]);
            target = source;
        }
    }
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
    // Ordered here rather than by the database, which sorted whole rows: a third of this fetch's work.
    QList<Item> items =
        Query<Item>().filter("deletedAt IS NULL AND completedAt IS NOT NULL").order("rowid ASC").fetchAll(database);
    newestFirstInPlace(items, [](const Item& item) { return item.completedAt->unixSeconds(); });
    return items;
}

QList<Item> deletedItems(Database& database)
{
    return Query<Item>().filter("deletedAt IS NOT NULL").order("deletedAt DESC").fetchAll(database);
}

QList<FocusSession> focusSessions(Database& database)
{
    // Read in the table's own order, one pass over its pages, and ordered here. Through the start-time index the
    // rows were visited in random page order, which grew faster than the history once it outgrew the caches
    // (100,000 sessions took 7 times as long as 20,000; now 5 times).
    QList<FocusSession> sessions = Query<FocusSession>().order("rowid ASC").fetchAll(database);
    newestFirstInPlace(sessions, [](const FocusSession& session) { return session.startedAt.unixSeconds(); });
    return sessions;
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

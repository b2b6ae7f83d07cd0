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

/// Gives the connection a page cache of `kib` KiB for as long as it lives, then its own size again, which
/// hands the pages beyond that back.
class ScopedFocusFetchCache
{
public:
    ScopedFocusFetchCache(Database& database, int kib) : m_database(database)
    {
        m_previous = m_database
                         .fetchOne(QStringLiteral("PRAGMA cache_size"), [](const Row& row) { return row.value<qint64>(0); })
                         .value_or(m_previous);
        m_database.execute(QStringLiteral("PRAGMA cache_size = %1").arg(-qint64(kib)));
    }
    ~ScopedFocusFetchCache()
    {
        try {
            m_database.execute(QStringLiteral("PRAGMA cache_size = %1").arg(m_previous));
        } catch (...) {
            // The size stays larger on this connection; that costs memory, never data.
        }
    }
    ScopedFocusFetchCache(const ScopedFocusFetchCache&) = delete;
    ScopedFocusFetchCache& operator=(const ScopedFocusFetchCache&) = delete;

private:
    Database& m_database;
    qint64 m_previous = -2000; // SQLite's default, 2 MiB
};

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
    // The start order comes from the index on startedAt, which visits the table's pages in random order. With
    // SQLite's default cache of 2 MiB, a history that outgrows it is read from the file again and again: 5 times
    // the sessions took 10 times as long. 100,000 sessions take 14 MiB of table and index, so 32 MiB keeps the
    // fetch linear to beyond 200,000; only the pages read take memory, and only during the fetch.
    const ScopedFocusFetchCache cache(database, focusSessionsCacheKiB);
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

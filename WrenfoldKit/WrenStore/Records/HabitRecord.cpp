/*
 * Rebuilds a Habit from a fetched row, one conversion per field; the first column that is missing
 * or can't be converted throws DecodingError, so no half-read habit is returned.
 */
#include "WrenStore/Records/HabitRecord.h"

#include "WrenStore/Records/RecordRow.h"

namespace wren {

Habit Record<Habit>::fromRow(const Row& row)
{
    const RecordRow read(row, databaseTableName);
    Habit habit;
    habit.id = read.get<QUuid>("id");
    habit.name = read.get<QString>("name");
    habit.symbol = read.get<QString>("symbol");
    habit.weeklyTarget = read.get<qint64>("weeklyTarget");
    habit.minimumText = read.get<QString>("minimumText");
    // NULL reads as an absent keyword here, while NULL in a plain QString field such as name
    // throws.
    habit.calendarKeyword = read.get<std::optional<QString>>("calendarKeyword");
    habit.sortOrder = read.get<qint64>("sortOrder");
    habit.createdAt = read.get<Instant>("createdAt");
    habit.archivedAt = read.get<std::optional<Instant>>("archivedAt");
    habit.focusMinutes = read.get<std::optional<qint64>>("focusMinutes");
    return habit;
}

} // namespace wren

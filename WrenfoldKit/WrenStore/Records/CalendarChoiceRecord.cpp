/*
 * Builds a CalendarChoice from a fetched row by asking for each field under its column name, so
 * the assignments may stand in any order.
 */
#include "WrenStore/Records/CalendarChoiceRecord.h"

#include "WrenStore/Records/RecordRow.h"

namespace wren {

CalendarChoice Record<CalendarChoice>::fromRow(const Row& row)
{
    const RecordRow read(row, databaseTableName);
    CalendarChoice choice;
    choice.calendarID = read.get<QString>("calendarID");
    choice.isIncluded = read.get<bool>("isIncluded");
    choice.isLectures = read.get<bool>("isLectures");
    // Optional because a choice may have no group; the other three fields are read as plain
    // values.
    choice.groupID = read.get<std::optional<QUuid>>("groupID");
    return choice;
}

} // namespace wren

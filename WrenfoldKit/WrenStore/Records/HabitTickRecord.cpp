/*
 * Rebuilds a HabitTick from a fetched row; kind and source are stored as words, and a word that
 * fromString doesn't know throws.
 */
#include "WrenStore/Records/HabitTickRecord.h"

#include "WrenStore/Records/RecordRow.h"

namespace wren {

HabitTick Record<HabitTick>::fromRow(const Row& row)
{
    const RecordRow read(row, databaseTableName);
    HabitTick tick;
    tick.habitID = read.get<QUuid>("habitID");
    tick.day = read.get<QString>("day");
    tick.kind = read.get<HabitTick::Kind>("kind");
    tick.source = read.get<HabitTick::Source>("source");
    return tick;
}

} // namespace wren

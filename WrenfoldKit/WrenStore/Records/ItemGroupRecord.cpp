/*
 * Rebuilds an ItemGroup from a fetched row by column name.
 */
#include "WrenStore/Records/ItemGroupRecord.h"

#include "WrenStore/Records/RecordRow.h"

namespace wren {

ItemGroup Record<ItemGroup>::fromRow(const Row& row)
{
    const RecordRow read(row, databaseTableName);
    ItemGroup group;
    group.id = read.get<QUuid>("id");
    group.name = read.get<QString>("name");
    // A group without a code has NULL here and reads as nullopt; an empty text would read as a
    // present, empty code.
    group.code = read.get<std::optional<QString>>("code");
    group.colorSlot = read.get<qint64>("colorSlot");
    group.sortOrder = read.get<qint64>("sortOrder");
    group.createdAt = read.get<Instant>("createdAt");
    group.archivedAt = read.get<std::optional<Instant>>("archivedAt");
    return group;
}

} // namespace wren

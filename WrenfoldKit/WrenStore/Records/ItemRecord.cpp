/*
 * Rebuilds an Item from a fetched row, each field converted by the type named in its get call.
 */
#include "WrenStore/Records/ItemRecord.h"

#include "WrenStore/Records/RecordRow.h"

namespace wren {

Item Record<Item>::fromRow(const Row& row)
{
    const RecordRow read(row, databaseTableName);
    Item item;
    item.id = read.get<QUuid>("id");
    item.kind = read.get<Item::Kind>("kind");
    item.title = read.get<QString>("title");
    item.notes = read.get<QString>("notes");
    // An item outside any group has NULL here. A blob of another length than 16 bytes throws
    // instead of reading as no group.
    item.groupID = read.get<std::optional<QUuid>>("groupID");
    item.dueAt = read.get<std::optional<Instant>>("dueAt");
    item.dueHasTime = read.get<bool>("dueHasTime");
    item.priority = read.get<Item::Priority>("priority");
    // An INTEGER value is accepted as well as a REAL, so a stored 2 reads as 2.0.
    item.weight = read.get<std::optional<double>>("weight");
    item.location = read.get<std::optional<QString>>("location");
    item.completedAt = read.get<std::optional<Instant>>("completedAt");
    item.sourceID = read.get<std::optional<QString>>("sourceID");
    item.createdAt = read.get<Instant>("createdAt");
    item.updatedAt = read.get<Instant>("updatedAt");
    item.deletedAt = read.get<std::optional<Instant>>("deletedAt");
    return item;
}

} // namespace wren

/*
 * Rebuilds an Unlock from a fetched row, asking for its columns by name, so their position in the
 * query doesn't matter.
 */
#include "WrenStore/Records/UnlockRecord.h"

#include "WrenStore/Records/RecordRow.h"

namespace wren {

Unlock Record<Unlock>::fromRow(const Row& row)
{
    const RecordRow read(row, databaseTableName);
    Unlock unlock;
    unlock.species = read.get<QString>("species");
    unlock.price = read.get<qint64>("price");
    unlock.unlockedAt = read.get<Instant>("unlockedAt");
    return unlock;
}

} // namespace wren

/*
 * Builds a FocusSession from a fetched row, column by column.
 */
#include "WrenStore/Records/FocusSessionRecord.h"

#include "WrenStore/Records/RecordRow.h"

namespace wren {

FocusSession Record<FocusSession>::fromRow(const Row& row)
{
    const RecordRow read(row, databaseTableName);
    FocusSession session;
    session.id = read.get<QUuid>("id");
    // Not optional: `Queries::focusSessions` sorts on this value without first asking whether it
    // is there.
    session.startedAt = read.get<Instant>("startedAt");
    session.endedAt = read.get<Instant>("endedAt");
    // Both lengths are taken as stored, not worked out from `startedAt` and `endedAt`.
    session.plannedSeconds = read.get<double>("plannedSeconds");
    session.focusedSeconds = read.get<double>("focusedSeconds");
    session.outcome = read.get<FocusSession::Outcome>("outcome");
    session.coins = read.get<qint64>("coins");
    session.species = read.get<QString>("species");
    session.groupID = read.get<std::optional<QUuid>>("groupID");
    return session;
}

} // namespace wren

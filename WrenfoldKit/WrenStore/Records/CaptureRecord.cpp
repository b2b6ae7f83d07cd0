/*
 * Builds a Capture from a fetched row, naming the C++ type wanted for each column.
 */
#include "WrenStore/Records/CaptureRecord.h"

#include "WrenStore/Records/RecordRow.h"

namespace wren {

Capture Record<Capture>::fromRow(const Row& row)
{
    const RecordRow read(row, databaseTableName);
    Capture capture;
    capture.id = read.get<QUuid>("id");
    capture.text = read.get<QString>("text");
    capture.capturedAt = read.get<Instant>("capturedAt");
    capture.itemID = read.get<std::optional<QUuid>>("itemID");
    // This and `itemID` are independent optionals, so a capture may carry either one without the
    // other.
    capture.kind = read.get<std::optional<Item::Kind>>("kind");
    return capture;
}

} // namespace wren

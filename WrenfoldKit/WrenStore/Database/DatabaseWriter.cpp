#include "WrenStore/Database/DatabaseWriter.h"

#include "WrenStore/Database/DatabaseError.h"
#include "WrenStore/Database/Row.h"

#include <sqlite3.h>

namespace wren {

void DatabaseWriter::backup(DatabaseWriter& destination, int pagesPerStep, const Database::BackupStep& onStep)
{
    if (&destination == this)
        throw DatabaseError(SQLITE_MISUSE, QStringLiteral("A database can't be backed up into itself"));
    withReader([&](Database& source) {
        if (pagesPerStep <= 0) {
            destination.withWriter([&source](Database& target) { Database::backup(source, target); });
            return;
        }
        // A read held open across the slices pins one snapshot: without it each slice reads afresh, and a commit
        // in between makes SQLite start the copy over.
        source.inTransaction(Database::TransactionKind::deferred, [&](Database& reading) {
            reading.fetchOne(QStringLiteral("SELECT count(*) FROM sqlite_master"),
                             [](const Row& row) { return row.value<qint64>(0); });
            destination.withWriter(
                [&](Database& target) { Database::backup(reading, target, pagesPerStep, onStep); });
        });
    });
}

} // namespace wren

#include "WrenStore/Database/DatabaseWriter.h"

#include "WrenStore/Database/DatabaseError.h"

#include <sqlite3.h>

namespace wren {

void DatabaseWriter::backup(DatabaseWriter& destination)
{
    if (&destination == this)
        throw DatabaseError(SQLITE_MISUSE, QStringLiteral("A database can't be backed up into itself"));
    withReader([&destination](Database& source) {
        destination.withWriter([&source](Database& target) { Database::backup(source, target); });
    });
}

} // namespace wren

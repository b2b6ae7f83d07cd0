#pragma once

#include "WrenStore/Database/Migrator.h"

#include <QStringList>

namespace wren::Schema {

/// A new migrator holding the store's migrations "v1", "v2" and "v3", in the order they apply.
Migrator migrator();

/// The tables a fully migrated file holds, by name.
QStringList tableNames();

/// Whether SQLite finds nothing wrong in the file's pages and, when its migrations are complete, every table of
/// `tableNames()` is there. Reads every page once.
bool isIntact(Database& database, bool migrationsComplete);

} // namespace wren::Schema

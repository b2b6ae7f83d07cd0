#pragma once

#include "WrenStore/Database/Migrator.h"

#include <QStringList>

namespace wren::Schema {

/// A new migrator holding the store's migrations "v1", "v2" and "v3", in the order they apply.
Migrator migrator();

/// The tables a fully migrated file holds, by name.
QStringList tableNames();

/// Whether every table of `tableNames()` is there: reads the file's header and its schema, a few pages.
bool hasTables(Database& database);

/// Whether SQLite finds nothing wrong in the file's pages. Reads every page once: a quarter of a second on five
/// times the large sample data, so the launch asks it after the window's first paint.
bool pagesAreSound(Database& database);

} // namespace wren::Schema

#pragma once

#include "WrenStore/Database/Migrator.h"

namespace wren::Schema {

/// A new migrator holding the store's migrations "v1", "v2" and "v3", in the order they apply.
Migrator migrator();

} // namespace wren::Schema

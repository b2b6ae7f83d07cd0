#pragma once

#include "Features/Focus/Art/LeafPalette.h"
#include "WrenCore/Focus/TreeSpecies.h"

namespace wren {

/// The fixed colours of `species`: the same value on every call, for all 32 species.
LeafPalette palette(TreeSpecies species);

} // namespace wren

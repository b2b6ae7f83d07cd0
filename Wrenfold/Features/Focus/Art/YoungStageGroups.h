#pragma once

#include "WrenCore/Focus/TreeSpecies.h"

namespace wren {

/// The species whose young stage is a sapling: oak, pine, cherry, apple, birch, maple, ginkgo, palm, jacaranda,
/// willow, baobab and elder.
bool growsFromSapling(TreeSpecies species);
/// The species whose young stage is a rosette: daisy, tulip, sunflower, carrot, lavender and strawberry. Tomato,
/// pumpkin, grapevine and the animals belong to neither group.
bool growsFromRosette(TreeSpecies species);

} // namespace wren

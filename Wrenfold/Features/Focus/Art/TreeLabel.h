#pragma once

#include "WrenCore/Focus/TreeSpecies.h"

#include <QString>

namespace wren::TreeLabel {

/// What a screen reader says for the plant view: "Oak, young plant, stage 3 of 5" or "Dead Oak" for a plant;
/// "Baby Bunny" (below 0.34, and for a progress that is not a number), "Young Bunny" (below 1), "Fully grown
/// Bunny" or "Sleeping Bunny" for an animal.
QString text(TreeSpecies species, double progress, bool isDead);

} // namespace wren::TreeLabel

#pragma once

#include "Features/Focus/Art/WindSample.h"
#include "WrenCore/Focus/TreeSpecies.h"

#include <optional>

namespace wren {

/// What a screen shows in the plant view.
struct TreeInputs
{
    /// The session's progress, 0 at the start and 1 when complete.
    double progress = 0;
    TreeSpecies species = TreeSpecies::oak;
    /// The session failed: a plant greys and wilts, an animal sleeps.
    bool isDead = false;
    /// Sway in the live wind while on screen.
    bool sways = false;
    /// One still frame at exactly this wind, never animating.
    std::optional<WindSample> fixedWind;
    /// Follow the surroundings: the weather's wetness, and the elder's fireflies.
    bool ambient = false;

    bool operator==(const TreeInputs&) const = default;
};

} // namespace wren

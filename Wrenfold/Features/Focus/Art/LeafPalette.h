#pragma once

#include "Features/Focus/Art/Rgb.h"

#include <optional>

namespace wren {

/// The colours of one species, which every drawing of it reads (see `palette(TreeSpecies)`).
struct LeafPalette
{
    /// The lit side of foliage: highlights and gradient tops.
    Rgb light;
    /// The body colour of foliage (the sprout's leaves).
    Rgb mid;
    /// The shaded side: outlines, veins, shadows, blossom centres.
    Rgb dark;
    /// The lit and shaded sides of trunks and branches; stem greens for flowers, fruit and vegetables.
    Rgb trunkLight;
    Rgb trunkDark;
    /// The flower or fruit colour; absent for species without one.
    std::optional<Rgb> accent;

    bool operator==(const LeafPalette&) const = default;
};

} // namespace wren

#pragma once

namespace wren {

/// What the plant view hands down to the mature drawing: how far it has filled in (leaf clusters, extras,
/// blossoms) and the factor on its trunk widths. A drawing made outside the plant view gets the defaults, a fully
/// filled, full-width plant.
struct PlantContext
{
    double maturity = 1;
    double trunkThickness = 1;

    bool operator==(const PlantContext&) const = default;
};

} // namespace wren

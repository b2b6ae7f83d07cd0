#pragma once

#include "Features/Focus/Art/Rgb.h"

#include <QPointF>

namespace wren {

/// A drop shadow: the silhouette of what casts it, blurred by `radius` (σ = radius / 2), tinted `color` (its
/// opacity included) and moved by `offset` points.
struct ShadowStyle
{
    Rgb color;
    double radius = 0;
    QPointF offset;

    bool operator==(const ShadowStyle&) const = default;
};

} // namespace wren

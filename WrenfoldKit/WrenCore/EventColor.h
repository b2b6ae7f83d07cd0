#pragma once

#include <cstddef>

namespace wren {

/// A calendar's colour as sRGB components, nominally 0 to 1; nothing is clamped.
struct EventColor
{
    double red = 0.0;
    double green = 0.0;
    double blue = 0.0;

    /// For a calendar whose own colour cannot be read.
    static const EventColor gray;

    bool operator==(const EventColor&) const = default;
};

inline constexpr EventColor EventColor::gray{0.6, 0.6, 0.65};

/// Agrees with ==: a component of -0 hashes like +0.
size_t qHash(const EventColor& color, size_t seed = 0) noexcept;

} // namespace wren

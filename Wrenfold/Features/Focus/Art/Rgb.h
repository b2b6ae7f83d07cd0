#pragma once

#include <QColor>

namespace wren {

/// A colour of the drawings: sRGB components and opacity, each 0 to 1, as doubles so that mixes and filters
/// lose nothing before the pixel is written.
struct Rgb
{
    double r = 0;
    double g = 0;
    double b = 0;
    double a = 1;

    /// The same colour with its opacity multiplied by `opacity`.
    constexpr Rgb withOpacity(double opacity) const { return {r, g, b, a * opacity}; }

    /// Components clamped to 0...1 (NaN gives 0).
    QColor toQColor() const;
    static Rgb fromQColor(const QColor& color);

    bool operator==(const Rgb&) const = default;
};

} // namespace wren

#pragma once

#include "Features/Focus/Art/Rgb.h"

class QImage;
class QRect;

namespace wren {

/// The colour filters of a whole drawing, applied in this order: saturation (toward the Rec. 709 luma), then
/// brightness (added to each component), then contrast ((c − 0.5)·k + 0.5), each clamped to 0...1. A filter at its
/// identity value is skipped. They work on straight (unpremultiplied) colour and keep the opacity, so a
/// transparent pixel stays transparent and a half-covered edge keeps its colour.
struct ColorAdjust
{
    double saturation = 1;
    double brightness = 0;
    double contrast = 1;

    bool isIdentity() const { return saturation == 1 && brightness == 0 && contrast == 1; }

    Rgb apply(const Rgb& color) const;
    /// Every pixel of `image`, which must be Format_ARGB32_Premultiplied; fully transparent pixels are untouched.
    /// The filters are applied to the premultiplied components directly (the same colours, clamped to 0...alpha; a
    /// component may round one step apart from the straight colour's arithmetic).
    void apply(QImage& image) const;
    /// The pixels of `image` inside `area` alone.
    void apply(QImage& image, const QRect& area) const;

    bool operator==(const ColorAdjust&) const = default;
};

} // namespace wren

/*
 * Converts drawing colours to and from QColor, clamping only on the way to QColor.
 */
#include "Features/Focus/Art/Rgb.h"

#include <cmath>

namespace wren {

namespace {

float rgbComponentClamped(double value)
{
    // Written as a negation so that NaN, which fails every comparison, also gives 0.
    if (!(value > 0))
        return 0.0f;
    return value < 1 ? static_cast<float>(value) : 1.0f;
}

} // namespace

QColor Rgb::toQColor() const
{
    return QColor::fromRgbF(rgbComponentClamped(r), rgbComponentClamped(g), rgbComponentClamped(b),
                            rgbComponentClamped(a));
}

Rgb Rgb::fromQColor(const QColor& color)
{
    const QColor rgb = color.toRgb();
    return {rgb.redF(), rgb.greenF(), rgb.blueF(), rgb.alphaF()};
}

} // namespace wren

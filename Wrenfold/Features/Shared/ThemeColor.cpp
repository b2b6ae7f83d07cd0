/*
 * Picks a colour's light or dark variant from the lightness of a palette's window colour. Both
 * `resolve` overloads and `resolveOn` rest on `isDark`; `resolveOn` also weighs the two variants
 * against the ground with `contrast`.
 */
#include "Features/Shared/ThemeColor.h"

#include <QGuiApplication>
#include <QPaintDevice>
#include <QPainter>
#include <QPalette>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace wren {

QColor ThemeColor::resolve(const QPalette& palette) const
{
    return isDark(palette) ? dark : light;
}

QColor ThemeColor::resolve(const QPainter& painter) const
{
    // A painter on an image or pixmap has no widget behind it, so the application's palette
    // decides.
    if (const auto* widget = dynamic_cast<const QWidget*>(painter.device()))
        return resolve(widget->palette());
    return resolve(QGuiApplication::palette());
}

QColor ThemeColor::resolveOn(const QPalette& palette, const QColor& ground) const
{
    // Below 1.5:1 a filled shape reads as a hole in its ground.
    constexpr double faint = 1.5;
    const QColor chosen = resolve(palette);
    // Only dark palettes put grey cards under the dark variants; a light one keeps its colours.
    if (!isDark(palette))
        return chosen;
    if (contrast(chosen, ground) < faint && contrast(light, ground) > contrast(chosen, ground))
        return light;
    return chosen;
}

double ThemeColor::contrast(const QColor& a, const QColor& b)
{
    // Channels are made linear before they are weighted. The weights add up to 1, so white on
    // black gives 1.05 / 0.05 = 21; alpha plays no part.
    const auto luminance = [](const QColor& color) {
        const auto channel = [](double value) {
            return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
        };
        const QColor rgb = color.toRgb();
        return 0.2126 * channel(rgb.redF()) + 0.7152 * channel(rgb.greenF()) + 0.0722 * channel(rgb.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

bool ThemeColor::isDark(const QPalette& palette)
{
    // Lightness runs from 0 to 255: 127 still counts as dark, 128 as light.
    return palette.color(QPalette::Window).lightness() < 128;
}

} // namespace wren

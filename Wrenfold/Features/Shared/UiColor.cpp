/*
 * Derives text, accent, link and surface colours from the palette passed in, so they follow the
 * desktop, and supplies fixed light and dark pairs for the named colours, which are resolved
 * against a palette later.
 */
#include "Features/Shared/UiColor.h"

#include <QPalette>

namespace wren::UiColor {

namespace {

QColor textAtOpacity(const QPalette& palette, double opacity)
{
    QColor color = palette.color(QPalette::WindowText);
    // Multiplied into the palette's own alpha: text already at 80 % comes out at 44 % from
    // `secondary`.
    color.setAlphaF(static_cast<float>(color.alphaF() * opacity));
    return color;
}

} // namespace

QColor secondary(const QPalette& palette)
{
    return textAtOpacity(palette, 0.55);
}

QColor tertiary(const QPalette& palette)
{
    return textAtOpacity(palette, 0.30);
}

QColor quaternary(const QPalette& palette)
{
    return textAtOpacity(palette, 0.15);
}

QColor accent(const QPalette& palette)
{
    return palette.color(QPalette::Highlight);
}

QColor link(const QPalette& palette)
{
    return palette.color(QPalette::Link);
}

QColor material(const QPalette& palette)
{
    QColor color = palette.color(QPalette::Window);
    // Replaces the window colour's alpha, where `textAtOpacity` scales it.
    color.setAlphaF(0.96f);
    return color;
}

ThemeColor red()
{
    // The light variant comes first, following the order of `ThemeColor`'s fields.
    return {QColor(0xff, 0x3b, 0x30), QColor(0xff, 0x45, 0x3a)};
}

ThemeColor orange()
{
    return {QColor(0xff, 0x95, 0x00), QColor(0xff, 0x9f, 0x0a)};
}

ThemeColor yellow()
{
    return {QColor(0xff, 0xcc, 0x00), QColor(0xff, 0xd6, 0x0a)};
}

ThemeColor green()
{
    return {QColor(0x34, 0xc7, 0x59), QColor(0x30, 0xd1, 0x58)};
}

ThemeColor gray()
{
    return {QColor(0x8e, 0x8e, 0x93), QColor(0x98, 0x98, 0x9d)};
}

} // namespace wren::UiColor

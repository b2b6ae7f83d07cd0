#pragma once

#include "Features/Shared/ThemeColor.h"

#include <QColor>

class QPalette;

namespace wren::UiColor {

/// Text of lesser importance: the palette's text colour at 55 %, 30 % and 15 % opacity.
QColor secondary(const QPalette& palette);
QColor tertiary(const QPalette& palette);
QColor quaternary(const QPalette& palette);
/// The desktop's accent: the palette's highlight.
QColor accent(const QPalette& palette);
/// Text that acts as a link on the page: the palette's link colour, which palettes choose to read on their window
/// (a highlight is chosen to carry white text and may fade into a dark window).
QColor link(const QPalette& palette);
/// The raised surface of panels and drawers: the window colour at 96 % opacity.
QColor material(const QPalette& palette);

/// The system colours, light and dark.
ThemeColor red();
ThemeColor orange();
ThemeColor yellow();
ThemeColor green();
/// #8e8e93 in light, #98989d in dark.
ThemeColor gray();

} // namespace wren::UiColor

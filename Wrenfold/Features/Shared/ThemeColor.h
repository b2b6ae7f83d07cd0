#pragma once

#include <QColor>

class QPalette;
class QPainter;

namespace wren {

/// A colour with a light and a dark variant, resolved when it is drawn so a switch of the desktop's appearance
/// recolours every view on its next paint.
struct ThemeColor
{
    QColor light;
    QColor dark;

    /// The variant for `palette`: dark when its window colour is dark.
    QColor resolve(const QPalette& palette) const;
    /// The variant for what `painter` draws on: the widget's palette, else the application's.
    QColor resolve(const QPainter& painter) const;
    /// The variant for `palette`; in a dark palette the light variant where the dark one all but vanishes on
    /// `ground` and the light one stands out more (a desktop palette's grey card under the dark grey of things
    /// without a course).
    QColor resolveOn(const QPalette& palette, const QColor& ground) const;

    /// The contrast ratio of two opaque colours by relative luminance, 1 to 21.
    static double contrast(const QColor& a, const QColor& b);

    /// Qt 6.4 has no colour-scheme query, so the window colour's lightness stands in for it.
    static bool isDark(const QPalette& palette);

    bool operator==(const ThemeColor&) const = default;
};

} // namespace wren

#pragma once

#include <QColor>

class QPalette;

namespace wren {

/// The look of the quick-capture box: a rounded, nearly opaque card with a hairline border and a soft shadow
/// in the transparent margin around it.
struct CaptureBoxStyle
{
    QColor fill;
    QColor stroke;
    QColor shadow;
    double radius = 16;
    double strokeWidth = 1;
    /// Transparent space around the card; the shadow is drawn in it.
    double margin = 8;

    /// The window colour as the card, the secondary text colour at 25 % as its border.
    static CaptureBoxStyle fromPalette(const QPalette& palette);

    bool operator==(const CaptureBoxStyle&) const = default;
};

} // namespace wren

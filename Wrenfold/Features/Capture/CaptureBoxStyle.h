#pragma once

#include <QColor>

class QPalette;

namespace wren {

/// The look of the quick-capture box: a rounded, nearly opaque card with a hairline border and a soft shadow
/// in the transparent margin around it. Without a compositing manager see-through pixels show black, so the
/// card then fills the whole window on an opaque background of the window colour, without margin or shadow.
struct CaptureBoxStyle
{
    QColor fill;
    QColor stroke;
    QColor shadow;
    /// Painted over the whole window before the card; transparent while composited.
    QColor background = Qt::transparent;
    double radius = 16;
    double strokeWidth = 1;
    /// Transparent space around the card; the shadow is drawn in it.
    double margin = 8;

    /// The window colour as the card, the secondary text colour at 25 % as its border. `composited`: a
    /// compositing manager runs, so the margin may be see-through.
    static CaptureBoxStyle fromPalette(const QPalette& palette, bool composited = true);

    bool operator==(const CaptureBoxStyle&) const = default;
};

} // namespace wren

#include "Features/Capture/CaptureBoxStyle.h"

#include <QPalette>

namespace wren {

CaptureBoxStyle CaptureBoxStyle::fromPalette(const QPalette& palette, bool composited)
{
    CaptureBoxStyle style;
    style.fill = palette.color(QPalette::Window);
    style.stroke = palette.color(QPalette::PlaceholderText);
    style.stroke.setAlphaF(0.25f);
    if (!composited) {
        style.fill.setAlpha(255);
        style.background = style.fill;
        style.shadow = Qt::transparent;
        style.margin = 0;
        return style;
    }
    // Stands in for the translucent material: nearly opaque, so text behind the box never competes.
    style.fill.setAlphaF(0.97f);
    style.shadow = QColor(0, 0, 0, 10);
    return style;
}

} // namespace wren

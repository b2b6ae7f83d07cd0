/*
 * Paints a swatch from a plain SwatchLook in layers, filled circle, then focus ring, then tick, so
 * the tick stays on top.
 */
#include "Features/Courses/ColourSwatchPainter.h"

#include "Features/Shared/CoursePalette.h"
#include "Features/Shared/SymbolIcon.h"
#include "Features/Shared/TextStyle.h"

#include <QPainter>
#include <QPen>

namespace wren {

double ColourSwatchPainter::tickSide()
{
    return TextStyle(TextStyle::caption).nominalPixels() * 1.2;
}

void paintColourSwatch(QPainter& painter, const QRectF& rect, const SwatchLook& look)
{
    if (rect.isEmpty())
        return;
    // A focused swatch draws its circle a little smaller, so a gap parts it from the ring even when the ring's
    // colour is close to the slot's.
    const double full = ColourSwatchPainter::circleDiameter;
    const double diameter = look.focused ? full - 4 : full;
    // Both shapes are built from the centre of rect, so the circle shrinks in place: 18 px inside
    // a 22 px ring when focused.
    const QRectF circle(rect.center() - QPointF(diameter / 2, diameter / 2), QSizeF(diameter, diameter));
    const QRectF ring(rect.center() - QPointF(full / 2, full / 2), QSizeF(full, full));
    const ThemeColor colour = CoursePalette::color(look.slot);

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(look.dark ? colour.dark : colour.light);
    painter.drawEllipse(circle);
    if (look.focused) {
        painter.setPen(QPen(look.focusRing, 1.5));
        painter.setBrush(Qt::NoBrush);
        // The 1.5 px stroke straddles a 21.5 px outline and covers radius 10 to 11.5: 1 px clear
        // of the shrunken circle's radius of 9, and inside a 24 px swatch.
        painter.drawEllipse(ring.adjusted(0.25, 0.25, -0.25, -0.25));
    }
    // The caller's pen, brush and render hints come back before the tick is painted.
    painter.restore();

    if (look.selected) {
        const double side = ColourSwatchPainter::tickSide();
        SymbolIcon::paint(painter, QRectF(circle.center() - QPointF(side / 2, side / 2), QSizeF(side, side)),
                          u"checkmark", Qt::white);
    }
}

} // namespace wren

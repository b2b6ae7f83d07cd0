#pragma once

#include <QColor>
#include <QRectF>
#include <QtGlobal>

class QPainter;

namespace wren {

/// How one colour swatch looks: its slot's colour in the light or dark appearance, ticked when chosen, ringed
/// when it has the keyboard focus.
struct SwatchLook
{
    qint64 slot = 0;
    bool dark = false;
    bool selected = false;
    bool focused = false;
    QColor focusRing;
};

/// The course editor's colour choice: a 22 px circle in the slot's colour centred in `rect`, with a white bold
/// tick (caption size) while selected; while focused, a ring in `focusRing` takes the circle's edge and the circle
/// shrinks inside it.
void paintColourSwatch(QPainter& painter, const QRectF& rect, const SwatchLook& look);

namespace ColourSwatchPainter {

inline constexpr double circleDiameter = 22;
/// The tick's box: the caption font's nominal size, a little enlarged as symbols are beside text.
double tickSide();

} // namespace ColourSwatchPainter

} // namespace wren

/*
 * Draws one checkable colour button by handing its slot, checked and focus state and palette to
 * the shared painter, read afresh at each paint, so a state change needs only a repaint.
 */
#include "Features/Courses/ColourSwatch.h"

#include "Features/Courses/ColourSwatchPainter.h"
#include "Features/Shared/CoursePalette.h"
#include "Features/Shared/ThemeColor.h"
#include "Features/Shared/UiColor.h"

#include <QEvent>
#include <QPainter>

namespace wren {

ColourSwatch::ColourSwatch(qint64 slot, QWidget* parent) : QAbstractButton(parent), m_slot(slot)
{
    // value() gives an empty name instead of asserting for a slot the list lacks.
    const QString name = CoursePalette::names().value(static_cast<int>(slot));
    setCheckable(true);
    setFixedSize(side, side);
    setToolTip(name);
    setAccessibleName(name);
    // Tab can bring focus here but a click does not, so picking with the mouse moves no focus
    // ring.
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
}

void ColourSwatch::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    paintColourSwatch(painter, QRectF(rect()),
                      SwatchLook{m_slot, ThemeColor::isDark(palette()), isChecked(), hasFocus(),
                                 UiColor::accent(palette())});
}

void ColourSwatch::changeEvent(QEvent* event)
{
    // A switch of appearance arrives as a palette change: the slot's other variant is drawn.
    if (event->type() == QEvent::PaletteChange)
        update();
    QAbstractButton::changeEvent(event);
}

} // namespace wren

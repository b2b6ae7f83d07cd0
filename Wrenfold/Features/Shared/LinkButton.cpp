/*
 * Draws a text button by hand: hover events set a flag and ask for a repaint, and painting picks
 * the underline and colour from that flag and the button's state. Clicking comes from
 * `QAbstractButton`.
 */
#include "Features/Shared/LinkButton.h"

#include "Features/Shared/UiColor.h"

#include <QEnterEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

namespace wren {

LinkButton::LinkButton(const QString& text, QWidget* parent) : QAbstractButton(parent)
{
    setText(text);
    setAccessibleName(text);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize LinkButton::sizeHint() const
{
    const QFontMetrics metrics(font());
    // The extra 4 px leave 2 px on each side of the centred text, and the fixed size policy holds
    // the button to this size.
    return QSize(metrics.horizontalAdvance(text()) + 4, metrics.height() + 4);
}

void LinkButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QFont linkFont = font();
    // Set on a copy, so the font that `sizeHint` measures does not change on hover.
    linkFont.setUnderline(m_hovered);
    painter.setFont(linkFont);
    QColor color = UiColor::link(palette());
    if (!isEnabled())
        color = UiColor::tertiary(palette());
    else if (isDown())
        color = color.darker(130);
    painter.setPen(color);
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, text());
    if (hasFocus()) {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
}

void LinkButton::enterEvent(QEnterEvent* event)
{
    m_hovered = true;
    update();
    QAbstractButton::enterEvent(event);
}

void LinkButton::leaveEvent(QEvent* event)
{
    m_hovered = false;
    update();
    QAbstractButton::leaveEvent(event);
}

} // namespace wren

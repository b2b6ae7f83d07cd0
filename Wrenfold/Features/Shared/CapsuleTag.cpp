/*
 * Draws a short text on a rounded fill and sizes the widget to fit it. The padding that sizeHint
 * adds is the same that paintEvent takes off, so a change to one must reach the other.
 */
#include "Features/Shared/CapsuleTag.h"

#include "Features/Shared/TextStyle.h"
#include "Features/Shared/UiColor.h"

#include <QPainter>
#include <QPainterPath>

namespace wren {

void paintCapsuleTagBackground(QPainter& painter, const QRectF& rect, const QPalette& palette)
{
    // Half the height turns both ends into half circles: 16 px high gives a radius of 8.
    const qreal radius = rect.height() / 2.0;
    QPainterPath capsule;
    capsule.addRoundedRect(rect, radius, radius);
    painter.fillPath(capsule, UiColor::quaternary(palette));
}

CapsuleTag::CapsuleTag(const QString& text, QWidget* parent) : QWidget(parent), m_text(text)
{
    TextStyle(TextStyle::caption2).apply(*this);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(text);
}

void CapsuleTag::setText(const QString& text)
{
    if (text == m_text)
        return;
    m_text = text;
    setAccessibleName(text);
    // The fixed size policy holds the tag at its size hint; without this a longer text would be
    // cut.
    updateGeometry();
    update();
}

QSize CapsuleTag::sizeHint() const
{
    const QFontMetrics metrics(font());
    return {metrics.horizontalAdvance(m_text) + 2 * horizontalPadding, metrics.height() + 2 * verticalPadding};
}

void CapsuleTag::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintCapsuleTagBackground(painter, QRectF(rect()), palette());
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(rect().adjusted(horizontalPadding, verticalPadding, -horizontalPadding, -verticalPadding),
                     Qt::AlignCenter | Qt::TextSingleLine, m_text);
}

} // namespace wren

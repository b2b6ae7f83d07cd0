/*
 * Draws a day number sized to its text, on a capsule when it is today. setDay() is the way in: it
 * stores the text and flag that sizeHint() and paintEvent() read.
 */
#include "Features/Calendar/DayNumberBadge.h"

#include "Features/Shared/TextStyle.h"
#include "Features/Shared/UiColor.h"

#include <QPainter>
#include <QPainterPath>

namespace wren {

DayNumberBadge::DayNumberBadge(QWidget* parent) : QWidget(parent)
{
    TextStyle(TextStyle::callout, QFont::DemiBold).apply(*this);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void DayNumberBadge::setDay(int dayOfMonth, bool isToday)
{
    const QString text = QString::number(dayOfMonth);
    // A redraw that changes nothing stops here, without a new layout or repaint.
    if (text == m_text && isToday == m_today)
        return;
    m_text = text;
    m_today = isToday;
    setAccessibleName(isToday ? m_text + QStringLiteral(", today") : m_text);
    // The width follows the digits, so going from 9 to 10 needs a new layout as well as a repaint.
    updateGeometry();
    update();
}

QSize DayNumberBadge::sizeHint() const
{
    const QFontMetrics metrics(font());
    return {metrics.horizontalAdvance(m_text) + 2 * sidePadding, metrics.height()};
}

void DayNumberBadge::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_today) {
        QPainterPath capsule;
        const QRectF box(rect());
        // A radius of half the height makes the ends fully round.
        capsule.addRoundedRect(box, box.height() / 2, box.height() / 2);
        painter.fillPath(capsule, UiColor::red().resolve(palette()));
        painter.setPen(Qt::white);
    } else {
        painter.setPen(palette().color(QPalette::WindowText));
    }
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, m_text);
}

} // namespace wren

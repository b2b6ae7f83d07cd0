/*
 * Draws an all-day event as a tinted rounded strip with its title cut to fit. The widget holds
 * only title and colour; its paint event hands them to the free painting function with its own
 * font and palette text colour.
 */
#include "Features/Calendar/EventChip.h"

#include "Features/Shared/MenuText.h"
#include "Features/Shared/TextStyle.h"

#include <QPainter>
#include <QPainterPath>

namespace wren {

void paintEventChip(QPainter& painter, const QRectF& rect, const EventChipParams& params)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(rect, 3, 3);
    QColor fill = params.color;
    // Replaces the colour's own alpha rather than scaling it, so a translucent event colour also
    // ends at 25 %.
    fill.setAlphaF(0.25F);
    painter.fillPath(shape, fill);
    const QFont font = TextStyle(TextStyle::caption).font(painter.font());
    painter.setFont(font);
    painter.setPen(params.textColor);
    const QRectF text = rect.adjusted(4, 1, -4, -1);
    painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     QFontMetricsF(font).elidedText(oneLine(params.title), Qt::ElideRight, text.width()));
    painter.restore();
}

EventChip::EventChip(const QString& title, const QColor& color, QWidget* parent)
    : QWidget(parent), m_title(title), m_color(color)
{
    TextStyle(TextStyle::caption).apply(*this);
    // The width hint is ignored, so a long title is elided instead of widening the day's cell.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    setAccessibleName(title);
}

QSize EventChip::sizeHint() const
{
    const QFontMetrics metrics(font());
    // 8 and 2 are the text insets of paintEventChip on both sides (4 + 4, 1 + 1); change them
    // together.
    return {metrics.horizontalAdvance(oneLine(m_title)) + 8, metrics.height() + 2};
}

QSize EventChip::minimumSizeHint() const
{
    return {8, sizeHint().height()};
}

void EventChip::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setFont(font());
    paintEventChip(painter, QRectF(rect()), EventChipParams{m_title, m_color, palette().color(QPalette::WindowText)});
}

} // namespace wren

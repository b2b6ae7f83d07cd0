/*
 * Draws a week of ticks as seven small dots and wraps the drawing in a widget. New marks are
 * stored and queue a repaint; the colours are worked out from the current palette at each paint,
 * so none are kept that could go stale.
 */
#include "Features/Habits/WeekDots.h"

#include "Features/Shared/UiColor.h"

#include <QPainter>
#include <QPalette>

#include <cmath>

namespace wren {

DotColors DotColors::from(const QPalette& palette)
{
    const QColor accent = UiColor::accent(palette);
    QColor minimum = accent;
    // Scales the accent's own alpha, so a translucent accent still gives a dot half as strong.
    minimum.setAlphaF(accent.alphaF() * 0.5F);
    QColor none = palette.color(QPalette::WindowText);
    none.setAlphaF(0.15F);
    return {accent, minimum, none};
}

void paintWeekDots(QPainter& painter, const QRectF& rect, const WeekMarks& marks, const DotColors& colors)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // In a widget 8 high this leaves (8 - 6) / 2 = 1 above and below the dots.
    const double top = rect.top() + (rect.height() - weekDotDiameter) / 2;
    double left = rect.left();
    for (const std::optional<HabitTick::Kind>& mark : marks) {
        QColor fill = colors.none;
        if (mark)
            fill = *mark == HabitTick::Kind::full ? colors.full : colors.minimum;
        painter.setBrush(fill);
        painter.drawEllipse(QRectF(left, top, weekDotDiameter, weekDotDiameter));
        left += weekDotDiameter + weekDotSpacing;
    }
    painter.restore();
}

WeekDots::WeekDots(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void WeekDots::setMarks(const WeekMarks& marks)
{
    // Equal marks queue no repaint.
    if (marks == m_marks)
        return;
    m_marks = marks;
    update();
}

QSize WeekDots::sizeHint() const
{
    // Seven dots and the six gaps between them: 7 × 6 + 6 × 3 = 60 wide, and 6 + 2 = 8 high.
    const double width = 7 * weekDotDiameter + 6 * weekDotSpacing;
    return {static_cast<int>(std::ceil(width)), static_cast<int>(weekDotDiameter) + 2};
}

void WeekDots::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintWeekDots(painter, rect(), m_marks, DotColors::from(palette()));
}

} // namespace wren

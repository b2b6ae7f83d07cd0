/*
 * Draws a focus ring over the normal button when the focus came by keyboard. Focus-in records the
 * reason, focus-out clears it, and painting asks `showsFocusRing` afresh each time.
 */
#include "Features/Shared/SegmentButton.h"

#include <QFocusEvent>
#include <QPainter>

namespace wren {

namespace {

// Measured to the middle of the line: with a 2-pixel pen the ring's outer edge lies 1.5 pixels
// inside the button.
constexpr double kSegmentFocusInset = 2.5;
constexpr double kSegmentFocusRadius = 4.0;
constexpr double kSegmentFocusWidth = 2.0;

} // namespace

SegmentButton::SegmentButton(QWidget* parent) : QToolButton(parent) {}

bool SegmentButton::showsFocusRing() const
{
    // The window attribute also shows the ring for focus that arrives with another reason while Qt
    // marks the window as keyboard-driven.
    return hasFocus() && (m_keyboardFocus || window()->testAttribute(Qt::WA_KeyboardFocusChange));
}

void SegmentButton::focusInEvent(QFocusEvent* event)
{
    const Qt::FocusReason reason = event->reason();
    m_keyboardFocus = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason;
    QToolButton::focusInEvent(event);
}

void SegmentButton::focusOutEvent(QFocusEvent* event)
{
    m_keyboardFocus = false;
    QToolButton::focusOutEvent(event);
}

void SegmentButton::paintEvent(QPaintEvent* event)
{
    // The button paints first, or its background would cover the ring.
    QToolButton::paintEvent(event);
    if (!showsFocusRing())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // On the accent fill of the checked option the ring takes the fill's text colour, elsewhere the accent.
    const QColor ring = isChecked() ? palette().color(QPalette::HighlightedText) : palette().color(QPalette::Highlight);
    painter.setPen(QPen(ring, kSegmentFocusWidth));
    painter.setBrush(Qt::NoBrush);
    const QRectF box = QRectF(rect()).adjusted(kSegmentFocusInset, kSegmentFocusInset, -kSegmentFocusInset,
                                               -kSegmentFocusInset);
    painter.drawRoundedRect(box, kSegmentFocusRadius, kSegmentFocusRadius);
}

} // namespace wren

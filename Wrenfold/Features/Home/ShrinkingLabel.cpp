/*
 * Draws a single line of text in the largest of a few font sizes that fits the width. The minimum
 * size hint and the painting use the same smallest size, so a layout can narrow the label to the
 * point where an ellipsis would begin.
 */
#include "Features/Home/ShrinkingLabel.h"

#include "Features/Focus/Shop/FitName.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QStyle>

#include <algorithm>
#include <cmath>

namespace wren {

// Clamped so that the font keeps some size and is not enlarged: 0 becomes 0.05 and 2 becomes 1.
ShrinkingLabel::ShrinkingLabel(double minimumFactor, QWidget* parent)
    : QLabel(parent), m_minimumFactor(std::clamp(minimumFactor, 0.05, 1.0))
{
    setTextFormat(Qt::PlainText);
}

QFont ShrinkingLabel::fittedFont(double width) const
{
    // The small addition makes up for rounding: (1 - 0.8) / 0.05 comes out just under 4 and would
    // lose the last step.
    const int steps = static_cast<int>(std::floor((1.0 - m_minimumFactor) / 0.05 + 1e-9));
    for (int step = 0; step <= steps; ++step) {
        const QFont candidate = shrunkFont(font(), 1.0 - 0.05 * step);
        if (QFontMetricsF(candidate).horizontalAdvance(text()) <= width)
            return candidate;
    }
    // Also covers a minimum between two steps: with 0.72 the loop ends at 0.75, and 0.72 is left
    // for here.
    return shrunkFont(font(), m_minimumFactor);
}

QSize ShrinkingLabel::minimumSizeHint() const
{
    // Room for the smallest size: a layout squeezes the label that far before the text is cut.
    QSize size = QLabel::minimumSizeHint();
    const QMargins margins = contentsMargins();
    const double smallest = QFontMetricsF(shrunkFont(font(), m_minimumFactor)).horizontalAdvance(text());
    // Rounded up, as a width even slightly below the text's would cut it.
    size.setWidth(static_cast<int>(std::ceil(smallest)) + margins.left() + margins.right());
    return size;
}

void ShrinkingLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect box = contentsRect();
    const QFont fitted = fittedFont(box.width());
    painter.setFont(fitted);
    // A text that fits comes back unchanged.
    const QString shown = QFontMetricsF(fitted).elidedText(text(), Qt::ElideRight, box.width());
    style()->drawItemText(&painter, box, static_cast<int>(alignment()) | Qt::TextSingleLine, palette(), isEnabled(),
                          shown, foregroundRole());
}

} // namespace wren

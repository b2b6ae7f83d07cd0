/*
 * Splits a bar into rounded segments in proportion to minutes. setShares stores the data and
 * schedules a repaint; paintEvent adds the widget's current palette and passes everything to
 * paintShareBar, which takes its widths from shareWidths and lays them out from left to right.
 */
#include "Features/Focus/Stats/ShareBar.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace wren {

QList<double> shareWidths(const QList<double>& minutes, double total, double width)
{
    QList<double> result;
    // Written as a negation so that a NaN total is refused too; `total <= 0` would let it through.
    if (!(total > 0) || minutes.isEmpty())
        return result;
    // n segments have n - 1 gaps: at a width of 100, three courses share 96, so 30 of 60 minutes
    // gets 48.
    const double room = width - ShareBar::gap * static_cast<double>(minutes.size() - 1);
    for (const double value : minutes) {
        double segment = value * room / total;
        // Damaged data (inf/inf) must not reach the painter as NaN.
        if (!std::isfinite(segment))
            segment = std::isinf(segment) && segment > 0 ? width : 0;
        // Zero and negative results are raised to 3 as well, so each entry in `minutes` yields one
        // segment and the indices still match the colours.
        result.append(std::max(ShareBar::minimumSegment, segment));
    }
    return result;
}

void paintShareBar(QPainter& painter, const QRectF& rect, const ShareBarParams& params)
{
    const QList<double> widths = shareWidths(params.minutes, params.total, rect.width());
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    double x = rect.left();
    const QColor card = params.palette.color(QPalette::AlternateBase); // the stats card the bar lies on
    for (qsizetype index = 0; index < widths.size(); ++index) {
        const QColor color =
            index < params.colors.size() ? params.colors.at(index).resolveOn(params.palette, card) : QColor();
        QPainterPath segment;
        segment.addRoundedRect(QRectF(x, rect.top(), widths.at(index), rect.height()), ShareBar::radius,
                               ShareBar::radius);
        painter.fillPath(segment, color);
        x += widths.at(index) + ShareBar::gap;
    }
    painter.restore();
}

ShareBar::ShareBar(QWidget* parent) : QWidget(parent)
{
    setFixedHeight(barHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void ShareBar::setShares(const QList<double>& minutes, const QList<ThemeColor>& colors, double total)
{
    m_params.minutes = minutes;
    m_params.colors = colors;
    m_params.total = total;
    update();
}

void ShareBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The palette goes into a copy, so `params()` keeps reporting what setShares stored.
    ShareBarParams params = m_params;
    params.palette = palette();
    paintShareBar(painter, QRectF(rect()), params);
}

} // namespace wren

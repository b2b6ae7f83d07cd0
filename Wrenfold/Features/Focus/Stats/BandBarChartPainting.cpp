/*
 * Draws a whole chart from a model and a rectangle, with all positions taken from one
 * `BandBarLayout`. The order sets what covers what: grid lines first, then bars over them, then
 * annotations, axis labels and the legend. Pen, font and opacity carry over from one step to the
 * next, so moving a step means checking which settings it inherits. The painter's state is saved
 * at the start and restored at the end, which leaves the caller's settings as they were.
 */
#include "Features/Focus/Stats/BandBarChartPainting.h"

#include "Features/Focus/Stats/BandBarLayout.h"
#include "Features/Shared/UiColor.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace wren {

namespace {

/// A rectangle whose two top corners are rounded by `radius` (less when the bar is smaller).
QPainterPath bandBarTopRounded(const QRectF& rect, double radius)
{
    // Half the width keeps the two corners from overlapping, and the height keeps them from
    // reaching below the bar. With radius 4, a bar 20 wide and 3 high gets 3.
    const double r = std::min({radius, rect.width() / 2, rect.height()});
    QPainterPath path;
    if (r <= 0) {
        path.addRect(rect);
        return path;
    }
    path.moveTo(rect.bottomLeft());
    path.lineTo(rect.left(), rect.top() + r);
    path.quadTo(rect.topLeft(), QPointF(rect.left() + r, rect.top()));
    path.lineTo(rect.right() - r, rect.top());
    path.quadTo(rect.topRight(), QPointF(rect.right(), rect.top() + r));
    path.lineTo(rect.bottomRight());
    path.closeSubpath();
    return path;
}

} // namespace

void paintBandBarChart(QPainter& painter, const QRectF& rect, const BandBarChartModel& model)
{
    const BandBarLayout layout = BandBarLayout::of(rect, model);
    const QPalette& palette = model.palette;
    painter.save();

    // Grid lines at the ticks, 1 px, crisp.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(UiColor::quaternary(palette), 1));
    for (const double tick : model.ticks) {
        // Rounding puts the line on a whole coordinate. The zero line moves up by one, so a
        // position of 200 is drawn at 199.
        const double y = std::round(layout.yOf(tick)) - (tick > 0 ? 0 : 1);
        painter.drawLine(QPointF(layout.plot.left(), y), QPointF(layout.plot.right(), y));
    }

    // Bars.
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    for (int column = 0; column < model.columns.size(); ++column) {
        const QList<BandBar>& bars = model.columns.at(column).bars;
        for (int bar = 0; bar < bars.size(); ++bar) {
            const QRectF barRect = layout.barRect(model, column, bar);
            // Bars without height are skipped, but keep their place in the stack.
            if (barRect.height() <= 0)
                continue;
            painter.setOpacity(std::clamp(bars.at(bar).opacity, 0.0, 1.0));
            painter.setBrush(bars.at(bar).color.resolveOn(palette, palette.color(QPalette::AlternateBase)));
            if (model.roundedTops && bar == bars.size() - 1)
                painter.drawPath(bandBarTopRounded(barRect, BandBarLayout::topRadius));
            else
                painter.drawRect(barRect);
        }
    }
    // Otherwise the last bar's opacity would fade the text that follows.
    painter.setOpacity(1);

    // Annotations above their columns, kept inside the chart sideways.
    const QFontMetricsF annotationMetrics(model.annotationFont);
    painter.setFont(model.annotationFont);
    // This pen also colours the axis labels further down, which set only their font.
    painter.setPen(UiColor::secondary(palette));
    for (int column = 0; column < model.columns.size(); ++column) {
        const auto& annotation = model.columns.at(column).annotation;
        if (!annotation || annotation->isEmpty())
            continue;
        // Starting from the bottom puts the annotation of a column without bars just above the
        // plot's lower edge.
        double top = layout.plot.bottom();
        for (int bar = 0; bar < model.columns.at(column).bars.size(); ++bar)
            top = std::min(top, layout.barRect(model, column, bar).top());
        const double width = annotationMetrics.horizontalAdvance(*annotation);
        const double centre = layout.bandRect(column).center().x();
        // In a chart from 0 to 300, a text 50 wide centred at 290 would start at 265 and is moved
        // to 250. The inner maximum keeps the upper bound from falling below the lower one, which
        // `std::clamp` does not allow; a text wider than the chart starts at its left edge.
        const double left = std::clamp(centre - width / 2, rect.left(), std::max(rect.left(), rect.right() - width));
        const QRectF textRect(left, top - BandBarLayout::annotationGap - annotationMetrics.height(), width,
                              annotationMetrics.height());
        painter.drawText(textRect, Qt::AlignCenter | Qt::TextSingleLine, *annotation);
    }

    // Axis labels: y trailing, centred on their ticks; x centred under their bands.
    const QFontMetricsF labelMetrics(model.labelFont);
    painter.setFont(model.labelFont);
    // Stops at the shorter list, so a tick without a label keeps its grid line and gets no text.
    for (qsizetype index = 0; index < model.ticks.size() && index < model.yLabels.size(); ++index) {
        const double y = layout.yOf(model.ticks.at(index));
        painter.drawText(QRectF(layout.yLabels.left(), y - labelMetrics.height() / 2, layout.yLabels.width(),
                                labelMetrics.height()),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, model.yLabels.at(index));
    }
    for (int column = 0; column < model.columns.size(); ++column) {
        const QRectF band = layout.bandRect(column);
        // Eliding to the band's width keeps a long label from running into its neighbours.
        painter.drawText(QRectF(band.left(), layout.xLabels.top() + 2, band.width(), labelMetrics.height()),
                         Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine,
                         labelMetrics.elidedText(model.columns.at(column).label, Qt::ElideRight, band.width()));
    }

    // Legend: a dot and the name, literally.
    for (qsizetype index = 0; index < layout.legendItems.size(); ++index) {
        const QRectF item = layout.legendItems.at(index);
        const BandLegendItem& entry = model.legend.at(index);
        // Cleared for every entry, because the name drawn before it set a pen that would outline
        // the next dot.
        painter.setPen(Qt::NoPen);
        painter.setBrush(entry.color.resolveOn(palette, palette.color(QPalette::AlternateBase)));
        const double dotTop = item.center().y() - BandBarLayout::legendDot / 2;
        painter.drawEllipse(QRectF(item.left(), dotTop, BandBarLayout::legendDot, BandBarLayout::legendDot));
        painter.setPen(UiColor::secondary(palette));
        painter.drawText(item.adjusted(BandBarLayout::legendDot + 4, 0, 0, 0),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, entry.name);
    }
    painter.restore();
}

} // namespace wren

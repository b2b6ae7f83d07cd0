/*
 * Divides a chart's rectangle into plot, label strips and legend using the model's font metrics,
 * then answers questions in those coordinates. `of` runs first; the hit tests and bar rectangles
 * read the plot, band width and `yMax` it stored. Bars get both their edges from `yOf`, so they
 * share its clamping.
 */
#include "Features/Focus/Stats/BandBarLayout.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

namespace wren {

namespace {

/// A bar's height in minutes: what cannot be drawn (NaN, negatives) counts as nothing.
double drawableMinutes(double value)
{
    return std::isfinite(value) || value > 0 ? std::max(value, 0.0) : 0.0;
}

} // namespace

BandBarLayout BandBarLayout::of(const QRectF& bounds, const BandBarChartModel& model)
{
    BandBarLayout layout;
    layout.bounds = bounds;
    layout.yMax = model.yMax();

    const QFontMetricsF labels(model.labelFont);
    double labelWidth = 0;
    for (const QString& text : model.yLabels)
        labelWidth = std::max(labelWidth, labels.horizontalAdvance(text));
    const double yColumn = model.yLabels.isEmpty() ? 0.0 : labelWidth + yLabelGap;

    // The legend wraps to the width the plot leaves beside the label column.
    const double contentWidth = std::max(0.0, bounds.width() - yColumn);
    double legendHeight = 0;
    if (model.showsLegend && !model.legend.isEmpty()) {
        const double rowHeight = std::max(labels.height(), legendDot);
        double x = 0;
        double y = 0;
        for (const BandLegendItem& item : model.legend) {
            const double width = legendDot + 4 + labels.horizontalAdvance(item.name);
            // The first item of a row stays there even when it is wider than the content. With 100
            // to fill, items 60 and 50 wide and a gap of 12, the second would end at 122, so it
            // starts a new row.
            if (x > 0 && x + width > contentWidth) {
                x = 0;
                y += rowHeight + 4;
            }
            layout.legendItems.append(QRectF(x, y, width, rowHeight));
            x += width + legendItemGap;
        }
        legendHeight = legendGap + y + rowHeight;
    }

    bool hasAnnotation = false;
    for (const BandColumn& column : model.columns)
        hasAnnotation = hasAnnotation || column.annotation.has_value();
    const double top = hasAnnotation ? QFontMetricsF(model.annotationFont).height() + annotationGap
                                     : labels.height() / 2;
    const double xRow = labels.height() + 4;

    const double plotHeight = std::max(0.0, bounds.height() - top - xRow - legendHeight);
    layout.plot = QRectF(bounds.left(), bounds.top() + top, contentWidth, plotHeight);
    layout.yLabels = QRectF(layout.plot.right() + yLabelGap, layout.plot.top(), labelWidth, plotHeight);
    layout.xLabels = QRectF(layout.plot.left(), layout.plot.bottom(), contentWidth, xRow);
    // The plot's height depends on how many rows the legend needs, so the items are laid out from
    // (0, 0) first and moved here once the bottom of the x labels is known.
    const QPointF legendOrigin(layout.plot.left(), layout.xLabels.bottom() + legendGap);
    for (QRectF& item : layout.legendItems)
        item.translate(legendOrigin);
    layout.band = model.columns.isEmpty() ? 0.0 : contentWidth / static_cast<double>(model.columns.size());
    return layout;
}

std::optional<int> BandBarLayout::bandAt(double x) const
{
    // The negated comparisons also turn away NaN, and a zero band (no columns) never reaches the
    // division.
    if (band <= 0 || !(x >= plot.left()) || !(x < plot.right()))
        return std::nullopt;
    const int count = static_cast<int>(std::lround(plot.width() / band));
    // Rounding in the division could yield `count` just inside the right edge, hence the clamp.
    // With bands of 50 starting at 0, x = 120 gives column 2, counted from 0.
    return std::clamp(static_cast<int>(std::floor((x - plot.left()) / band)), 0, count - 1);
}

std::optional<int> BandBarLayout::bandAt(const QPointF& point) const
{
    if (!(point.y() >= plot.top()) || !(point.y() <= plot.bottom()))
        return std::nullopt;
    return bandAt(point.x());
}

QRectF BandBarLayout::bandRect(int column) const
{
    return QRectF(plot.left() + band * column, plot.top(), band, plot.height());
}

double BandBarLayout::yOf(double value) const
{
    const double fraction = std::clamp(drawableMinutes(value) / yMax, 0.0, 1.0);
    return plot.bottom() - fraction * plot.height();
}

// Needs valid indices. On a 200-high plot with `yMax` 60, bars of 15 and 30 put the second from 50
// to 150 above the bottom; a stack beyond `yMax` is cut at the plot's top.
QRectF BandBarLayout::barRect(const BandBarChartModel& model, int column, int bar) const
{
    const QList<BandBar>& bars = model.columns.at(column).bars;
    double base = 0;
    for (int index = 0; index < bar; ++index)
        base += drawableMinutes(bars.at(index).value);
    const double top = base + drawableMinutes(bars.at(bar).value);
    const double width = band * barRatio;
    const double left = plot.left() + band * column + (band - width) / 2;
    const double yTop = yOf(top);
    return QRectF(left, yTop, width, yOf(base) - yTop);
}

} // namespace wren

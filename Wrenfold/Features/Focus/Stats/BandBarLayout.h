#pragma once

#include "Features/Focus/Stats/BandBarChartModel.h"

#include <QList>
#include <QRectF>

#include <optional>

namespace wren {

/// Where a band-bar chart's parts go in its rectangle: the plot, a trailing column of y labels, a row of x labels
/// under the plot and the wrapping legend 12 below that. Pure geometry of the model and its fonts.
struct BandBarLayout
{
    static constexpr double barRatio = 0.55;
    static constexpr double yLabelGap = 6;
    static constexpr double legendGap = 12;
    static constexpr double legendDot = 8;
    static constexpr double legendItemGap = 12;
    static constexpr double annotationGap = 4;
    static constexpr double topRadius = 4;

    QRectF bounds;
    QRectF plot;
    /// The trailing column of y labels.
    QRectF yLabels;
    /// The row of x labels under the plot.
    QRectF xLabels;
    /// One rectangle per legend item (dot and name), wrapped into rows.
    QList<QRectF> legendItems;
    double band = 0.0;
    double yMax = 60.0;

    static BandBarLayout of(const QRectF& bounds, const BandBarChartModel& model);

    /// The column under `x`, counting empty columns and the gaps between bars; none outside the plot.
    std::optional<int> bandAt(double x) const;
    std::optional<int> bandAt(const QPointF& point) const;
    QRectF bandRect(int column) const;
    /// The bar's rectangle, stacked on the column's bars before it; negative and non-finite values give no height.
    QRectF barRect(const BandBarChartModel& model, int column, int bar) const;
    /// The y of a value, clamped into the plot.
    double yOf(double value) const;
};

} // namespace wren

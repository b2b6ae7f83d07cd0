#pragma once

#include "Features/Shared/ThemeColor.h"

#include <QFont>
#include <QList>
#include <QPalette>
#include <QString>

#include <optional>

namespace wren {

/// One bar of a column, stacked on the bars before it.
struct BandBar
{
    double value = 0.0; // minutes
    ThemeColor color;
    double opacity = 1.0;
    /// What a screen reader says: "Mon, Calculus" and "30 min".
    QString accessibleName;
    QString accessibleValue;
};

/// One category band: its x label, its stacked bars and an optional text above them.
struct BandColumn
{
    QString label;
    QList<BandBar> bars;
    std::optional<QString> annotation;
};

struct BandLegendItem
{
    QString name;
    ThemeColor color;
};

/// What `paintBandBarChart` draws: equal bands with stacked bars from 0, the y range up to the last tick, grid lines
/// at the ticks, trailing y labels, x labels and an optional legend below. Colours resolve against `palette`.
struct BandBarChartModel
{
    QList<BandColumn> columns;
    /// Ascending from 0; their labels are `yLabels`, one each.
    QList<double> ticks;
    QStringList yLabels;
    QList<BandLegendItem> legend;
    bool showsLegend = false;
    /// Radius-4 top corners on each column's top bar.
    bool roundedTops = false;
    QPalette palette;
    /// Axis labels and legend (caption); the annotation's font (caption).
    QFont labelFont;
    QFont annotationFont;

    /// The y range's top: the last tick, or 60 without ticks.
    double yMax() const;
};

} // namespace wren

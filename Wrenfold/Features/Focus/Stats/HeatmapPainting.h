#pragma once

#include "WrenCore/Focus/HeatmapGrid.h"

#include <QFont>
#include <QPalette>
#include <QRectF>
#include <QStringList>

class QPainter;

namespace wren {

/// Everything one picture of the year heatmap needs.
struct HeatmapParams
{
    HeatmapGrid grid;
    /// The text of each of the grid's month labels, in the same order.
    QStringList monthNames;
    double cell = 11;
    double gap = 3;
    /// Its window colour picks the light or dark blues, its text colour tints the empty and future days.
    QPalette palette;
    /// The month labels' font (caption 2).
    QFont labelFont;
    /// Where the shown part of a scrolled grid begins: a month label that starts left of it is left out, so no
    /// label shows as its last letters.
    double labelsFrom = 0;
};

/// The month strip and the week columns from the top left of `rect`: each day a square of radius 2 in its level's
/// colour (a future day faint whatever it carries), today's outlined by a centred 1.2 px line.
void paintHeatmap(QPainter& painter, const QRectF& rect, const HeatmapParams& params);

} // namespace wren

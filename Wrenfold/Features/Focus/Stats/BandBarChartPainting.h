#pragma once

#include "Features/Focus/Stats/BandBarChartModel.h"

#include <QRectF>

class QPainter;

namespace wren {

/// Draws the chart into `rect`: quaternary grid lines at the ticks, the stacked bars at their opacities, the
/// annotations 4 above their columns (kept inside `rect` sideways), the labels and the legend. The background is
/// left alone, so the chart sits on its card.
void paintBandBarChart(QPainter& painter, const QRectF& rect, const BandBarChartModel& model);

} // namespace wren

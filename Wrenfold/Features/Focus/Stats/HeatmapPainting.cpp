/*
 * Draws a complete heatmap on each call and keeps no state between calls: month names first, then
 * the day squares column by column, then today's outline. HeatmapGeometry turns column and day
 * indices into positions, and HeatmapColors turns a cell's level into a fill. The painter is moved
 * to the corner of `rect`, so both work in coordinates that start at 0, and the save and restore
 * pair hands it back to the caller unchanged.
 */
#include "Features/Focus/Stats/HeatmapPainting.h"

#include "Features/Focus/Stats/HeatmapColors.h"
#include "Features/Focus/Stats/HeatmapGeometry.h"
#include "Features/Shared/ThemeColor.h"
#include "Features/Shared/UiColor.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

namespace wren {

namespace {

constexpr double kHeatmapSquareRadius = 2;
constexpr double kHeatmapTodayLine = 1.2;

} // namespace

void paintHeatmap(QPainter& painter, const QRectF& rect, const HeatmapParams& params)
{
    const HeatmapGeometry geometry(params.grid.columns.size(), params.cell, params.gap);
    const bool dark = ThemeColor::isDark(params.palette);
    const QColor primary = params.palette.color(QPalette::WindowText);

    painter.save();
    painter.translate(rect.topLeft());

    // Month names hang from the strip's top, each from its column's left edge.
    painter.setFont(params.labelFont);
    painter.setPen(UiColor::secondary(params.palette));
    // drawText takes a baseline, so a y of one ascent puts the top of the text line at 0.
    const double ascent = QFontMetricsF(params.labelFont).ascent();
    // Bounded by both lists: with fewer names than labels, the last labels are skipped instead of
    // read past the end.
    for (qsizetype index = 0; index < params.grid.monthLabels.size() && index < params.monthNames.size(); ++index) {
        const double x = geometry.labelX(params.grid.monthLabels.at(index).column);
        if (x >= params.labelsFrom)
            painter.drawText(QPointF(x, ascent), params.monthNames.at(index));
    }

    painter.setRenderHint(QPainter::Antialiasing);
    std::optional<QRectF> today;
    for (qsizetype column = 0; column < params.grid.columns.size(); ++column) {
        const QList<HeatmapGrid::Cell>& days = params.grid.columns.at(column);
        // A short column paints just the days it has, and entries beyond a week's length are
        // ignored.
        for (qsizetype day = 0; day < days.size() && day < HeatmapGeometry::daysPerWeek; ++day) {
            const HeatmapGrid::Cell& cell = days.at(day);
            const QRectF square = geometry.squareRect({column, day});
            QPainterPath path;
            path.addRoundedRect(square, kHeatmapSquareRadius, kHeatmapSquareRadius);
            painter.fillPath(path, cell.isFuture ? HeatmapColors::future(primary)
                                                 : HeatmapColors::color(cell.level, dark, primary));
            if (cell.isToday)
                today = square;
        }
    }
    // Last, so the neighbours' fills cannot cover the half of the line that lies outside the square.
    if (today) {
        QPainterPath outline;
        outline.addRoundedRect(*today, kHeatmapSquareRadius, kHeatmapSquareRadius);
        // Centred on the square's edge, the line reaches 0.6 px outwards and 0.6 px inwards.
        painter.strokePath(outline, QPen(HeatmapColors::todayOutline(primary), kHeatmapTodayLine));
    }
    painter.restore();
}

} // namespace wren

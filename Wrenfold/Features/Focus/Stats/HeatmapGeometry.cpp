/*
 * Turns week and day positions into rectangles and points back into positions, by one step of cell
 * plus gap per column and per row below the month strip.
 */
#include "Features/Focus/Stats/HeatmapGeometry.h"

#include <algorithm>
#include <cmath>

namespace wren {

HeatmapGeometry::HeatmapGeometry(qsizetype columns, double cell, double gap)
    : m_columns(std::max<qsizetype>(columns, 0)), m_cell(cell), m_gap(gap)
{
}

QSizeF HeatmapGeometry::size() const
{
    const auto spanOf = [this](qsizetype count) {
        // One gap fewer than squares: 3 columns of 11 with gaps of 3 span 33 + 6 = 39.
        return count > 0 ? static_cast<double>(count) * m_cell + static_cast<double>(count - 1) * m_gap : 0.0;
    };
    return {spanOf(m_columns), gridTop() + spanOf(daysPerWeek)};
}

QRectF HeatmapGeometry::squareRect(HeatmapIndex index) const
{
    const double step = m_cell + m_gap;
    return {static_cast<double>(index.column) * step, gridTop() + static_cast<double>(index.day) * step, m_cell,
            m_cell};
}

double HeatmapGeometry::labelX(qsizetype column) const
{
    return static_cast<double>(column) * (m_cell + m_gap);
}

std::optional<HeatmapIndex> HeatmapGeometry::cellAt(QPointF point) const
{
    const double step = m_cell + m_gap;
    const double x = point.x();
    const double y = point.y() - gridTop();
    // The negated comparisons also turn away NaN, and a step of 0 does not reach the division.
    if (!(x >= 0) || !(y >= 0) || !(step > 0))
        return std::nullopt;
    // With a step of 14, x = 27 gives column 1 and a rest of 13, which lies in the gap for a cell
    // of 11.
    const double column = std::floor(x / step);
    const double day = std::floor(y / step);
    if (column >= static_cast<double>(m_columns) || day >= static_cast<double>(daysPerWeek))
        return std::nullopt;
    // Inside the square, not in the gap after it.
    if (x - column * step >= m_cell || y - day * step >= m_cell)
        return std::nullopt;
    return HeatmapIndex{static_cast<qsizetype>(column), static_cast<qsizetype>(day)};
}

} // namespace wren

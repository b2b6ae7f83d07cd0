#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <optional>

namespace wren {

/// A day's place in the year heatmap: its week column and its row within the week.
struct HeatmapIndex
{
    qsizetype column = 0;
    qsizetype day = 0;

    bool operator==(const HeatmapIndex&) const = default;
};

/// Where the year heatmap puts things: the month strip (12 high) on top, 4 below it the week columns, each a
/// stack of seven `cell`-sized squares, squares and columns `gap` apart. Column c starts at c · (cell + gap).
class HeatmapGeometry
{
public:
    static constexpr double stripHeight = 12;
    static constexpr double stripSpacing = 4;
    static constexpr qsizetype daysPerWeek = 7;

    HeatmapGeometry(qsizetype columns, double cell, double gap);

    qsizetype columns() const { return m_columns; }
    double cell() const { return m_cell; }
    double gap() const { return m_gap; }

    /// 739 × 111 for 53 weeks of 11 with gaps of 3; no width without columns, but always the full height.
    QSizeF size() const;
    double gridTop() const { return stripHeight + stripSpacing; }
    QRectF squareRect(HeatmapIndex index) const;
    /// The left edge of a month label standing over `column`.
    double labelX(qsizetype column) const;
    /// The square under `point`; none over a gap, the month strip or beyond the columns.
    std::optional<HeatmapIndex> cellAt(QPointF point) const;

private:
    qsizetype m_columns;
    double m_cell;
    double m_gap;
};

} // namespace wren

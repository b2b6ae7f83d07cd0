#pragma once

#include "Features/Focus/Stats/HeatmapGeometry.h"
#include "Features/Focus/Stats/HeatmapPainting.h"
#include "WrenCore/Calendar.h"
#include "WrenCore/Focus/HeatmapGrid.h"

#include <QWidget>

#include <optional>

namespace wren {

/// The painted year heatmap, its month strip over its week columns, at its fixed size. It follows the pointer:
/// `hovered` holds the day under it, and each square shows its day's text as a tooltip.
class HeatmapCanvas final : public QWidget
{
    Q_OBJECT

public:
    HeatmapCanvas(double cell, double gap, Calendar calendar, QWidget* parent = nullptr);

    /// A new grid keeps the hover on the square under the pointer (with that square's new figures).
    void setGrid(const HeatmapGrid& grid, const Calendar& calendar);
    const HeatmapGrid& grid() const { return m_params.grid; }
    const Calendar& calendar() const { return m_calendar; }
    HeatmapGeometry geometry() const;
    /// The picture's inputs, palette and font as of now.
    HeatmapParams params() const;

    /// The day under the pointer.
    const std::optional<HeatmapGrid::Cell>& hovered() const { return m_hovered; }
    /// The cell at `index`, when the grid has one.
    std::optional<HeatmapGrid::Cell> cell(HeatmapIndex index) const;

    QSize sizeHint() const override;

Q_SIGNALS:
    void hoveredChanged();

protected:
    bool event(QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void pointAt(std::optional<HeatmapIndex> index);
    void enterSquare(const HeatmapGrid::Cell& cell);
    void leaveSquare(const HeatmapGrid::Cell& cell);
    void setHovered(const std::optional<HeatmapGrid::Cell>& cell);

    HeatmapParams m_params;
    Calendar m_calendar;
    /// The square the pointer is over, of those that hold a day.
    std::optional<HeatmapIndex> m_pointer;
    /// Where the pointer is over the canvas, in its coordinates; none once it has left.
    std::optional<QPointF> m_pointerPosition;
    std::optional<HeatmapGrid::Cell> m_hovered;
};

} // namespace wren

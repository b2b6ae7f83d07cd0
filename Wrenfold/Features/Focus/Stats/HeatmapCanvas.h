#pragma once

#include "Features/Focus/Stats/HeatmapGeometry.h"
#include "Features/Focus/Stats/HeatmapPainting.h"
#include "WrenCore/Calendar.h"
#include "WrenCore/Focus/HeatmapGrid.h"

#include <QWidget>

#include <optional>

namespace wren {

/// The painted year heatmap, its month strip over its week columns, at its fixed size. It follows the pointer:
/// `hovered` holds the day under it, and each square shows its day's text as a tooltip. It takes the keyboard
/// too: the arrows walk the days (left and right by week, up and down by day), the day walked to is outlined,
/// held in `hovered` like a pointed one and handed to screen readers, which see every day as an item.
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
    /// Blank room after the newest week, so that a grid scrolled to its end begins at a whole week on the left
    /// rather than at a sliver of one.
    void setTrailingRoom(int room);
    int trailingRoom() const { return m_trailingRoom; }
    /// Where the part in sight begins (the scroll position): month labels that would start left of it are left out.
    void setShownFrom(int x);

    /// The days of the grid, week by week: their count, the place of the `flat`-th, and back.
    qsizetype dayCount() const;
    std::optional<HeatmapIndex> indexOf(qsizetype flat) const;
    qsizetype flatIndex(HeatmapIndex index) const;
    /// The day the keyboard is on; none until the canvas first takes the keyboard.
    std::optional<HeatmapIndex> current() const { return m_current; }

Q_SIGNALS:
    void hoveredChanged();
    /// The keyboard moved to the day in `square` (canvas coordinates).
    void currentMoved(const QRect& square);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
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
    /// Makes `index` the keyboard's day: shown in the legend, outlined, told to readers.
    void moveTo(HeatmapIndex index);

    HeatmapParams m_params;
    Calendar m_calendar;
    /// The square the pointer is over, of those that hold a day.
    std::optional<HeatmapIndex> m_pointer;
    /// Where the pointer is over the canvas, in its coordinates; none once it has left.
    std::optional<QPointF> m_pointerPosition;
    std::optional<HeatmapGrid::Cell> m_hovered;
    std::optional<HeatmapIndex> m_current;
    int m_trailingRoom = 0;
};

} // namespace wren

#pragma once

#include "WrenCore/Calendar.h"
#include "WrenCore/Focus/HeatmapGrid.h"

#include <QWidget>

class QScrollArea;

namespace wren {

class HeatmapCanvas;
class HeatmapLegend;

/// The "This year" card's content: the heatmap in a sideways scroll area with no scroll bars, opened at its
/// newest week, over the legend row, 6 apart. Shift with the wheel scrolls it sideways; a plain vertical wheel
/// goes on to the page around it.
class YearHeatmap final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int spacing = 6;

    YearHeatmap(const HeatmapGrid& grid, double cell, double gap, const Calendar& calendar, QWidget* parent = nullptr);
    ~YearHeatmap() override;

    /// A refresh: the scroll position and the hover stay.
    void setGrid(const HeatmapGrid& grid, const Calendar& calendar);

    QScrollArea& scrollArea() const { return *m_scrollArea; }
    HeatmapCanvas& canvas() const { return *m_canvas; }
    HeatmapLegend& legend() const { return *m_legend; }
    /// Still following the newest week: true until the user scrolls.
    bool keepsNewestWeekInView() const { return m_keepsNewestWeek; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showHovered();
    /// Sizes the canvas's room after the newest week to the card's width.
    void fitWholeWeeks();

    QScrollArea* m_scrollArea;
    HeatmapCanvas* m_canvas;
    HeatmapLegend* m_legend;
    bool m_keepsNewestWeek = true;
};

} // namespace wren

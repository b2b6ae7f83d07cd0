#pragma once

#include "Features/Focus/Stats/BandBarChartModel.h"
#include "Features/Focus/Stats/BandBarLayout.h"

#include <QWidget>

#include <optional>

namespace wren {

/// The one chart widget of the statistics: paints its model with `paintBandBarChart` and tracks the column under
/// the pointer (empty columns and the gaps between bars included). Screen readers see one child per bar.
class BandBarChart final : public QWidget
{
    Q_OBJECT

public:
    explicit BandBarChart(int height, QWidget* parent = nullptr);

    /// Takes a new model; the hovered column stays (a refresh never drops the pointer's place).
    void setModel(BandBarChartModel model);
    /// The model as painted: its palette and fonts are the widget's.
    const BandBarChartModel& model() const { return m_model; }
    BandBarLayout layout() const;

    std::optional<int> hovered() const { return m_hovered; }
    /// Sets the hovered column as the pointer does; tests and scenes use it.
    void setHovered(std::optional<int> column);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    /// Only on a change; absent when the pointer left.
    void hoveredChanged(std::optional<int> column);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void adoptStyle();

    int m_height;
    BandBarChartModel m_model;
    std::optional<int> m_hovered;
};

} // namespace wren

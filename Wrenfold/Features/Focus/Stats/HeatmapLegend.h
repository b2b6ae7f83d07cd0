#pragma once

#include <QFont>
#include <QPalette>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <optional>

class QPainter;

namespace wren {

struct HeatmapLegendParams
{
    /// The hovered day's text; none shows "Less", the five level samples and "More".
    std::optional<QString> hoveredText;
    QPalette palette;
    /// Caption 2.
    QFont font;
};

/// The legend row from the left of `rect`, its parts 4 apart and centred vertically, in the secondary colour.
void paintHeatmapLegend(QPainter& painter, const QRectF& rect, const HeatmapLegendParams& params);

/// The row under the year heatmap: "Less", a 10 × 10 sample of each level, "More"; while a day is hovered, that
/// day's text alone.
class HeatmapLegend final : public QWidget
{
    Q_OBJECT

public:
    static constexpr double spacing = 4;
    static constexpr double sampleSize = 10;
    static constexpr qint64 levels = 5;

    explicit HeatmapLegend(QWidget* parent = nullptr);

    void setHoveredText(const std::optional<QString>& text);
    const std::optional<QString>& hoveredText() const { return m_hoveredText; }
    bool showsSamples() const { return !m_hoveredText.has_value(); }
    /// The texts on show: the hovered day's, or "Less" and "More".
    QStringList texts() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    HeatmapLegendParams params() const;

    std::optional<QString> m_hoveredText;
};

} // namespace wren

#pragma once

#include "Features/Focus/Trophy/ForestData.h"
#include "WrenCore/Focus/TrophyForest.h"

#include <QFont>
#include <QPalette>
#include <QRectF>
#include <QStringList>
#include <QWidget>

#include <memory>
#include <optional>

class QPainter;

namespace wren {

/// What one frame of the forest strip draws, in the strip's own coordinates (x from the content's left edge).
struct ForestStripParams
{
    const ForestData* data = nullptr;
    double scrollX = 0;
    double viewWidth = 0;
    /// The strip's height; the ground line lies 74 above its bottom.
    double height = 0;
    /// 0 by day up to 1 at full night: the ground darkens to half.
    double night = 0;
    std::optional<qint64> hovered;
    qreal devicePixelRatio = 1;
    QPalette palette;
    QFont base;
};

/// Draws the two ground bands across `rect`, then the plants in range (back to front by depth), their medals and
/// the hovered plant's card; returns the range of plants drawn.
TrophyForest::IndexRange paintForestStrip(QPainter& painter, const QRectF& rect, const ForestStripParams& params);

/// The forest strip: the scroll area's content, as wide as the whole row. It draws only the plants near the
/// visible part and shows the card of the plant under the pointer.
class ForestStrip final : public QWidget
{
    Q_OBJECT

public:
    explicit ForestStrip(QWidget* parent = nullptr);

    void setData(std::shared_ptr<const ForestData> data);
    void setNight(double night);
    /// The visible part: its left edge in content coordinates and its width.
    void setVisiblePart(double scrollX, double viewWidth);

    std::optional<qint64> hovered() const { return m_hovered; }
    /// The plants the last paint drew.
    TrophyForest::IndexRange lastPaintedRange() const { return m_lastPainted; }
    /// The texts of the card shown for the plant under the pointer; empty without one.
    QStringList hoverCardTexts() const;
    /// How often the strip asked to be repainted because of the pointer.
    int hoverRepaints() const { return m_hoverRepaints; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void setHovered(std::optional<qint64> index);

    std::shared_ptr<const ForestData> m_data;
    double m_night = 0;
    double m_scrollX = 0;
    double m_viewWidth = 0;
    std::optional<qint64> m_hovered;
    TrophyForest::IndexRange m_lastPainted;
    int m_hoverRepaints = 0;
};

} // namespace wren

#pragma once

#include <QPointF>
#include <QPropertyAnimation>
#include <QPointer>
#include <QScrollArea>

#include <optional>


namespace wren {

class ForestStrip;

/// The forest's horizontal scroll view: a transparent viewport over the sky holding the strip, a scroll bar
/// always shown, dragging the landscape by hand and vertical wheel motion turned sideways. It opens at the
/// newest plant and stays at the end while new plants arrive there.
class ForestScrollArea final : public QScrollArea
{
    Q_OBJECT

public:
    static constexpr int scrollDurationMs = 500;

    explicit ForestScrollArea(QWidget* parent = nullptr);

    ForestStrip& strip() const { return *m_strip; }
    /// The content x at the left edge of the visible part: the scroll bar's value.
    double scrollX() const;
    /// Sizes the strip for `plantCount` plants and the current viewport.
    void setPlantCount(qint64 plantCount);

    /// Glides to the oldest plant, or to the newest, over half a second.
    void scrollToFirst();
    void scrollToNewest();
    /// The glide running now, or null.
    QPropertyAnimation* animation() const { return m_animation; }

    /// The offset at which the current drag began; none between drags.
    std::optional<double> dragStart() const { return m_dragStart; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void glideTo(int value);
    void layoutStrip();
    void rangeChanged(int minimum, int maximum);

    ForestStrip* m_strip;
    qint64 m_plantCount = 0;
    QPointer<QPropertyAnimation> m_animation;
    /// The bar has been put at its end once its range first arrived.
    bool m_placed = false;
    bool m_atEnd = true;
    std::optional<QPointF> m_pressAt;
    std::optional<double> m_dragStart;
};

} // namespace wren

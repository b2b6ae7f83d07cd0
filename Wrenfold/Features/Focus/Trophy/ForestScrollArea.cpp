/*
 * Scrolls a wide strip sideways by drag, wheel or animated jump, all of which act by setting the
 * horizontal bar's value. The bar's signals then tell the strip which part is visible and record
 * whether the view is at the right end. A new plant count or view size resizes the strip; the
 * first change of range that follows moves the view to the end, and later ones do so only if it
 * was already there.
 */
#include "Features/Focus/Trophy/ForestScrollArea.h"

#include "Features/Focus/Trophy/ForestStrip.h"
#include "Features/Focus/Trophy/TrophyGeometry.h"
#include "WrenCore/Focus/TrophyForest.h"

#include <QEasingCurve>
#include <QMouseEvent>
#include <QPropertyAnimation>
#include <QScrollBar>
#include <QWheelEvent>

#include <cmath>

namespace wren {

ForestScrollArea::ForestScrollArea(QWidget* parent) : QScrollArea(parent), m_strip(new ForestStrip)
{
    setObjectName(QStringLiteral("forestScrollArea"));
    setAccessibleName(tr("Forest"));
    setFrameShape(QFrame::NoFrame);
    // Only a landscape wider than the view scrolls, and only then shows its bar.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // layoutStrip() sets the strip's size; a resizable widget would be fitted to the viewport
    // instead.
    setWidgetResizable(false);
    setWidget(m_strip);
    // Transparent, so the sky painted behind the scroll view shows through.
    setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
    m_strip->setAutoFillBackground(false);
    m_strip->installEventFilter(this);

    QScrollBar* bar = horizontalScrollBar();
    connect(bar, &QScrollBar::rangeChanged, this, &ForestScrollArea::rangeChanged);
    connect(bar, &QScrollBar::valueChanged, this, [this, bar](int value) {
        m_atEnd = value >= bar->maximum();
        m_strip->setVisiblePart(value, viewport()->width());
    });
}

double ForestScrollArea::scrollX() const
{
    return horizontalScrollBar()->value();
}

void ForestScrollArea::setPlantCount(qint64 plantCount)
{
    m_plantCount = plantCount;
    setAccessibleDescription(plantCount == 1 ? tr("1 plant") : tr("%1 plants").arg(plantCount));
    layoutStrip();
}

void ForestScrollArea::layoutStrip()
{
    const int width = viewport()->width();
    // The view's width goes in as well, and rounding up keeps a fractional last pixel: 1200.2
    // becomes 1201.
    const double content = TrophyForest::width(m_plantCount, width);
    m_strip->resize(static_cast<int>(std::ceil(content)), viewport()->height());
    // A resize can leave the bar's value unchanged, and then valueChanged would not report the new
    // visible width.
    m_strip->setVisiblePart(scrollX(), width);
}

void ForestScrollArea::rangeChanged(int, int maximum)
{
    QScrollBar* bar = horizontalScrollBar();
    if (!m_placed) {
        m_placed = true;
        bar->setValue(maximum);
    } else if (m_atEnd) {
        // m_atEnd still describes the old range here. At 500 of 500, growth to 620 moves the view
        // to 620; at 300 of 500 it stays at 300.
        bar->setValue(maximum);
    }
    // Worked out again because a range can change without the value changing, in which case
    // valueChanged stays silent.
    m_atEnd = bar->value() >= maximum;
}

void ForestScrollArea::scrollToFirst()
{
    glideTo(horizontalScrollBar()->minimum());
}

void ForestScrollArea::scrollToNewest()
{
    glideTo(horizontalScrollBar()->maximum());
}

void ForestScrollArea::glideTo(int value)
{
    // Two glides running together would both set the bar's value.
    if (m_animation)
        m_animation->stop();
    QScrollBar* bar = horizontalScrollBar();
    // The bar owns the glide: a sheet closed mid-glide takes it along instead of leaving it to drive a deleted bar.
    auto* animation = new QPropertyAnimation(bar, "value", bar);
    animation->setDuration(scrollDurationMs);
    animation->setEasingCurve(QEasingCurve::InOutQuad);
    // Starting from the current value lets a new glide take over from an interrupted one without a
    // jump.
    animation->setStartValue(bar->value());
    animation->setEndValue(value);
    m_animation = animation;
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

bool ForestScrollArea::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_strip) {
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::LeftButton)
                m_pressAt = mouse->globalPosition();
            break;
        }
        case QEvent::MouseMove: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (!m_pressAt || !(mouse->buttons() & Qt::LeftButton))
                break;
            // Measured on the screen, so the content moving under the pointer does not feed back.
            const QPointF moved = mouse->globalPosition() - *m_pressAt;
            // The threshold only decides when a drag begins; once it has, moving back close to the
            // press point still scrolls.
            if (!m_dragStart && std::hypot(moved.x(), moved.y()) < TrophyGeometry::dragThreshold)
                break;
            if (!m_dragStart) {
                // Captured once per drag. Each later position is computed from this start and the
                // total movement, so rounding does not build up.
                m_dragStart = scrollX();
                if (m_animation)
                    m_animation->stop();
            }
            // The bar clamps the value, so dragging past either end stops there.
            horizontalScrollBar()->setValue(
                static_cast<int>(std::lround(TrophyGeometry::dragOffset(*m_dragStart, moved.x()))));
            break;
        }
        case QEvent::MouseButtonRelease:
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
                // Clearing both ends the gesture; the next drag needs a new press.
                m_pressAt.reset();
                m_dragStart.reset();
            }
            break;
        default:
            break;
        }
    }
    // The base filter must still see the strip's events, since QScrollArea uses the resize among
    // them to update the scroll range.
    return QScrollArea::eventFilter(watched, event);
}

void ForestScrollArea::wheelEvent(QWheelEvent* event)
{
    const std::optional<double> offset =
        TrophyGeometry::wheelOffset(event->angleDelta(), event->pixelDelta(), scrollX());
    // No offset means the wheel movement is not turned into sideways scrolling here, so the base
    // class handles it.
    if (!offset) {
        QScrollArea::wheelEvent(event);
        return;
    }
    horizontalScrollBar()->setValue(static_cast<int>(std::lround(*offset)));
    event->accept();
}

void ForestScrollArea::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    // Runs after the base class, and fits the strip to the viewport's new width and height.
    layoutStrip();
}

} // namespace wren

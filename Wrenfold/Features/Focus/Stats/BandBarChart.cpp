/*
 * Holds a chart model, paints it and reports which column the pointer is over. Painting and hit
 * testing both derive their geometry from the widget's rectangle and the current model, so the two
 * agree without a cached layout. The widget's own palette and fonts are written into the model
 * whenever either side changes.
 */
#include "Features/Focus/Stats/BandBarChart.h"

#include "Features/Focus/Stats/BandBarChartAccessible.h"
#include "Features/Focus/Stats/BandBarChartPainting.h"
#include "Features/Shared/TextStyle.h"

#include <QAccessible>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>

namespace wren {

BandBarChart::BandBarChart(int height, QWidget* parent) : QWidget(parent), m_height(height)
{
    installBandBarChartAccessibility();
    // Without tracking, Qt sends move events only while a button is pressed.
    setMouseTracking(true);
    setFixedHeight(height);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    adoptStyle();
}

void BandBarChart::adoptStyle()
{
    m_model.palette = palette();
    m_model.labelFont = TextStyle(TextStyle::caption).font(font());
    m_model.annotationFont = TextStyle(TextStyle::caption).font(font());
}

void BandBarChart::setModel(BandBarChartModel model)
{
    m_model = std::move(model);
    // Must follow the assignment, which has just replaced the palette and fonts with the caller's.
    adoptStyle();
    // A hovered index survives only if the new model still has that column: 6 is dropped when five
    // columns arrive.
    if (m_hovered && *m_hovered >= m_model.columns.size()) {
        m_hovered.reset();
        Q_EMIT hoveredChanged(m_hovered);
    }
    update();
    if (QAccessible::isActive()) {
        QAccessibleEvent event(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
}

BandBarLayout BandBarChart::layout() const
{
    return BandBarLayout::of(QRectF(rect()), m_model);
}

void BandBarChart::setHovered(std::optional<int> column)
{
    // Moves within one column stop here and emit nothing.
    if (column == m_hovered)
        return;
    m_hovered = column;
    Q_EMIT hoveredChanged(m_hovered);
}

QSize BandBarChart::sizeHint() const
{
    return QSize(400, m_height);
}

QSize BandBarChart::minimumSizeHint() const
{
    return QSize(120, m_height);
}

void BandBarChart::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintBandBarChart(painter, QRectF(rect()), m_model);
}

void BandBarChart::mouseMoveEvent(QMouseEvent* event)
{
    setHovered(layout().bandAt(event->position()));
    QWidget::mouseMoveEvent(event);
}

void BandBarChart::leaveEvent(QEvent* event)
{
    setHovered(std::nullopt);
    QWidget::leaveEvent(event);
}

void BandBarChart::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::FontChange) {
        adoptStyle();
        update();
    }
    QWidget::changeEvent(event);
}

} // namespace wren

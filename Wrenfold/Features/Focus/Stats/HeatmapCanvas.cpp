#include "Features/Focus/Stats/HeatmapCanvas.h"

#include "Features/Focus/Stats/HeatmapTooltip.h"
#include "Features/Shared/TextStyle.h"

#include <QEvent>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include <cmath>

namespace wren {

HeatmapCanvas::HeatmapCanvas(double cell, double gap, Calendar calendar, QWidget* parent)
    : QWidget(parent), m_calendar(std::move(calendar))
{
    setObjectName(QStringLiteral("heatmapCanvas"));
    m_params.cell = cell;
    m_params.gap = gap;
    setMouseTracking(true);
    setFixedSize(sizeHint());
}

HeatmapGeometry HeatmapCanvas::geometry() const
{
    return HeatmapGeometry(m_params.grid.columns.size(), m_params.cell, m_params.gap);
}

QSize HeatmapCanvas::sizeHint() const
{
    const QSizeF size = geometry().size();
    return {static_cast<int>(std::ceil(size.width())), static_cast<int>(std::ceil(size.height()))};
}

HeatmapParams HeatmapCanvas::params() const
{
    HeatmapParams params = m_params;
    params.palette = palette();
    params.labelFont = TextStyle(TextStyle::caption2).font(font());
    return params;
}

std::optional<HeatmapGrid::Cell> HeatmapCanvas::cell(HeatmapIndex index) const
{
    const QList<QList<HeatmapGrid::Cell>>& columns = m_params.grid.columns;
    if (index.column < 0 || index.column >= columns.size())
        return std::nullopt;
    const QList<HeatmapGrid::Cell>& days = columns.at(index.column);
    if (index.day < 0 || index.day >= days.size())
        return std::nullopt;
    return days.at(index.day);
}

void HeatmapCanvas::setGrid(const HeatmapGrid& grid, const Calendar& calendar)
{
    const std::optional<HeatmapGrid::Cell> before = m_pointer ? cell(*m_pointer) : std::nullopt;
    const bool resized = grid.columns.size() != m_params.grid.columns.size();
    m_params.grid = grid;
    m_calendar = calendar;
    m_params.monthNames.clear();
    for (const HeatmapGrid::MonthLabel& label : m_params.grid.monthLabels)
        m_params.monthNames.append(HeatmapTooltip::monthName(label.date, m_calendar));
    if (resized)
        setFixedSize(sizeHint());

    // The pointer stays where it is: its square's day keeps the hover, with the new figures, so leaving it later
    // still clears the legend.
    if (m_pointer) {
        const std::optional<HeatmapGrid::Cell> after = cell(*m_pointer);
        if (!after) {
            m_pointer.reset();
            if (before)
                leaveSquare(*before);
        } else if (before && m_hovered == before) {
            setHovered(after);
        }
    }
    update();
}

void HeatmapCanvas::setHovered(const std::optional<HeatmapGrid::Cell>& cell)
{
    if (cell == m_hovered)
        return;
    m_hovered = cell;
    Q_EMIT hoveredChanged();
}

void HeatmapCanvas::enterSquare(const HeatmapGrid::Cell& cell)
{
    setHovered(cell);
}

void HeatmapCanvas::leaveSquare(const HeatmapGrid::Cell& cell)
{
    // Only the day it still holds: a newer square's hover is left alone.
    if (m_hovered == cell)
        setHovered(std::nullopt);
}

void HeatmapCanvas::pointAt(std::optional<HeatmapIndex> index)
{
    if (index && !cell(*index))
        index.reset();
    if (index == m_pointer)
        return;
    if (m_pointer) {
        if (const std::optional<HeatmapGrid::Cell> old = cell(*m_pointer))
            leaveSquare(*old);
    }
    m_pointer = index;
    if (index)
        enterSquare(*cell(*index));
}

void HeatmapCanvas::mouseMoveEvent(QMouseEvent* event)
{
    m_pointerPosition = event->position();
    pointAt(geometry().cellAt(event->position()));
    QWidget::mouseMoveEvent(event);
}

void HeatmapCanvas::leaveEvent(QEvent* event)
{
    m_pointerPosition.reset();
    pointAt(std::nullopt);
    QWidget::leaveEvent(event);
}

void HeatmapCanvas::moveEvent(QMoveEvent* event)
{
    // A sideways scroll moves the squares under a pointer that stays still: the day under it changes now, not
    // at the next mouse move.
    if (m_pointerPosition) {
        *m_pointerPosition += QPointF(event->oldPos() - event->pos());
        pointAt(geometry().cellAt(*m_pointerPosition));
    }
    QWidget::moveEvent(event);
}

bool HeatmapCanvas::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const std::optional<HeatmapIndex> index = geometry().cellAt(help->pos());
        const std::optional<HeatmapGrid::Cell> day = index ? cell(*index) : std::nullopt;
        if (day) {
            QToolTip::showText(help->globalPos(), HeatmapTooltip::text(*day, m_calendar), this,
                               geometry().squareRect(*index).toAlignedRect());
        } else {
            // The gaps hold no day, so they show no tip.
            QToolTip::hideText();
            event->ignore();
        }
        return true;
    }
    return QWidget::event(event);
}

void HeatmapCanvas::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintHeatmap(painter, QRectF(rect()), params());
}

void HeatmapCanvas::changeEvent(QEvent* event)
{
    // A switch of appearance picks the other blues.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::FontChange)
        update();
    QWidget::changeEvent(event);
}

} // namespace wren

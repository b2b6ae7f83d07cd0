/*
 * Paints the heatmap and turns mouse, keyboard and scrolling into one hovered day. Two positions
 * are kept apart, the pointer's square and the keyboard's day, and both feed the shared
 * `m_hovered` through `setHovered`, which signals changes. Positions are column and row indices
 * while the hover is a copy of the cell, so `setGrid` has to bring them together again when the
 * figures change. Geometry is built afresh from the stored parameters on each request, and the
 * fixed size is set again when the column count or trailing room changes.
 */
#include "Features/Focus/Stats/HeatmapCanvas.h"

#include "Features/Focus/Stats/HeatmapAccessible.h"
#include "Features/Focus/Stats/HeatmapTooltip.h"
#include "Features/Shared/RowFocusEcho.h"
#include "Features/Shared/TextStyle.h"

#include <QAccessible>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>
#include <cmath>

namespace wren {

HeatmapCanvas::HeatmapCanvas(double cell, double gap, Calendar calendar, QWidget* parent)
    : QWidget(parent), m_calendar(std::move(calendar))
{
    setObjectName(QStringLiteral("heatmapCanvas"));
    RowFocusEcho::install(*this);
    m_params.cell = cell;
    m_params.gap = gap;
    installHeatmapAccessibility();
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // Comes after cell and gap are stored, since `sizeHint` computes from them.
    setFixedSize(sizeHint());
}

qsizetype HeatmapCanvas::dayCount() const
{
    qsizetype count = 0;
    for (const QList<HeatmapGrid::Cell>& column : m_params.grid.columns)
        count += column.size();
    return count;
}

// Takes whole columns off `flat` until the rest falls inside one, so weeks of unequal length and
// empty ones work. With columns of 3 and 7 days, 5 is not below 3, becomes 2 and gives column 1,
// row 2. A negative or too large number gives none, which lets callers pass `flat - 1` or
// `dayCount() - 1` unchecked.
std::optional<HeatmapIndex> HeatmapCanvas::indexOf(qsizetype flat) const
{
    if (flat < 0)
        return std::nullopt;
    const QList<QList<HeatmapGrid::Cell>>& columns = m_params.grid.columns;
    for (qsizetype column = 0; column < columns.size(); ++column) {
        if (flat < columns.at(column).size())
            return HeatmapIndex{column, flat};
        flat -= columns.at(column).size();
    }
    return std::nullopt;
}

// The reverse of `indexOf`: column 1, row 2 after a first column of 3 days gives 2 + 3 = 5. The
// row is not checked, so the index is expected to name a day in the grid.
qsizetype HeatmapCanvas::flatIndex(HeatmapIndex index) const
{
    qsizetype flat = index.day;
    for (qsizetype column = 0; column < index.column && column < m_params.grid.columns.size(); ++column)
        flat += m_params.grid.columns.at(column).size();
    return flat;
}

void HeatmapCanvas::moveTo(HeatmapIndex index)
{
    const std::optional<HeatmapGrid::Cell> day = cell(index);
    if (!day)
        return;
    m_current = index;
    setHovered(day);
    update();
    Q_EMIT currentMoved(geometry().squareRect(index).toAlignedRect());
    // Readers are told only while the canvas has the focus; the child number is the flat index
    // that `indexOf` turns back into this day.
    if (QAccessible::isActive() && hasFocus()) {
        QAccessibleEvent focus(this, QAccessible::Focus);
        focus.setChild(static_cast<int>(flatIndex(index)));
        QAccessible::updateAccessibility(&focus);
    }
}

void HeatmapCanvas::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    // Focus returns to the day it was last on, if the grid still has it; the searches below run
    // only without one.
    std::optional<HeatmapIndex> start = m_current && cell(*m_current) ? m_current : std::nullopt;
    // First today's square, else the newest day.
    const QList<QList<HeatmapGrid::Cell>>& columns = m_params.grid.columns;
    for (qsizetype column = 0; !start && column < columns.size(); ++column) {
        for (qsizetype day = 0; day < columns.at(column).size(); ++day) {
            if (columns.at(column).at(day).isToday)
                start = HeatmapIndex{column, day};
        }
    }
    // In an empty grid this asks for −1 and gets none, so the canvas takes the focus without a
    // current day.
    if (!start)
        start = indexOf(dayCount() - 1);
    if (!start)
        return;
    // Tabbed to, the day is shown and said at once; a click or the window's return only outlines it.
    const Qt::FocusReason reason = event->reason();
    if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason ||
        reason == Qt::OtherFocusReason) {
        moveTo(*start);
    } else {
        m_current = start;
        update();
    }
}

void HeatmapCanvas::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    // The legend goes back to the pointer's day, or to its scale.
    const std::optional<HeatmapGrid::Cell> pointed = m_pointer ? cell(*m_pointer) : std::nullopt;
    setHovered(pointed);
    // `m_current` is kept for the next focus; the outline goes because painting also asks for the
    // focus.
    update();
}

void HeatmapCanvas::keyPressEvent(QKeyEvent* event)
{
    // Keypad keys carry their own modifier, which is masked out so that they walk too; with any
    // other modifier the key goes to the base class.
    if (!m_current || (event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
        QWidget::keyPressEvent(event);
        return;
    }
    const qsizetype flat = flatIndex(*m_current);
    std::optional<HeatmapIndex> next;
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right: {
        // The same weekday a week earlier or later; a shorter week takes its last day.
        const qsizetype column = m_current->column + (event->key() == Qt::Key_Left ? -1 : 1);
        // From row 5 into a week of 3 days this picks min(5, 2) = row 2. Past either end `next`
        // stays empty.
        if (column >= 0 && column < m_params.grid.columns.size() && !m_params.grid.columns.at(column).isEmpty())
            next = HeatmapIndex{column, std::min(m_current->day, m_params.grid.columns.at(column).size() - 1)};
        break;
    }
    case Qt::Key_Up:
        // By flat number, so Up from the top row goes on to the last day of the week before.
        next = indexOf(flat - 1);
        break;
    case Qt::Key_Down:
        next = indexOf(flat + 1);
        break;
    case Qt::Key_Home:
        next = indexOf(0);
        break;
    case Qt::Key_End:
        next = indexOf(dayCount() - 1);
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    if (next)
        moveTo(*next);
    // Also at the edges, where nothing moved: the key is used up here and does not reach a parent.
    event->accept();
}

HeatmapGeometry HeatmapCanvas::geometry() const
{
    return HeatmapGeometry(m_params.grid.columns.size(), m_params.cell, m_params.gap);
}

QSize HeatmapCanvas::sizeHint() const
{
    const QSizeF size = geometry().size();
    return {static_cast<int>(std::ceil(size.width())) + m_trailingRoom, static_cast<int>(std::ceil(size.height()))};
}

void HeatmapCanvas::setTrailingRoom(int room)
{
    room = std::max(room, 0);
    if (room == m_trailingRoom)
        return;
    m_trailingRoom = room;
    setFixedSize(sizeHint());
}

void HeatmapCanvas::setShownFrom(int x)
{
    if (x == m_params.labelsFrom)
        return;
    m_params.labelsFrom = x;
    // Only the month strip changes.
    update(0, 0, width(), static_cast<int>(std::ceil(geometry().gridTop())));
}

HeatmapParams HeatmapCanvas::params() const
{
    // Palette and font are filled into the copy at each call, so a repaint is enough after either
    // changes.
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
    // Read before the grid is replaced: afterwards the old figures are gone and could no longer be
    // compared with `m_hovered`.
    const std::optional<HeatmapGrid::Cell> before = m_pointer ? cell(*m_pointer) : std::nullopt;
    const bool resized = grid.columns.size() != m_params.grid.columns.size();
    m_params.grid = grid;
    m_calendar = calendar;
    m_params.monthNames.clear();
    for (const HeatmapGrid::MonthLabel& label : m_params.grid.monthLabels)
        m_params.monthNames.append(HeatmapTooltip::monthName(label.date, m_calendar));
    if (resized)
        setFixedSize(sizeHint());
    // The keyboard's day stays in its place, or leaves a grid too small for it.
    if (m_current && !cell(*m_current))
        m_current.reset();

    // The pointer stays where it is: its square's day keeps the hover, with the new figures, so leaving it later
    // still clears the legend.
    if (m_pointer) {
        const std::optional<HeatmapGrid::Cell> after = cell(*m_pointer);
        if (!after) {
            m_pointer.reset();
            if (before)
                leaveSquare(*before);
        } else if (before && m_hovered == before) {
            // Only when the hover was the pointer's day; one that the keyboard set elsewhere is
            // left as it is.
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
    // The geometry knows seven rows in each column, but a week may hold fewer days; such a place
    // counts as no square.
    if (index && !cell(*index))
        index.reset();
    // Moves within one square end here, so they do not take the hover back from a day the keyboard
    // chose.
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
    // Forgotten so that a later scroll does not revive the hover of a pointer that has gone.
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
        // When the canvas goes from x 0 to −14, a pointer at 20 is now at 34: with cells of 11 and
        // gaps of 3, column 1 becomes column 2.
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
    if (hasFocus() && m_current && cell(*m_current)) {
        // The keyboard's day, in the focus colour, just outside its square.
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
        painter.setBrush(Qt::NoBrush);
        // A pen of 2 centred 1.5 outside covers 0.5 to 2.5 beyond the square's edge, leaving its
        // fill visible.
        painter.drawRoundedRect(geometry().squareRect(*m_current).adjusted(-1.5, -1.5, 1.5, 1.5), 3, 3);
    }
}

void HeatmapCanvas::changeEvent(QEvent* event)
{
    // A switch of appearance picks the other blues.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::FontChange)
        update();
    QWidget::changeEvent(event);
}

} // namespace wren

/*
 * Keeps one cell per day of the shown week and hands each its day's data. `setWeek` matches the
 * number of cells to the days, stores the week and ends in `showDays`, which fills the cells and
 * then picks one arrangement for them all. A new height limit refills the cells only when the chip
 * room changes, while a resize just repeats the arrangement.
 */
#include "Features/Calendar/WeekHeader.h"

#include <QHBoxLayout>

#include <algorithm>

namespace wren {

WeekHeader::WeekHeader(int gutter, QWidget* parent) : QWidget(parent), m_row(new QHBoxLayout(this))
{
    m_row->setContentsMargins(0, 0, 0, 0);
    m_row->setSpacing(0);
    m_row->addSpacing(gutter);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
}

void WeekHeader::setWeek(const QList<DayAgenda>& agendas, Instant now, const DueLookup& due,
                         const DayHeaderCell::CourseLookup& course, const Calendar& calendar)
{
    // `showDays` indexes the cells by agenda position, so both counts must match before it runs.
    // Cells already there are reused.
    while (m_cells.size() > agendas.size())
        delete m_cells.takeLast();
    while (m_cells.size() < agendas.size()) {
        auto* cell = new DayHeaderCell(this);
        m_row->addWidget(cell, 1, Qt::AlignTop);
        m_cells.append(cell);
    }
    m_agendas = agendas;
    m_due.clear();
    m_today.clear();
    for (const DayAgenda& agenda : agendas) {
        m_due.append(due ? due(agenda.date) : QList<Item>());
        m_today.append(calendar.isSameDay(agenda.date, now));
    }
    m_course = course;
    m_calendar = calendar;
    showDays();
}

void WeekHeader::setMaximumCellHeight(int height)
{
    if (m_cells.isEmpty()) {
        // No cell yet to measure fonts with: measure a spare one.
        DayHeaderCell probe;
        // Only stored here: the next `setWeek` passes it to the cells it creates.
        m_room = probe.chipRoom(height);
        return;
    }
    const int room = m_cells.first()->chipRoom(height);
    if (room == m_room)
        return;
    m_room = room;
    showDays();
}

void WeekHeader::showDays()
{
    // Unset until the first `setWeek`, so there is no week to show yet.
    if (!m_calendar)
        return;
    for (qsizetype index = 0; index < m_agendas.size(); ++index)
        m_cells[index]->setDay(m_agendas[index], m_today[index], m_due[index], m_course, *m_calendar, m_room);
    arrangeCells();
}

void WeekHeader::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    arrangeCells();
}

void WeekHeader::arrangeCells()
{
    // One cell too narrow stacks the whole row: with six of seven fitting, all seven are stacked.
    const bool sideBySide =
        std::all_of(m_cells.cbegin(), m_cells.cend(), [](const DayHeaderCell* cell) { return cell->fitsSideBySide(); });
    for (DayHeaderCell* cell : std::as_const(m_cells))
        cell->setSideBySide(sideBySide);
}

void WeekHeader::setTrailingMargin(int margin)
{
    m_row->setContentsMargins(0, 0, margin, 0);
}

} // namespace wren

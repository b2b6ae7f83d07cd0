#include "Features/Calendar/WeekHeader.h"

#include <QHBoxLayout>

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
    while (m_cells.size() > agendas.size())
        delete m_cells.takeLast();
    while (m_cells.size() < agendas.size()) {
        auto* cell = new DayHeaderCell(this);
        m_row->addWidget(cell, 1, Qt::AlignTop);
        m_cells.append(cell);
    }
    for (qsizetype index = 0; index < agendas.size(); ++index) {
        const DayAgenda& agenda = agendas[index];
        m_cells[index]->setDay(agenda, calendar.isSameDay(agenda.date, now), due ? due(agenda.date) : QList<Item>(),
                               course, calendar);
    }
}

void WeekHeader::setTrailingMargin(int margin)
{
    m_row->setContentsMargins(0, 0, margin, 0);
}

} // namespace wren

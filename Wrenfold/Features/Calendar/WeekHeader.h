#pragma once

#include "Features/Calendar/DayHeaderCell.h"

#include <QList>
#include <QWidget>

class QHBoxLayout;

namespace wren {

/// The row of day cells over the grid: a gutter-wide space, then one cell per day with equal stretch. Its right
/// margin is set to the grid's scroll bar width, so each cell stands over its column.
class WeekHeader final : public QWidget
{
    Q_OBJECT

public:
    using DueLookup = std::function<QList<Item>(Instant day)>;

    explicit WeekHeader(int gutter, QWidget* parent = nullptr);

    void setWeek(const QList<DayAgenda>& agendas, Instant now, const DueLookup& due,
                 const DayHeaderCell::CourseLookup& course, const Calendar& calendar);
    void setTrailingMargin(int margin);

    QList<DayHeaderCell*> cells() const { return m_cells; }

private:
    QHBoxLayout* m_row;
    QList<DayHeaderCell*> m_cells;
};

} // namespace wren

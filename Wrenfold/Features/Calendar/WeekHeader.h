#pragma once

#include "Features/Calendar/DayHeaderCell.h"

#include <QList>
#include <QWidget>

#include <optional>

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
    /// Lets the cells' chips take at most `height` pixels with the day's name; shows the week again when that
    /// changes what fits.
    void setMaximumCellHeight(int height);
    int chipRoom() const { return m_room; }

    QList<DayHeaderCell*> cells() const { return m_cells; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void showDays();
    /// Every cell's weekday and day number side by side where each cell holds them so, else every cell stacked:
    /// one arrangement for the whole week.
    void arrangeCells();

    QHBoxLayout* m_row;
    QList<DayHeaderCell*> m_cells;
    int m_room = DayHeaderCell::defaultChipRoom;
    // The shown week, kept to lay the chips out again in another room.
    QList<DayAgenda> m_agendas;
    QList<QList<Item>> m_due;
    QList<bool> m_today;
    DayHeaderCell::CourseLookup m_course;
    std::optional<Calendar> m_calendar;
};

} // namespace wren

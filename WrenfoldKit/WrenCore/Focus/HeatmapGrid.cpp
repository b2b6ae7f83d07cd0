/*
 * Sums focus sessions into minutes per day and lays those sums out as week columns for a heatmap.
 * The map from minutesByDay is handed to build, which looks days up by their exact start, so both
 * calls need the same calendar. build fills the columns first, then walks them again to place the
 * month labels, since a label depends on a column's first cell.
 */
#include "WrenCore/Focus/HeatmapGrid.h"

#include "WrenCore/Focus/DayStarts.h"
#include "WrenCore/Focus/Stats.h"

#include <limits>
#include <optional>

namespace wren {

namespace {

// A later month's label pushes out the previous label when it would stand closer than this many columns.
constexpr qint64 minLabelGap = 3;

} // namespace

qint64 HeatmapGrid::level(double minutes)
{
    if (!(minutes >= 0.0001)) // NaN shows nothing
        return 0;
    // Upper bounds are exclusive: exactly 30 minutes is already level 2, and 120 is level 4.
    if (minutes < 30)
        return 1;
    if (minutes < 60)
        return 2;
    if (minutes < 120)
        return 3;
    return 4;
}

QHash<Instant, double> HeatmapGrid::minutesByDay(const QList<FocusSession>& sessions, const Calendar& calendar)
{
    DayStarts dayStarts(calendar);
    QHash<Instant, double> result;
    // A session running past midnight counts wholly towards its starting day; 1500 seconds add 25
    // minutes.
    for (const FocusSession& session : sessions)
        result[dayStarts.startOfDay(session.startedAt)] += session.focusedSeconds / 60.0;
    return result;
}

HeatmapGrid HeatmapGrid::build(const QHash<Instant, double>& minutesByDay, Instant now, qint64 weeks,
                               const Calendar& calendar)
{
    HeatmapGrid grid;
    if (weeks <= 0)
        return grid;

    DayStarts dayStarts(calendar);
    const Instant today = dayStarts.startOfDay(now);
    const Instant currentStart = Stats::week(now, calendar).start;
    std::optional<Instant> first;
    // For 53 weeks this goes back 364 days from the current week's start. Without a result, the
    // columns begin at the current week instead.
    if (weeks - 1 <= std::numeric_limits<int>::max())
        first = calendar.startOfDayAfter(currentStart, -7 * (weeks - 1));
    const Instant start = first.value_or(currentStart);

    grid.columns.reserve(weeks);
    for (qint64 w = 0; w < weeks; ++w) {
        QList<Cell> column;
        for (qint64 d = 0; d < 7; ++d) {
            // Every cell counts from the one first start, so a short or long week cannot shift the rest.
            const qint64 offset = 7 * w + d;
            if (offset > std::numeric_limits<int>::max())
                continue;
            const std::optional<Instant> date = dayStarts.startOfDayAfter(start, static_cast<int>(offset));
            if (!date)
                continue;
            Cell cell;
            cell.date = *date;
            cell.isFuture = cell.date > today;
            cell.isToday = cell.date == today;
            if (!cell.isFuture) {
                // A day missing from the map keeps the cell's defaults, 0 minutes at level 0.
                const auto found = minutesByDay.constFind(cell.date);
                if (found != minutesByDay.constEnd()) {
                    cell.minutes = *found;
                    cell.level = level(cell.minutes);
                }
            }
            column.append(cell);
        }
        grid.columns.append(column);
    }

    std::optional<int> previousMonth;
    for (qint64 c = 0; c < grid.columns.size(); ++c) {
        const QList<Cell>& column = grid.columns[c];
        if (column.isEmpty())
            continue;
        // Only the first cell is compared, so a month beginning midweek is labelled at the next
        // column.
        const int month = calendar.dateOf(column.first().date).month();
        if (!previousMonth || month != *previousMonth) {
            // With labels due at columns 0 and 2, the one at 0 goes; at 0 and 3 both stay.
            if (!grid.monthLabels.isEmpty() && c - grid.monthLabels.last().column < minLabelGap)
                grid.monthLabels.removeLast();
            grid.monthLabels.append(MonthLabel{c, column.first().date});
        }
        previousMonth = month;
    }
    return grid;
}

} // namespace wren

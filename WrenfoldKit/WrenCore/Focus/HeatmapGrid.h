#pragma once

#include "WrenCore/Calendar.h"
#include "WrenCore/FocusSession.h"
#include "WrenCore/Instant.h"

#include <QHash>
#include <QList>

namespace wren {

/// The statistics screen's year heatmap: one column per week, oldest first, each holding its days from the
/// calendar's first weekday, shaded in five levels, with month names above the columns.
struct HeatmapGrid
{
    struct Cell
    {
        Instant date; // start of the calendar day
        double minutes = 0.0;
        qint64 level = 0; // 0 to 4
        bool isFuture = false;
        bool isToday = false;

        bool operator==(const Cell&) const = default;
    };

    struct MonthLabel
    {
        qint64 column = 0;
        Instant date; // the column's first cell; the view names its month

        bool operator==(const MonthLabel&) const = default;
    };

    QList<QList<Cell>> columns;
    QList<MonthLabel> monthLabels;

    /// 0 below 0.0001 minutes (and for NaN), 1 below 30, 2 below 60, 3 below 120, else 4.
    static qint64 level(double minutes);

    /// Focused minutes per calendar day, keyed by the exact start of the day each session started on.
    static QHash<Instant, double> minutesByDay(const QList<FocusSession>& sessions, const Calendar& calendar);

    /// `weeks` columns ending with the week holding `now`; no columns when `weeks` is 0 or below. Days after
    /// today show 0 minutes at level 0 whatever the map holds.
    static HeatmapGrid build(const QHash<Instant, double>& minutesByDay, Instant now, qint64 weeks,
                             const Calendar& calendar);

    bool operator==(const HeatmapGrid&) const = default;
};

} // namespace wren

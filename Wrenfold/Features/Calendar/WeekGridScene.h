#pragma once

#include "WrenCore/Calendar.h"
#include "WrenCore/DayAgenda.h"
#include "WrenCore/Instant.h"
#include "WrenCore/ItemGroup.h"
#include "WrenCore/ScheduleEvent.h"

#include <QColor>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSet>
#include <QSizeF>
#include <QString>

#include <functional>
#include <optional>

namespace wren {

/// The colours of the week grid, resolved for one appearance.
struct WeekGridColors
{
    QColor accent;
    QColor red;
    QColor rule;      // quaternary text: hour rules and day lines
    QColor secondary; // hour labels
    QColor text;      // block titles
    bool dark = false; // which course colour variant to use

    bool operator==(const WeekGridColors&) const = default;
};

/// Everything the scene needs besides the days and now.
struct WeekGridInput
{
    double width = 0;      // of the whole grid, gutter included
    double hourHeight = 48;
    double gutter = 48;
    QSet<QString> lectureIDs;
    /// The course of an event (its calendar's linked course, else one its title names); none when unset.
    std::function<std::optional<ItemGroup>(const ScheduleEvent&)> course;
    Calendar calendar = Calendar(QTimeZone::utc(), QLocale::c());
    WeekGridColors colors;
};

/// One timed event as drawn in its day column, in grid coordinates.
struct WeekGridBlock
{
    QString eventID;
    double top = 0;
    double height = 0;  // at least the minimum height; the frame is one less
    QRectF frame;       // lane width − 2 by height − 1
    QColor fill;        // event colour at 0.35 for a lecture, else 0.2
    QColor stripe;      // course colour, else the event colour
    QString title;
    int titleLines = 1; // 2 only above 36 px
    std::optional<QString> timeLine; // only above 32 px: start time and " · location"
    QString toolTip;    // plain text, lines joined by "\n"
    QString spokenName; // the title, the weekday, the start time and " · location", whatever the height

    bool operator==(const WeekGridBlock&) const = default;
};

/// One day column.
struct WeekGridColumn
{
    Instant day;
    QRectF rect;
    bool isToday = false;
    std::optional<double> nowY; // today only
    QList<WeekGridBlock> blocks;

    bool operator==(const WeekGridColumn&) const = default;
};

/// One hour label: its text placed at the top-trailing corner of `frame`.
struct WeekGridHourLabel
{
    int hour = 0;
    QString text;
    QRectF frame;

    bool operator==(const WeekGridHourLabel&) const = default;
};

/// The whole grid of a week, computed once and only drawn by `paintWeekGrid`.
struct WeekGridScene
{
    static constexpr double minimumBlockHeight = 18;
    static constexpr double bottomMargin = 8;
    static constexpr double labelShift = 6;
    static constexpr double blockInset = 3;
    static constexpr double blockRadius = 4;
    static constexpr double stripeWidth = 3;
    static constexpr double nowLineHeight = 1.5;
    static constexpr double todayTint = 0.04;

    QSizeF size;
    double gutter = 0;
    double hourHeight = 0;
    QList<WeekGridHourLabel> hourLabels;
    QList<double> ruleYs;
    QList<WeekGridColumn> columns;
    WeekGridColors colors;

    /// The day starts, hour labels and block geometry of `agendas` as seen at `now`.
    static WeekGridScene build(const QList<DayAgenda>& agendas, Instant now, const WeekGridInput& input);
    /// The label text of `hour` on `now`'s day: the hour alone in the locale ("09", "9 AM"); empty when that time
    /// cannot be formed.
    static QString hourLabel(int hour, Instant now, const Calendar& calendar);
    /// Real elapsed minutes from `dayStart` to `moment`, clamped to 0…1440.
    static double minutesInto(Instant dayStart, Instant moment);

    /// The topmost block under `point`, or null.
    const WeekGridBlock* blockAt(const QPointF& point) const;
};

} // namespace wren

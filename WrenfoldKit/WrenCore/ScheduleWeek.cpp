#include "WrenCore/ScheduleWeek.h"

#include "WrenCore/TextRules.h"

#include <algorithm>

namespace wren::ScheduleWeek {

QList<Instant> days(Instant around, const Calendar& calendar)
{
    const std::optional<DateInterval> week = calendar.weekInterval(around);
    if (!week)
        return {calendar.startOfDay(around)};
    QList<Instant> result;
    for (int i = 0; i < 7; ++i) {
        // Each day's own first moment: a week that begins on a day starting at 01:00 has its other days at 00:00.
        if (const std::optional<Instant> day = calendar.startOfDayAfter(week->start, i))
            result.append(*day);
    }
    return result;
}

QList<DayAgenda> build(const QList<ScheduleEvent>& events, const QList<Instant>& days, const Calendar& calendar)
{
    QList<DayAgenda> result;
    for (Instant day : days) {
        // A day start ends where the next day starts, which need not be at its own time of day; any other
        // moment keeps its wall-clock time.
        const std::optional<Instant> dayEnd =
            calendar.startOfDay(day) == day ? calendar.startOfDayAfter(day, 1) : calendar.addDays(day, 1);
        if (!dayEnd)
            continue;
        DayAgenda agenda{day, {}, {}};
        for (const ScheduleEvent& event : events) {
            const bool touches =
                event.start < *dayEnd && (event.end > day || (event.start == event.end && event.start >= day));
            if (touches)
                (event.isAllDay ? agenda.allDay : agenda.timed).append(event);
        }
        std::stable_sort(agenda.allDay.begin(), agenda.allDay.end(), titleOrder);
        std::stable_sort(agenda.timed.begin(), agenda.timed.end(), timeOrder);
        result.append(std::move(agenda));
    }
    return result;
}

bool titleOrder(const ScheduleEvent& a, const ScheduleEvent& b)
{
    if (const int byTitle = TextRules::compareCodePoints(a.title, b.title))
        return byTitle < 0;
    return TextRules::compareCodePoints(a.id, b.id) < 0;
}

bool timeOrder(const ScheduleEvent& a, const ScheduleEvent& b)
{
    if (a.start != b.start)
        return a.start < b.start;
    if (a.end != b.end)
        return a.end < b.end;
    return TextRules::compareCodePoints(a.id, b.id) < 0;
}

} // namespace wren::ScheduleWeek

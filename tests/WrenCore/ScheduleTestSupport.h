/*
 * Builds schedule events from short local-time strings and reduces event lists to their ids, so a
 * suite can compare whole agendas as string lists. Both event() and local() read times in the one
 * calendar that gb() holds.
 */
#pragma once

// Events for the schedule suites, in Berlin local time.

#include "WrenCore/ScheduleEvent.h"

#include "support/TestTime.h"

#include <QStringList>

namespace wren::test::schedule {

inline const Calendar& gb()
{
    static const Calendar calendar = test::berlin();
    return calendar;
}

inline Instant local(const char* text)
{
    return test::at(QString::fromLatin1(text), gb());
}

// Without a title the id doubles as the title, which matters wherever all-day events are sorted by
// title.
inline ScheduleEvent event(const char* id, const char* start, const char* end, bool allDay = false,
                           const char* title = nullptr)
{
    ScheduleEvent e;
    e.id = QString::fromUtf8(id);
    e.title = QString::fromUtf8(title ? title : id);
    e.start = local(start);
    e.end = local(end);
    e.isAllDay = allDay;
    e.calendarID = QStringLiteral("cal");
    return e;
}

inline QStringList ids(const QList<ScheduleEvent>& events)
{
    QStringList result;
    for (const ScheduleEvent& e : events)
        result << e.id;
    return result;
}

} // namespace wren::test::schedule

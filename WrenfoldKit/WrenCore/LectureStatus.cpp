/*
 * Picks the running and the upcoming lecture by sorting the timed events of the chosen calendars
 * once and searching that list twice.
 */
#include "WrenCore/LectureStatus.h"

#include "WrenCore/TextRules.h"

#include <algorithm>

namespace wren {

LectureStatus LectureStatus::make(const QList<ScheduleEvent>& events, const QSet<QString>& lectureIDs, Instant now)
{
    QList<ScheduleEvent> lectures;
    for (const ScheduleEvent& event : events) {
        if (!event.isAllDay && lectureIDs.contains(event.calendarID))
            lectures.append(event);
    }
    // Sorting by id after start makes the choice between simultaneous lectures independent of
    // input order, unless the ids match too.
    std::stable_sort(lectures.begin(), lectures.end(), [](const ScheduleEvent& a, const ScheduleEvent& b) {
        if (a.start != b.start)
            return a.start < b.start;
        return TextRules::compareCodePoints(a.id, b.id) < 0;
    });

    LectureStatus status;
    // The end is exclusive: with lectures at 9–10 and 10–11, at exactly 10 the second is current,
    // and it is not also next.
    const auto running = std::find_if(lectures.cbegin(), lectures.cend(),
                                      [&](const ScheduleEvent& e) { return e.start <= now && now < e.end; });
    if (running != lectures.cend())
        status.current = *running;
    const auto coming =
        std::find_if(lectures.cbegin(), lectures.cend(), [&](const ScheduleEvent& e) { return e.start > now; });
    if (coming != lectures.cend())
        status.next = *coming;
    return status;
}

} // namespace wren

#include "Platform/Calendar/EventZone.h"

#include <libical/ical.h>

#include <algorithm>

namespace wren {

int EventZone::customOffsetAt(qint64 utcSeconds) const
{
    icaltimetype at = icaltime_from_timet_with_zone(static_cast<time_t>(utcSeconds), 0,
                                                    icaltimezone_get_utc_timezone());
    int isDaylight = 0;
    return icaltimezone_get_utc_offset_of_utc_time(m_custom.get(), &at, &isDaylight);
}

Instant EventZone::instant(QDate date, QTime time) const
{
    if (!m_custom)
        return m_calendar.instant(date, time);
    // libical reads a time in a gap with the offset after it and a repeated time as the second one. Try the
    // offsets in force a day before and a day after instead: a candidate whose offset holds at its own instant is
    // a reading of the wall clock; of two, the earlier is the first; of none (a gap), the offset before it moves
    // the time forward by the gap.
    const qint64 wall = QDateTime(date, time, QTimeZone::utc()).toSecsSinceEpoch();
    const int before = customOffsetAt(wall - 86400);
    const int after = customOffsetAt(wall + 86400);
    const qint64 early = wall - std::max(before, after);
    const qint64 late = wall - std::min(before, after);
    const bool earlyHolds = customOffsetAt(early) == std::max(before, after);
    const bool lateHolds = customOffsetAt(late) == std::min(before, after);
    qint64 utc = wall - before;
    if (earlyHolds)
        utc = early;
    else if (lateHolds)
        utc = late;
    return Instant(static_cast<double>(utc));
}

QDateTime EventZone::wallClock(Instant instant) const
{
    const QDateTime utc = instant.toDateTime();
    if (m_custom)
        return utc.addSecs(customOffsetAt(utc.toSecsSinceEpoch()));
    const QDateTime local = utc.toTimeZone(m_calendar.timeZone());
    return QDateTime(local.date(), local.time(), QTimeZone::utc());
}

} // namespace wren

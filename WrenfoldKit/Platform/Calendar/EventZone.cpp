#include "Platform/Calendar/EventZone.h"

#include <libical/ical.h>

namespace wren {

Instant EventZone::instant(QDate date, QTime time) const
{
    if (m_custom) {
        icaltimetype wall = icaltime_null_time();
        wall.year = date.year();
        wall.month = date.month();
        wall.day = date.day();
        wall.hour = time.hour();
        wall.minute = time.minute();
        wall.second = time.second();
        int isDaylight = 0;
        const int offset = icaltimezone_get_utc_offset(m_custom.get(), &wall, &isDaylight);
        const QDateTime asUtc(date, time, QTimeZone::utc());
        return Instant(static_cast<double>(asUtc.toSecsSinceEpoch() - offset));
    }
    return m_calendar.instant(date, time);
}

QDateTime EventZone::wallClock(Instant instant) const
{
    const QDateTime utc = instant.toDateTime();
    if (m_custom) {
        icaltimetype at = icaltime_from_timet_with_zone(utc.toSecsSinceEpoch(), 0, icaltimezone_get_utc_timezone());
        int isDaylight = 0;
        const int offset = icaltimezone_get_utc_offset_of_utc_time(m_custom.get(), &at, &isDaylight);
        return utc.addSecs(offset);
    }
    const QDateTime local = utc.toTimeZone(m_calendar.timeZone());
    return QDateTime(local.date(), local.time(), QTimeZone::utc());
}

} // namespace wren

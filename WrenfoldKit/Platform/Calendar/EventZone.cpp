#include "Platform/Calendar/EventZone.h"

#include <libical/ical.h>

#include <algorithm>
#include <array>
#include <optional>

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
    // libical reads a time in a gap with the offset after it and a repeated time as the second one. So the
    // offsets in force around the time are gathered (a day either side, the widest spread of offsets either side,
    // and the offset at each reading so found, which finds a change between two others less than a day apart): a
    // candidate whose offset holds at its own instant is a reading of the wall clock; of several, the earliest is
    // the first; of none (a gap), the offset before it moves the time forward by the gap.
    const qint64 wall = QDateTime(date, time, QTimeZone::utc()).toSecsSinceEpoch();
    std::array<int, 12> offsets{};
    std::size_t count = 0;
    const auto add = [&offsets, &count](int offset) {
        if (count < offsets.size() && std::find(offsets.begin(), offsets.begin() + count, offset) == offsets.begin() + count)
            offsets[count++] = offset;
    };
    for (const qint64 around : {-86400, -50400, 43200, 86400})
        add(customOffsetAt(wall + around));
    for (std::size_t index = 0; index < count; ++index)
        add(customOffsetAt(wall - offsets[index]));
    std::optional<int> first;
    for (std::size_t index = 0; index < count; ++index) {
        const int offset = offsets[index];
        if (customOffsetAt(wall - offset) == offset && (!first || offset > *first))
            first = offset;
    }
    if (first)
        return Instant(static_cast<double>(wall - *first));
    const int widest = *std::max_element(offsets.begin(), offsets.begin() + count);
    return Instant(static_cast<double>(wall - customOffsetAt(wall - widest)));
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

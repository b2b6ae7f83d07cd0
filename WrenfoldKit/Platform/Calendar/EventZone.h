#pragma once

#include "WrenCore/Calendar.h"
#include "WrenCore/Instant.h"

#include <QDate>
#include <QTime>
#include <QTimeZone>

#include <memory>

struct _icaltimezone;

namespace wren {

/// The zone an event's wall-clock times are read in: a zone Qt knows, or one the calendar file defines itself (a
/// copy of its definition, shared by the events that use it). Use from one thread at a time.
class EventZone
{
public:
    EventZone() = default;
    explicit EventZone(QTimeZone zone) : m_calendar(std::move(zone), QLocale::c(), 1) {}
    /// A zone of a file's own VTIMEZONE, owning its own copy of the definition.
    explicit EventZone(std::shared_ptr<_icaltimezone> zone) : m_custom(std::move(zone)) {}

    /// The instant of a wall-clock time in this zone: a time in a daylight-saving gap moves forward by the gap, a
    /// time the clocks show twice is the first of the two (as iCalendar reads them, in either kind of zone).
    Instant instant(QDate date, QTime time) const;
    /// The wall-clock time of `instant` in this zone, as a date-time without zone (held as UTC).
    QDateTime wallClock(Instant instant) const;

    /// The tz database zone it is, empty for a file's own zone (whose definition is in the file's bytes).
    QByteArray databaseId() const { return m_custom ? QByteArray() : m_calendar.timeZone().id(); }

private:
    /// The offset from UTC in seconds of the file's own zone at an instant.
    int customOffsetAt(qint64 utcSeconds) const;

    Calendar m_calendar{QTimeZone::utc(), QLocale::c(), 1};
    std::shared_ptr<_icaltimezone> m_custom;
};

} // namespace wren

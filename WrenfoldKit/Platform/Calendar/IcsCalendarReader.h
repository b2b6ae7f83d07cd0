#pragma once

#include "Platform/Calendar/EventZone.h"
#include "WrenCore/Calendar.h"
#include "WrenCore/Instant.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QTime>

#include <optional>

namespace wren {

/// Reads iCalendar text through libical into plain event data with resolved zones. Never writes anything.
/// A zone named by TZID is, in order: a zone of the tz database (also behind a vendor prefix such as
/// "/mozilla.org/20070129_1/"), the file's own VTIMEZONE of that name (kept as a copy of its definition), a Windows
/// zone id, else the local zone. Floating times are read in the zone X-WR-TIMEZONE names, else locally; all-day
/// dates are local. Nothing of libical's parsed tree outlives a read.
class IcsCalendarReader
{
public:
    /// Larger files are not read: a calendar this big is a mistake, and reading it would stall every calendar.
    static constexpr qint64 maxFileSize = 64 * 1024 * 1024;

    /// An RDATE: a start, and an end when it is given as a period.
    struct ExtraStart
    {
        Instant start;
        std::optional<Instant> end;
        bool operator==(const ExtraStart&) const = default;
    };

    /// One VEVENT. Events without a usable DTSTART are left out.
    struct Event
    {
        QString uid;                     // empty when the event has none
        QString title;                   // "Untitled" when SUMMARY is missing or empty
        std::optional<QString> location; // absent when LOCATION is missing or empty
        bool isCancelled = false;
        bool isAllDay = false;
        QDate startDate;   // DTSTART on the wall clock of `zone`
        QTime startTime;   // midnight for all-day events
        EventZone zone;    // the local zone for all-day and floating events
        Instant start;     // DTSTART as an instant
        double durationSeconds = 0.0; // timed events: from DTEND or DURATION, else 0
        int durationDays = 1;         // all-day events
        QList<QByteArray> rules;      // RRULE texts
        QList<ExtraStart> extraStarts;  // RDATE
        QList<Instant> excludedStarts;  // EXDATE
        QList<QDate> excludedDates;     // EXDATE given as a date on a timed event: that day on its own clock
        std::optional<Instant> recurrenceId; // set on an override of one occurrence
        QDate recurrenceDate;                // the override's RECURRENCE-ID date on its own wall clock
        bool overridesLaterOccurrences = false; // RANGE=THISANDFUTURE
        int sequence = 0;                       // SEQUENCE: which of two copies of one event is newer
        std::optional<Instant> stamp;           // DTSTAMP, the same when SEQUENCE is equal
    };

    struct File
    {
        std::optional<QString> name;  // X-WR-CALNAME
        std::optional<QString> color; // COLOR, else X-APPLE-CALENDAR-COLOR
        QList<Event> events;
    };

    /// Nothing when libical finds no calendar in `text`, or when its components nest deeper than
    /// IcsNesting::maximumDepth (libical would overflow the stack building them).
    static std::optional<File> parse(const QByteArray& text, const Calendar& local);
    /// Nothing when the path is no regular file (a FIFO or device is never opened for reading), the file is
    /// larger than `maxFileSize`, nests too deep or holds no calendar; `problem` then says which, for the log.
    /// `contentHash`, when given, receives the SHA-256 of the bytes read.
    static std::optional<File> read(const QString& path, const Calendar& local, QString* problem = nullptr,
                                    QByteArray* contentHash = nullptr);
};

} // namespace wren

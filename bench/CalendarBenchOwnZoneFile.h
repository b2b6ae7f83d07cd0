#pragma once

// A calendar file of about 1.65 MB whose lectures use a zone only the file defines, and the heap in use, shared by
// the calendar benchmark and the reader's memory test.

#include <QByteArray>

#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer runtime's own count; its header ships with clang only.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

namespace wren::bench {

/// Weekly lectures in "Campus Time"; with `ownZone` the file defines that zone in a VTIMEZONE, without it the
/// same events name a zone nobody defines (read locally). Same events, so the difference is the zone alone.
inline QByteArray ownZoneCalendarFile(bool ownZone, int events = 5200)
{
    QByteArray text("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//bench//EN\r\n");
    if (ownZone) {
        text.append("BEGIN:VTIMEZONE\r\nTZID:Campus Time\r\n"
                    "BEGIN:STANDARD\r\nDTSTART:19701025T030000\r\nRRULE:FREQ=YEARLY;BYMONTH=10;BYDAY=-1SU\r\n"
                    "TZOFFSETFROM:+0200\r\nTZOFFSETTO:+0100\r\nTZNAME:CET\r\nEND:STANDARD\r\n"
                    "BEGIN:DAYLIGHT\r\nDTSTART:19700329T020000\r\nRRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=-1SU\r\n"
                    "TZOFFSETFROM:+0100\r\nTZOFFSETTO:+0200\r\nTZNAME:CEST\r\nEND:DAYLIGHT\r\nEND:VTIMEZONE\r\n");
    }
    for (int n = 0; n < events; ++n) {
        const QByteArray number = QByteArray::number(n);
        const QByteArray day = QByteArray::number(10 + n % 18);
        const QByteArray hour = QByteArray::number(8 + n % 10).rightJustified(2, '0');
        text.append("BEGIN:VEVENT\r\nUID:lecture-").append(number).append("@campus.example.org\r\n");
        text.append("DTSTAMP:20260101T000000Z\r\nDTSTART;TZID=Campus Time:202604").append(day).append('T');
        text.append(hour).append("0000\r\nDTEND;TZID=Campus Time:202604").append(day).append('T').append(hour);
        text.append("3000\r\nRRULE:FREQ=WEEKLY;COUNT=14\r\nSUMMARY:Lecture ").append(number);
        text.append("\r\nLOCATION:Building ").append(QByteArray::number(n % 40)).append(", room ");
        text.append(QByteArray::number(n % 300)).append("\r\nDESCRIPTION:Weekly lecture of the course with the number ");
        text.append(number).append(".\r\nEND:VEVENT\r\n");
    }
    return text.append("END:VCALENDAR\r\n");
}

/// Bytes the heap holds now.
inline long long heapInUse()
{
#if defined(__SANITIZE_ADDRESS__)
    return static_cast<long long>(__sanitizer_get_current_allocated_bytes());
#else
    const struct mallinfo2 info = mallinfo2();
    return static_cast<long long>(info.uordblks + info.hblkhd);
#endif
}

} // namespace wren::bench

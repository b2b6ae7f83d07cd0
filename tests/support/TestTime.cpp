#include "support/TestTime.h"

#include <QDateTime>

#include <cstdio>
#include <cstdlib>

namespace wren::test {

Calendar berlin(const QLocale& locale)
{
    return Calendar(QTimeZone("Europe/Berlin"), locale);
}

Calendar calendar(const char* zoneId, const QLocale& locale, int firstWeekday)
{
    const QTimeZone zone(zoneId);
    if (!zone.isValid()) {
        std::fprintf(stderr, "unknown time zone in a test: %s\n", zoneId);
        std::abort();
    }
    return Calendar(zone, locale, firstWeekday);
}

Instant at(const QString& localTime, const QTimeZone& zone)
{
    return at(localTime, Calendar(zone, QLocale::c()));
}

Instant at(const QString& localTime, const Calendar& calendar)
{
    // Date and time are read apart: QDateTime would read them in the machine's zone and reject a wall time
    // that falls in its daylight-saving gap.
    const QDate date = QDate::fromString(localTime.left(10), QStringLiteral("yyyy-MM-dd"));
    const QString clock = localTime.mid(11);
    QTime time = QTime::fromString(clock, QStringLiteral("HH:mm:ss"));
    if (!time.isValid())
        time = QTime::fromString(clock, QStringLiteral("HH:mm"));
    if (!date.isValid() || !time.isValid() || localTime.size() < 11 || localTime[10] != u' ') {
        std::fprintf(stderr, "malformed time in a test: %s\n", qPrintable(localTime));
        std::abort();
    }
    return calendar.instant(date, time);
}

Instant utc(const QString& time)
{
    return at(time, QTimeZone::utc());
}

} // namespace wren::test

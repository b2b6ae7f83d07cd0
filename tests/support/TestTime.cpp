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
    QDateTime parsed = QDateTime::fromString(localTime, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!parsed.isValid())
        parsed = QDateTime::fromString(localTime, QStringLiteral("yyyy-MM-dd HH:mm"));
    if (!parsed.isValid()) {
        std::fprintf(stderr, "malformed time in a test: %s\n", qPrintable(localTime));
        std::abort();
    }
    return calendar.instant(parsed.date(), parsed.time());
}

Instant utc(const QString& time)
{
    return at(time, QTimeZone::utc());
}

} // namespace wren::test

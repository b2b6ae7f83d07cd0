#pragma once

#include "WrenCore/Calendar.h"
#include "WrenCore/Instant.h"

#include <QLocale>
#include <QString>
#include <QTimeZone>

namespace wren::test {

/// Europe/Berlin (it has daylight saving) with the given locale: the calendar most tests use.
Calendar berlin(const QLocale& locale = QLocale(QStringLiteral("en_GB")));
/// A calendar in an explicit zone and locale.
Calendar calendar(const char* zoneId, const QLocale& locale = QLocale(QStringLiteral("en_GB")), int firstWeekday = 0);

/// The instant of local wall time "yyyy-MM-dd HH:mm" or "yyyy-MM-dd HH:mm:ss" in `zone`. Aborts the test
/// binary on a malformed text, which is always a typo in a test.
Instant at(const QString& localTime, const QTimeZone& zone);
Instant at(const QString& localTime, const Calendar& calendar);
/// The same in UTC.
Instant utc(const QString& time);

} // namespace wren::test

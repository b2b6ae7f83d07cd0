#include "WrenCore/Calendar.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <optional>

namespace wren {

namespace {

qint64 toMillis(Instant instant)
{
    const double millis = std::floor(instant.unixSeconds() * 1000.0);
    if (std::isnan(millis))
        return 0;
    return static_cast<qint64>(std::clamp(millis, -8.64e18, 8.64e18));
}

// Seconds of a wall-clock reading counted as if it were UTC.
qint64 wallSeconds(QDate date, QTime time)
{
    return QDateTime(date, QTime(0, 0), QTimeZone::utc()).toSecsSinceEpoch() + time.msecsSinceStartOfDay() / 1000;
}

} // namespace

Calendar::Calendar(QTimeZone zone, QLocale locale, int firstWeekday)
    : m_zone(zone.isValid() ? std::move(zone) : QTimeZone::utc()), m_locale(std::move(locale))
{
    // QLocale counts Monday = 1 ... Sunday = 7; we count Sunday = 1 ... Saturday = 7.
    m_firstWeekday = firstWeekday >= 1 && firstWeekday <= 7 ? firstWeekday : m_locale.firstDayOfWeek() % 7 + 1;
}

Calendar Calendar::current()
{
    // Asked for many times while a page is built or refreshed, and each reading looks at the zone files. Kept for
    // a second per thread: a change of zone still shows well within the minute it must.
    thread_local std::optional<Calendar> read;
    thread_local std::chrono::steady_clock::time_point readAt;
    const auto now = std::chrono::steady_clock::now();
    if (!read || now - readAt >= std::chrono::seconds(1)) {
        read = Calendar(QTimeZone::systemTimeZone(), QLocale::system());
        readAt = now;
    }
    return *read;
}

QDate Calendar::dateOf(Instant instant) const
{
    return QDateTime::fromMSecsSinceEpoch(toMillis(instant), m_zone).date();
}

Instant Calendar::startOfDay(Instant instant) const
{
    return startOfDay(dateOf(instant));
}

Instant Calendar::startOfDay(QDate date) const
{
    return firstInstant(date).value_or(Instant());
}

std::optional<Instant> Calendar::firstInstant(QDate date) const
{
    const QDateTime qtStart = date.startOfDay(m_zone);
    if (!qtStart.isValid())
        return std::nullopt;
    const Instant start = Instant::fromDateTime(qtStart);
    // Where the clocks go back from 01:00 to 00:00, Qt answers with the second midnight, yet the day began at the
    // first. An hour before Qt's answer is then still on the same date; the first midnight is at that hour's offset.
    const Instant hourBefore = start - 3600;
    const qint64 offset = m_zone.offsetFromUtc(QDateTime::fromMSecsSinceEpoch(toMillis(hourBefore), QTimeZone::utc()));
    const qint64 midnight = wallSeconds(date, QTime(0, 0));
    if (static_cast<qint64>(std::floor(hourBefore.unixSeconds())) + offset < midnight)
        return start; // an hour before lies on the previous day: Qt's answer is the first moment
    const Instant first(static_cast<double>(midnight - offset));
    return first < start && dateOf(first) == date ? first : start;
}

std::optional<Instant> Calendar::startOfDayAfter(Instant instant, qint64 days) const
{
    if (!std::isfinite(instant.unixSeconds()))
        return std::nullopt;
    const QDate date = dateOf(instant).addDays(days);
    if (!date.isValid() || date.year() < -9999 || date.year() > 9999)
        return std::nullopt;
    return firstInstant(date); // nothing when the zone skipped the whole day
}

DateComponents Calendar::components(Instant instant) const
{
    const QDateTime local = QDateTime::fromMSecsSinceEpoch(toMillis(instant), m_zone);
    const QDate d = local.date();
    const QTime t = local.time();
    return {d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second(), t.msec(), weekday(d), d.dayOfYear()};
}

Instant Calendar::instant(QDate date, QTime time) const
{
    const qint64 wall = wallSeconds(date, time);
    const double fraction = (time.msecsSinceStartOfDay() % 1000) / 1000.0;
    // The offsets a day either side bracket any transition near this wall time.
    auto offsetAt = [&](qint64 utcSeconds) {
        return static_cast<qint64>(m_zone.offsetFromUtc(QDateTime::fromSecsSinceEpoch(utcSeconds, QTimeZone::utc())));
    };
    const qint64 before = offsetAt(wall - 86400);
    const qint64 after = offsetAt(wall + 86400);
    const qint64 first = wall - before;
    const qint64 second = wall - after;
    const bool firstFits = offsetAt(first) == before;
    const bool secondFits = offsetAt(second) == after;
    qint64 result = first; // a gap: the offset before the transition moves the time forward by the gap
    if (firstFits && secondFits)
        result = std::min(first, second);
    else if (secondFits)
        result = second;
    return Instant(static_cast<double>(result) + fraction);
}

std::optional<Instant> Calendar::withDate(Instant instant, QDate date) const
{
    if (!date.isValid() || date.year() < -9999 || date.year() > 9999)
        return std::nullopt;
    const QDateTime local = QDateTime::fromMSecsSinceEpoch(toMillis(instant), m_zone);
    // Keep the sub-second part exactly as the input had it.
    const double sub = instant.unixSeconds() - std::floor(instant.unixSeconds());
    const QTime wholeSeconds = QTime(local.time().hour(), local.time().minute(), local.time().second());
    return this->instant(date, wholeSeconds) + sub;
}

std::optional<Instant> Calendar::addDays(Instant instant, int days) const
{
    if (!std::isfinite(instant.unixSeconds()))
        return std::nullopt;
    return withDate(instant, dateOf(instant).addDays(days));
}

std::optional<Instant> Calendar::addWeeks(Instant instant, int weeks) const
{
    if (!std::isfinite(instant.unixSeconds()))
        return std::nullopt;
    return withDate(instant, dateOf(instant).addDays(qint64{weeks} * 7)); // weeks * 7 could overflow int
}

std::optional<Instant> Calendar::addMonths(Instant instant, int months) const
{
    if (!std::isfinite(instant.unixSeconds()))
        return std::nullopt;
    return withDate(instant, dateOf(instant).addMonths(months)); // QDate::addMonths clamps the day
}

std::optional<Instant> Calendar::date(int year, int month, int day) const
{
    const QDate d(year, month, day);
    if (!d.isValid() || d.year() != year || d.month() != month || d.day() != day)
        return std::nullopt;
    return startOfDay(d);
}

int Calendar::daysBetween(Instant from, Instant to) const
{
    // Saturated instants lie about 10^11 days apart, more than an int holds.
    const qint64 days = dateOf(from).daysTo(dateOf(to));
    return static_cast<int>(std::clamp<qint64>(days, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

std::optional<DateInterval> Calendar::weekInterval(Instant instant) const
{
    if (!std::isfinite(instant.unixSeconds()))
        return std::nullopt;
    const QDate day = dateOf(instant);
    const int back = (weekday(day) - m_firstWeekday + 7) % 7;
    const QDate first = day.addDays(-back);
    const QDate next = first.addDays(7);
    if (!first.isValid() || !next.isValid())
        return std::nullopt;
    return DateInterval{startOfDay(first), startOfDay(next)};
}

QStringList Calendar::weekdaySymbols(QLocale::FormatType format) const
{
    QStringList names;
    for (int qtDay : {7, 1, 2, 3, 4, 5, 6})
        names << m_locale.standaloneDayName(qtDay, format);
    return names;
}

} // namespace wren

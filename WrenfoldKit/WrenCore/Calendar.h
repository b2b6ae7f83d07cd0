#pragma once

#include "WrenCore/Instant.h"

#include <QDate>
#include <QLocale>
#include <QStringList>
#include <QTime>
#include <QTimeZone>

#include <optional>

namespace wren {

/// The parts of an instant on a calendar's wall clock. `weekday` counts 1 = Sunday to 7 = Saturday.
struct DateComponents
{
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
    int weekday = 0;
    int dayOfYear = 0;

    bool operator==(const DateComponents&) const = default;
};

/// A half-open span [start, end).
struct DateInterval
{
    Instant start;
    Instant end;

    double duration() const { return end - start; }
    bool contains(Instant instant) const { return start <= instant && instant < end; }
    bool operator==(const DateInterval&) const = default;
};

/// The user's calendar: a time zone, a locale and the first day of the week. A value type passed to every rule
/// that needs days or weeks, so tests can give an explicit zone and locale.
class Calendar
{
public:
    /// `firstWeekday` counts 1 = Sunday; 0 takes the locale's.
    Calendar(QTimeZone zone, QLocale locale, int firstWeekday = 0);

    /// The machine's zone (UTC when it cannot be read) and locale, read at most once a second on each thread.
    static Calendar current();

    const QTimeZone& timeZone() const { return m_zone; }
    const QLocale& locale() const { return m_locale; }
    int firstWeekday() const { return m_firstWeekday; }

    /// The first instant of the day that holds `instant`: the earliest instant whose local date is that day. It is
    /// 01:00 where the clocks skip midnight, and the first 00:00 where they repeat it.
    Instant startOfDay(Instant instant) const;
    Instant startOfDay(QDate date) const;
    /// The start of the day `days` calendar days after the day that holds `instant`: the date moves, then its first
    /// instant is taken, so a day start moves to a day start whatever time each day begins at. Nothing when the
    /// date leaves the representable range or the zone skips that whole day.
    std::optional<Instant> startOfDayAfter(Instant instant, qint64 days) const;
    /// The local date of `instant`.
    QDate dateOf(Instant instant) const;
    DateComponents components(Instant instant) const;

    /// The instant of a local wall-clock time. A time inside a daylight-saving gap moves forward by the gap; a
    /// repeated time takes its earlier occurrence.
    Instant instant(QDate date, QTime time) const;

    /// Calendar arithmetic that keeps the wall-clock time, for moments such as a due date that keep their time;
    /// months clamp the day to the month's length. Nothing when the result leaves the representable range. A day
    /// start moves with `startOfDayAfter` instead: 01:00 kept onto a day that has its midnight is no day start.
    std::optional<Instant> addDays(Instant instant, int days) const;
    std::optional<Instant> addWeeks(Instant instant, int weeks) const;
    std::optional<Instant> addMonths(Instant instant, int months) const;

    /// The start of the day year-month-day; nothing unless that date exists.
    std::optional<Instant> date(int year, int month, int day) const;

    /// Whole calendar days from the day of `from` to the day of `to` (negative when `to` is earlier).
    int daysBetween(Instant from, Instant to) const;
    bool isSameDay(Instant a, Instant b) const { return dateOf(a) == dateOf(b); }

    /// The week holding `instant`: seven calendar days from the first weekday.
    std::optional<DateInterval> weekInterval(Instant instant) const;

    /// Weekday names in the locale, starting with Sunday.
    QStringList weekdaySymbols(QLocale::FormatType format = QLocale::LongFormat) const;

    /// Our weekday (1 = Sunday) of a date.
    static int weekday(QDate date) { return date.dayOfWeek() % 7 + 1; }

    bool operator==(const Calendar& other) const
    {
        return m_zone == other.m_zone && m_locale == other.m_locale && m_firstWeekday == other.m_firstWeekday;
    }

private:
    // The earliest instant on `date`, or nothing when the zone skipped the whole day.
    std::optional<Instant> firstInstant(QDate date) const;
    std::optional<Instant> withDate(Instant instant, QDate date) const;

    QTimeZone m_zone;
    QLocale m_locale;
    int m_firstWeekday = 1;
};

} // namespace wren

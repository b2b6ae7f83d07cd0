#include "Platform/Calendar/RecurrenceExpander.h"

#include <libical/ical.h>

#include <QDateTime>
#include <QTimeZone>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

namespace wren {

namespace {

class Collector
{
public:
    Collector(const IcsCalendarReader::Event& event, Instant from, Instant to, const Calendar& local,
              const QSet<Instant>& replacedStarts, int limit)
        : m_event(event), m_from(from), m_to(to), m_local(local), m_replaced(replacedStarts), m_limit(limit)
    {
        for (Instant excluded : event.excludedStarts)
            m_skipped.insert(excluded);
    }

    /// Offers one start, with its own end or the event's length; false once the limit is reached.
    bool offer(Instant start, std::optional<Instant> ownEnd = std::nullopt)
    {
        if (m_skipped.contains(start) || m_replaced.contains(start) || isOnExcludedDay(start))
            return true;
        const Instant end = ownEnd.value_or(endOf(start));
        const bool inside = end == start ? (m_from <= start && start < m_to) : (start < m_to && end > m_from);
        if (!inside)
            return true;
        if (m_result.occurrences.size() >= m_limit) {
            m_result.reachedLimit = true;
            return false;
        }
        m_skipped.insert(start);
        m_result.occurrences.append({start, end});
        return true;
    }

    bool done() const { return m_result.reachedLimit || m_result.stopped; }
    void markFull() { m_result.reachedLimit = true; }
    void markStopped() { m_result.stopped = true; }

    RecurrenceExpander::Result take()
    {
        std::stable_sort(m_result.occurrences.begin(), m_result.occurrences.end(),
                         [](const auto& a, const auto& b) { return a.start < b.start; });
        return std::move(m_result);
    }

    Instant endOf(Instant start) const
    {
        if (!m_event.isAllDay)
            return start + m_event.durationSeconds;
        return m_local.startOfDay(m_local.dateOf(start).addDays(m_event.durationDays));
    }

private:
    bool isOnExcludedDay(Instant start) const
    {
        return !m_event.excludedDates.isEmpty() && !m_event.isAllDay &&
               m_event.excludedDates.contains(m_event.zone.wallClock(start).date());
    }

    const IcsCalendarReader::Event& m_event;
    Instant m_from;
    Instant m_to;
    const Calendar& m_local;
    const QSet<Instant>& m_replaced;
    qsizetype m_limit;
    QSet<Instant> m_skipped; // excluded starts and starts already taken
    RecurrenceExpander::Result m_result;
};

icaltimetype floating(QDate date, QTime time, bool isDate)
{
    icaltimetype result = icaltime_null_time();
    result.year = date.year();
    result.month = date.month();
    result.day = date.day();
    result.is_date = isDate ? 1 : 0;
    if (!isDate) {
        result.hour = time.hour();
        result.minute = time.minute();
        result.second = time.second();
    }
    return result;
}

bool operator<(const icaltimetype& a, const icaltimetype& b)
{
    return icaltime_compare(a, b) < 0;
}

/// Wall-clock times as seconds on a clock without zones, so that stepping by seconds is plain arithmetic.
qint64 floatingWallSeconds(const icaltimetype& time)
{
    return QDateTime(QDate(time.year, time.month, time.day), QTime(time.hour, time.minute, std::min(time.second, 59)),
                     QTimeZone::utc())
        .toSecsSinceEpoch();
}

icaltimetype floatingWallTime(qint64 seconds)
{
    const QDateTime wall = QDateTime::fromSecsSinceEpoch(seconds, QTimeZone::utc());
    return floating(wall.date(), wall.time(), false);
}

/// Lists of libical's rule end with ICAL_RECURRENCE_ARRAY_MAX unless they are full.
template<std::size_t N>
QList<int> recurrenceRuleValues(const short (&values)[N])
{
    QList<int> result;
    for (std::size_t i = 0; i < N && values[i] != ICAL_RECURRENCE_ARRAY_MAX; ++i)
        result.append(values[i]);
    return result;
}

/// Steps of a rule by seconds, minutes or hours in one call to libical: a day of seconds took 200 ms for a
/// rule matching nothing, all of it before the stop could be asked; this many take a few.
constexpr qint64 maxStepsPerSlice = 1024;

using RecurrenceIteratorOwner = std::unique_ptr<icalrecur_iterator, void (*)(icalrecur_iterator*)>;

/// A rule read from its text. libical leaves the RSCALE text it copies to the caller to free.
class ParsedRule
{
public:
    explicit ParsedRule(const QByteArray& text) : m_rule(icalrecurrencetype_from_string(text.constData())) {}
    ~ParsedRule() { icalmemory_free_buffer(m_rule.rscale); }
    ParsedRule(const ParsedRule&) = delete;
    ParsedRule& operator=(const ParsedRule&) = delete;

    const icalrecurrencetype& rule() const { return m_rule; }

private:
    icalrecurrencetype m_rule;
};

template<std::size_t N>
void clearRecurrenceRuleValues(short (&values)[N])
{
    values[0] = ICAL_RECURRENCE_ARRAY_MAX;
}

/// How many values a list of the rule holds, at least one: what it multiplies the starts of a step by.
template<std::size_t N>
qint64 factorOf(const short (&values)[N])
{
    return std::max<qint64>(recurrenceRuleValues(values).size(), 1);
}

/// Starts libical makes of one step of a rule by seconds, minutes or hours: BYMINUTE and BYSECOND of an hourly
/// rule, BYSECOND of a minutely one, give several each.
qint64 startsPerSubDayStep(const icalrecurrencetype& rule)
{
    if (rule.freq == ICAL_HOURLY_RECURRENCE)
        return factorOf(rule.by_minute) * factorOf(rule.by_second);
    if (rule.freq == ICAL_MINUTELY_RECURRENCE)
        return factorOf(rule.by_second);
    return 1;
}

/// Starts libical makes of one day of a rule by days or more: at most one per hour, minute and second it names.
qint64 startsPerDay(const icalrecurrencetype& rule)
{
    return factorOf(rule.by_hour) * factorOf(rule.by_minute) * factorOf(rule.by_second);
}

/// Whether some part of a rule by seconds, minutes or hours leaves out some of its steps: then no count of starts
/// bounds how far its walk goes.
bool limitsItsSteps(const icalrecurrencetype& rule)
{
    const bool subDay = rule.freq == ICAL_SECONDLY_RECURRENCE || rule.freq == ICAL_MINUTELY_RECURRENCE;
    return !recurrenceRuleValues(rule.by_month).isEmpty() || !recurrenceRuleValues(rule.by_month_day).isEmpty() ||
           !recurrenceRuleValues(rule.by_year_day).isEmpty() || !recurrenceRuleValues(rule.by_week_no).isEmpty() ||
           !recurrenceRuleValues(rule.by_day).isEmpty() || !recurrenceRuleValues(rule.by_set_pos).isEmpty() ||
           !recurrenceRuleValues(rule.by_hour).isEmpty() ||
           (subDay && !recurrenceRuleValues(rule.by_minute).isEmpty()) ||
           (rule.freq == ICAL_SECONDLY_RECURRENCE && !recurrenceRuleValues(rule.by_second).isEmpty());
}

qint64 julianDay(const icaltimetype& time)
{
    const QDate date(time.year, time.month, time.day);
    return date.isValid() ? date.toJulianDay() : 0;
}

/// The parts of a rule stepping by seconds, minutes or hours that only limit it to certain hours, minutes or
/// seconds. libical moves a new iterator's start onto their first values, which would shift a slice off the
/// series' steps; so they are taken out of the rule and applied here (unless BYSETPOS needs them inside).
class SubDayLimits
{
public:
    explicit SubDayLimits(icalrecurrencetype& rule)
    {
        if (recurrenceRuleValues(rule.by_set_pos).size() > 0)
            return;
        m_hours = recurrenceRuleValues(rule.by_hour);
        clearRecurrenceRuleValues(rule.by_hour);
        if (rule.freq != ICAL_HOURLY_RECURRENCE) {
            m_minutes = recurrenceRuleValues(rule.by_minute);
            clearRecurrenceRuleValues(rule.by_minute);
        }
        if (rule.freq == ICAL_SECONDLY_RECURRENCE) {
            m_seconds = recurrenceRuleValues(rule.by_second);
            clearRecurrenceRuleValues(rule.by_second);
        }
    }

    bool admits(const icaltimetype& time) const
    {
        return (m_hours.isEmpty() || m_hours.contains(time.hour)) &&
               (m_minutes.isEmpty() || m_minutes.contains(time.minute)) &&
               (m_seconds.isEmpty() || m_seconds.contains(time.second));
    }

private:
    QList<int> m_hours;
    QList<int> m_minutes;
    QList<int> m_seconds;
};

/// One rule of one event, walked in short calls.
class RuleWalk
{
public:
    RuleWalk(const IcsCalendarReader::Event& event, Instant from, Instant to, const Calendar& local,
             Collector& collector, const RecurrenceExpander::StopCheck& stop)
        : m_event(event), m_from(from), m_to(to), m_local(local), m_collector(collector), m_stop(stop),
          m_zone(event.isAllDay ? EventZone(local.timeZone()) : event.zone),
          m_start(floating(event.startDate, event.startTime, event.isAllDay))
    {
    }

    void walk(icalrecurrencetype rule)
    {
        if (!untilOnWallClock(rule))
            return;
        if (isSubDay(rule))
            walkByDay(rule);
        else if (isBySetPosition(rule))
            walkBySetPosition(rule);
        else
            walkWhole(rule);
    }

    /// The most steps `walk` takes, from the same starting points and ends, without walking.
    qint64 plan(icalrecurrencetype rule, int limit) const
    {
        if (!untilOnWallClock(rule))
            return 0;
        if (isSubDay(rule))
            return planByDay(rule, limit);
        const QDate endDate = walkEndDate();
        QDate last = endDate;
        if (!isBySetPosition(rule) && !icaltime_is_null_time(rule.until) &&
            rule.until < floating(endDate, QTime(0, 0), false))
            last = QDate(rule.until.year, rule.until.month, rule.until.day);
        const QDate first = isBySetPosition(rule) ? setPositionWalkStart(rule) : wholeWalkStart(rule);
        const qint64 days = first.isValid() && last.isValid() ? std::max<qint64>(first.daysTo(last) + 1, 0) : 0;
        // Each day moved past is a step, and each start on a day after its first one more.
        return days + startsWithin(rule, days);
    }

    /// The fewest steps `walk` takes, counted up to `cap` (more are not needed), where that is known without walking:
    /// for a rule by seconds, minutes or hours without COUNT or BYSETPOS, the slices it surely walks before a start
    /// could end it (the room of `limit` filled, a million starts before the range, a start past the range end).
    /// Starts are counted from above: at most one a day per hour, minute and second the rule allows, on the days no
    /// BYMONTH, BYMONTHDAY or BYDAY without a position leaves out. 0 for any other rule.
    qint64 least(icalrecurrencetype rule, qint64 limit, qint64 cap) const
    {
        if (!isSubDay(rule) || rule.count != 0 || !recurrenceRuleValues(rule.by_set_pos).isEmpty() ||
            (rule.rscale && *rule.rscale) || !untilOnWallClock(rule))
            return 0;
        const Slicing s = slicing(rule);
        // A rule libical's iterator refuses ends the walk at its first slice.
        icalrecurrencetype sliced = rule;
        [[maybe_unused]] const SubDayLimits limits(sliced);
        sliced.count = 0;
        sliced.until = floatingWallTime(s.firstSlice + s.sliceLength - 1);
        if (!RecurrenceIteratorOwner(icalrecur_iterator_new(sliced, floatingWallTime(s.firstSlice)),
                                     icalrecur_iterator_free))
            return 0;
        qint64 last = s.end;
        if (!icaltime_is_null_time(rule.until))
            last = std::min(last, floatingWallSeconds(rule.until));
        // A start two days of wall clock before the range end is an instant before it, whatever the zone's shifts.
        const qint64 safeEnd = s.end - 2 * 86400;
        const auto countOr = [](QList<int> values, qint64 all) { return values.isEmpty() ? all : qint64(values.size()); };
        const qint64 perDay = countOr(recurrenceRuleValues(rule.by_hour), 24) *
                              countOr(recurrenceRuleValues(rule.by_minute), 60) *
                              countOr(recurrenceRuleValues(rule.by_second), 60);
        const qint64 sliceSteps = s.stepsPerSlice * startsPerSubDayStep(rule);
        qint64 steps = 0;
        qint64 starts = 0; // at most, in the slices walked so far
        for (qint64 sliceStart = s.firstSlice; sliceStart <= last && steps <= cap; sliceStart += s.sliceLength) {
            // The walk counts a slice's steps before it walks it: they are taken unless a start before ended it.
            steps += sliceSteps;
            const QDate firstDay = QDateTime::fromSecsSinceEpoch(sliceStart, QTimeZone::utc()).date();
            const QDate lastDay =
                QDateTime::fromSecsSinceEpoch(sliceStart + s.sliceLength - 1, QTimeZone::utc()).date();
            if (firstDay.daysTo(lastDay) > 400)
                break;
            qint64 days = 0;
            for (QDate day = firstDay; day <= lastDay; day = day.addDays(1))
                days += mayStartOn(rule, day) ? 1 : 0;
            starts += days * perDay;
            if (days > 0 && sliceStart + s.sliceLength - 1 >= safeEnd)
                break;
            if (starts >= limit - 1)
                break;
        }
        return steps;
    }

private:
    /// The most starts libical gives a rule by days or more over a walk of `days` days: at most `startsPerDay` a
    /// day; at most one day a period unless a BYxxx part picks days (then the period's length); never more than
    /// COUNT, which libical keeps itself unless BYSETPOS has it kept here.
    static qint64 startsWithin(const icalrecurrencetype& rule, qint64 days)
    {
        const qint64 perDay = startsPerDay(rule);
        qint64 starts = days * perDay;
        const bool picksDays = !recurrenceRuleValues(rule.by_month).isEmpty() ||
                               !recurrenceRuleValues(rule.by_week_no).isEmpty() ||
                               !recurrenceRuleValues(rule.by_year_day).isEmpty() ||
                               !recurrenceRuleValues(rule.by_month_day).isEmpty() ||
                               !recurrenceRuleValues(rule.by_day).isEmpty();
        // Periods at their shortest, so that the count of periods a walk touches is never under-counted.
        const qint64 shortest = rule.freq == ICAL_YEARLY_RECURRENCE    ? 365
                                : rule.freq == ICAL_MONTHLY_RECURRENCE ? 28
                                : rule.freq == ICAL_WEEKLY_RECURRENCE  ? 7
                                                                       : 1;
        const qint64 longest = rule.freq == ICAL_YEARLY_RECURRENCE    ? 366
                               : rule.freq == ICAL_MONTHLY_RECURRENCE ? 31
                               : rule.freq == ICAL_WEEKLY_RECURRENCE  ? 7
                                                                      : 1;
        const qint64 periods = days / (shortest * std::max<qint64>(rule.interval, 1)) + 2;
        starts = std::min(starts, periods * (picksDays ? longest : 1) * perDay);
        if (rule.count > 0 && !isBySetPosition(rule))
            starts = std::min<qint64>(starts, rule.count);
        return starts;
    }

    /// Whether a rule by seconds, minutes or hours may start on `day` of its wall clock: false only where its
    /// BYMONTH, BYMONTHDAY or BYDAY (none with a position) leaves the day out.
    static bool mayStartOn(const icalrecurrencetype& rule, QDate day)
    {
        const QList<int> months = recurrenceRuleValues(rule.by_month);
        if (!months.isEmpty() && std::none_of(months.begin(), months.end(), [day](int value) {
                return icalrecurrencetype_month_is_leap(short(value)) ||
                       icalrecurrencetype_month_month(short(value)) == day.month();
            }))
            return false;
        const QList<int> monthDays = recurrenceRuleValues(rule.by_month_day);
        if (!monthDays.isEmpty() && std::none_of(monthDays.begin(), monthDays.end(), [day](int value) {
                return value == day.day() || (value < 0 && day.daysInMonth() + 1 + value == day.day());
            }))
            return false;
        const QList<int> weekdays = recurrenceRuleValues(rule.by_day);
        if (!weekdays.isEmpty() &&
            std::all_of(weekdays.begin(), weekdays.end(),
                        [](int value) { return icalrecurrencetype_day_position(short(value)) == 0; }) &&
            std::none_of(weekdays.begin(), weekdays.end(), [day](int value) {
                // libical counts weekdays from Sunday = 1; Qt from Monday = 1.
                return (int(icalrecurrencetype_day_day_of_week(short(value))) + 5) % 7 + 1 == day.dayOfWeek();
            }))
            return false;
        return true;
    }

    static bool isSubDay(const icalrecurrencetype& rule)
    {
        return rule.freq == ICAL_SECONDLY_RECURRENCE || rule.freq == ICAL_MINUTELY_RECURRENCE ||
               rule.freq == ICAL_HOURLY_RECURRENCE;
    }

    static bool isBySetPosition(const icalrecurrencetype& rule)
    {
        return (rule.freq == ICAL_WEEKLY_RECURRENCE || rule.freq == ICAL_DAILY_RECURRENCE) &&
               !recurrenceRuleValues(rule.by_set_pos).isEmpty();
    }

    /// UNTIL in UTC ends the series at that instant; the walk compares it with wall-clock times. False for an
    /// UNTIL that names no time.
    bool untilOnWallClock(icalrecurrencetype& rule) const
    {
        if (icaltime_is_null_time(rule.until) || !icaltime_is_utc(rule.until))
            return true;
        const QDateTime until(QDate(rule.until.year, rule.until.month, rule.until.day),
                              QTime(rule.until.hour, rule.until.minute, std::min(rule.until.second, 59)),
                              QTimeZone::utc());
        if (!until.isValid())
            return false;
        const QDateTime wall = m_zone.wallClock(Instant::fromDateTime(until));
        rule.until = floating(wall.date(), wall.time(), false);
        return true;
    }

    /// Counts `steps` of work; true when the walk must end here.
    bool spend(qint64 steps)
    {
        if (m_stop && m_stop(steps)) {
            m_collector.markStopped();
            return true;
        }
        return false;
    }

    /// Counts the days a walk by days or more moved on to reach `next` (at least one step); true to end here.
    bool spendUpTo(const icaltimetype& next, qint64& lastDay)
    {
        const qint64 day = julianDay(next);
        const qint64 moved = std::max<qint64>(day - lastDay, 1);
        lastDay = std::max(lastDay, day);
        return spend(moved);
    }

    /// Offers one occurrence; false when the walk is over (past the range, a limit, or asked to stop).
    bool take(const icaltimetype& next)
    {
        const QDate date(next.year, next.month, next.day);
        if (!date.isValid())
            return false;
        const Instant occurrence =
            m_event.isAllDay ? m_local.startOfDay(date)
                             : m_event.zone.instant(date, QTime(next.hour, next.minute, std::min(next.second, 59)));
        if (occurrence >= m_to)
            return false;
        if (occurrence < m_from && ++m_skipped > RecurrenceExpander::maxSkippedSteps) {
            m_collector.markFull();
            return false;
        }
        return m_collector.offer(occurrence);
    }

    /// The wall clock an hour (a daylight-saving shift) and one occurrence length before the range start: early
    /// enough that no occurrence overlapping the range is skipped.
    QDateTime jumpTarget() const
    {
        const double length = m_event.isAllDay ? m_event.durationDays * 86400.0 + 86400.0 : m_event.durationSeconds;
        return m_zone.wallClock(m_from - length - 3600.0);
    }

    /// Where `walkWhole` jumps to: close to the range when there is no COUNT to keep and DTSTART is earlier.
    std::optional<icaltimetype> wholeWalkJump(const icalrecurrencetype& rule) const
    {
        if (rule.count != 0)
            return std::nullopt;
        const QDateTime wall = jumpTarget();
        const icaltimetype jump = floating(wall.date(), wall.time(), m_event.isAllDay);
        return m_start < jump ? std::optional(jump) : std::nullopt;
    }

    /// The first day `walkWhole` moves on from.
    QDate wholeWalkStart(const icalrecurrencetype& rule) const
    {
        const std::optional<icaltimetype> jump = wholeWalkJump(rule);
        return jump ? QDate(jump->year, jump->month, jump->day) : m_event.startDate;
    }

    /// Where walks by days or more end: a year after the range, room for a whole period of BYSETPOS.
    QDate walkEndDate() const { return m_zone.wallClock(m_to).date().addDays(400); }

    /// Rules stepping by days or more: one iterator, jumped close to the range, ending a year after it, so no
    /// single call walks further than that.
    void walkWhole(icalrecurrencetype rule)
    {
        const icaltimetype end = floating(walkEndDate(), QTime(0, 0), m_event.isAllDay);
        if (icaltime_is_null_time(rule.until) || end < rule.until)
            rule.until = end;
        icalrecur_iterator* iterator = icalrecur_iterator_new(rule, m_start);
        if (!iterator)
            return;
        const RecurrenceIteratorOwner owner(iterator, icalrecur_iterator_free);
        // Jump close to the range instead of stepping through years of past occurrences.
        const std::optional<icaltimetype> jump = wholeWalkJump(rule);
        if (jump)
            icalrecur_iterator_set_start(iterator, *jump);
        qint64 lastDay = julianDay(jump.value_or(m_start));
        for (icaltimetype next = icalrecur_iterator_next(iterator); !icaltime_is_null_time(next);
             next = icalrecur_iterator_next(iterator)) {
            if (spendUpTo(next, lastDay) || !take(next))
                return;
        }
    }

    /// Where `walkBySetPosition` starts: one period before DTSTART or, without COUNT, before a period short of
    /// the range.
    QDate setPositionWalkStart(const icalrecurrencetype& rule) const
    {
        const qint64 periodDays =
            qint64(std::max<int>(rule.interval, 1)) * (rule.freq == ICAL_WEEKLY_RECURRENCE ? 7 : 1);
        // Without COUNT the periods long before the range change nothing: start a whole number of intervals after
        // DTSTART, a period short of the range, rather than walking every day since 1995.
        QDate first = m_event.startDate;
        if (rule.count == 0) {
            const qint64 days = first.daysTo(jumpTarget().date());
            if (days > 2 * periodDays)
                first = first.addDays((days / periodDays - 1) * periodDays);
        }
        return first.addDays(-periodDays);
    }

    /// Weekly and daily rules with BYSETPOS, which libical's iterator reads past: the rule without it is walked
    /// from one interval before DTSTART (so DTSTART's own week or day is walked whole) to a year after the range,
    /// and of each week (from WKST) or day the occurrences at the given positions are kept. COUNT and UNTIL then
    /// apply to those, from DTSTART on.
    void walkBySetPosition(icalrecurrencetype rule)
    {
        const QDate earlier = setPositionWalkStart(rule);
        const QList<int> positions = recurrenceRuleValues(rule.by_set_pos);
        clearRecurrenceRuleValues(rule.by_set_pos);
        const bool weekly = rule.freq == ICAL_WEEKLY_RECURRENCE;
        const int count = rule.count;
        const icaltimetype until = rule.until;
        rule.count = 0;
        rule.until = floating(walkEndDate(), QTime(0, 0), m_event.isAllDay);
        icalrecur_iterator* iterator =
            icalrecur_iterator_new(rule, floating(earlier, m_event.startTime, m_event.isAllDay));
        if (!iterator)
            return;
        const RecurrenceIteratorOwner owner(iterator, icalrecur_iterator_free);
        // libical counts weekdays from Sunday = 1; Qt from Monday = 1.
        const int weekStart = rule.week_start == ICAL_NO_WEEKDAY ? 1 : (int(rule.week_start) + 5) % 7 + 1;
        const auto periodOf = [weekly, weekStart](const icaltimetype& time) {
            const QDate date(time.year, time.month, time.day);
            return weekly ? date.addDays(-((date.dayOfWeek() - weekStart + 7) % 7)) : date;
        };

        QList<icaltimetype> period;
        QDate periodStart;
        int taken = 0;
        // False once the walk is over.
        const auto keepPositions = [&]() {
            QList<icaltimetype> chosen;
            for (int position : positions) {
                const qsizetype index = position > 0 ? position - 1 : period.size() + position;
                if (index >= 0 && index < period.size() &&
                    std::none_of(chosen.begin(), chosen.end(),
                                 [&](const icaltimetype& t) { return icaltime_compare(t, period[index]) == 0; }))
                    chosen.append(period[index]);
            }
            period.clear();
            std::sort(chosen.begin(), chosen.end(), [](const icaltimetype& a, const icaltimetype& b) { return a < b; });
            for (const icaltimetype& time : std::as_const(chosen)) {
                if (time < m_start)
                    continue;
                if (!icaltime_is_null_time(until) && until < time)
                    return false;
                if (count > 0 && ++taken > count)
                    return false;
                if (!take(time))
                    return false;
            }
            return true;
        };
        qint64 lastDay = earlier.toJulianDay();
        for (icaltimetype next = icalrecur_iterator_next(iterator); !icaltime_is_null_time(next);
             next = icalrecur_iterator_next(iterator)) {
            if (spendUpTo(next, lastDay))
                return;
            const QDate start = periodOf(next);
            if (!period.isEmpty() && start != periodStart && !keepPositions())
                return;
            periodStart = start;
            period.append(next);
            if (period.size() > 100000)
                return;
        }
        if (!period.isEmpty())
            keepPositions();
    }

    /// How a rule by seconds, minutes or hours is cut into slices: the length of one step and of one slice in
    /// seconds, the steps per slice, and where the first slice starts (a step of the series).
    struct Slicing
    {
        qint64 step;
        qint64 stepsPerSlice;
        qint64 sliceLength;
        qint64 firstSlice;
        qint64 end; // the range end on the wall clock
    };

    Slicing slicing(const icalrecurrencetype& rule) const
    {
        const qint64 unit = rule.freq == ICAL_SECONDLY_RECURRENCE ? 1 : rule.freq == ICAL_MINUTELY_RECURRENCE ? 60
                                                                                                               : 3600;
        Slicing s{};
        s.step = unit * std::max<qint64>(rule.interval, 1);
        s.stepsPerSlice = std::clamp<qint64>(86400 / s.step, 1, maxStepsPerSlice);
        s.sliceLength = s.step * s.stepsPerSlice;
        const qint64 start = floatingWallSeconds(m_start);
        s.firstSlice = start;
        if (rule.count == 0) {
            const qint64 jump = jumpTarget().toSecsSinceEpoch();
            if (jump > start)
                s.firstSlice = start + (jump - start) / s.step * s.step;
        }
        s.end = m_zone.wallClock(m_to).toSecsSinceEpoch();
        return s;
    }

    /// The most steps `walkByDay` takes.
    qint64 planByDay(const icalrecurrencetype& rule, int limit) const
    {
        const Slicing s = slicing(rule);
        qint64 last = s.end;
        if (!icaltime_is_null_time(rule.until))
            last = std::min(last, floatingWallSeconds(rule.until));
        if (last < s.firstSlice)
            return 0;
        qint64 slices = (last - s.firstSlice) / s.sliceLength + 1;
        // Where every step is a start, the walk ends once COUNT is used or the range holds `limit`: a second-by-
        // second rule since 1970 fills its limit at the range start. An EXDATE of a whole day can pass a day of
        // steps over, so it keeps the whole length.
        if (!limitsItsSteps(rule) && m_event.excludedDates.isEmpty()) {
            const qint64 perStep = startsPerSubDayStep(rule);
            const qint64 passedOver = qint64(m_event.excludedStarts.size());
            const qint64 rangeStart = m_zone.wallClock(m_from).toSecsSinceEpoch();
            // Starts before the range end the walk after a million (maxSkippedSteps).
            const qint64 before = std::min<qint64>(std::max<qint64>(rangeStart - s.firstSlice, 0) / s.step,
                                                   RecurrenceExpander::maxSkippedSteps + 1);
            qint64 needed = before + 2 + (qint64(limit) + passedOver + perStep) / perStep;
            if (rule.count > 0)
                needed = std::min<qint64>(needed, (qint64(rule.count) + passedOver + perStep) / perStep);
            // A slice of room for starts the plan does not know of: those overrides replace.
            slices = std::min(slices, needed / s.stepsPerSlice + 2);
        }
        return slices * s.stepsPerSlice * startsPerSubDayStep(rule);
    }

    /// Rules stepping by seconds, minutes or hours: a fresh iterator per slice of at most a day and
    /// `maxStepsPerSlice` steps, started on a step of the series and ending with the slice, so that even a rule
    /// that never matches costs a few milliseconds per call, and the stop is told of each slice's steps before it
    /// is walked. libical's own jump (set_start) puts rules with an interval off their steps; these slices start on
    /// them. COUNT is kept here, counting from the first slice at DTSTART.
    void walkByDay(icalrecurrencetype rule)
    {
        const Slicing s = slicing(rule);
        // Each slice is as much work as its positions, whatever of them libical filters out.
        const qint64 sliceSteps = s.stepsPerSlice * startsPerSubDayStep(rule);
        const icaltimetype until = rule.until;
        const int count = rule.count;
        rule.count = 0;
        const SubDayLimits limits(rule);

        int taken = 0;
        for (qint64 sliceStart = s.firstSlice; sliceStart <= s.end; sliceStart += s.sliceLength) {
            const icaltimetype base = floatingWallTime(sliceStart);
            if (!icaltime_is_null_time(until) && until < base)
                return;
            if (spend(sliceSteps))
                return;
            const icaltimetype sliceEnd = floatingWallTime(sliceStart + s.sliceLength - 1);
            rule.until = !icaltime_is_null_time(until) && until < sliceEnd ? until : sliceEnd;
            icalrecur_iterator* iterator = icalrecur_iterator_new(rule, base);
            if (!iterator)
                return;
            const RecurrenceIteratorOwner owner(iterator, icalrecur_iterator_free);
            for (icaltimetype next = icalrecur_iterator_next(iterator); !icaltime_is_null_time(next);
                 next = icalrecur_iterator_next(iterator)) {
                if (!limits.admits(next))
                    continue;
                if (count > 0 && ++taken > count)
                    return;
                if (!take(next))
                    return;
            }
        }
    }

    const IcsCalendarReader::Event& m_event;
    Instant m_from;
    Instant m_to;
    const Calendar& m_local;
    Collector& m_collector;
    const RecurrenceExpander::StopCheck& m_stop;
    EventZone m_zone;
    icaltimetype m_start;
    int m_skipped = 0;
};

constexpr std::array<int, 12> longestDaysOfMonth{31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

} // namespace

bool RecurrenceExpander::canNeverOccur(const icalrecurrencetype& rule)
{
    if (rule.freq == ICAL_NO_RECURRENCE)
        return true;
    // Other calendar scales have months of other lengths.
    if (rule.rscale && *rule.rscale)
        return false;

    QList<int> months;
    const QList<int> monthValues = recurrenceRuleValues(rule.by_month);
    for (int value : monthValues) {
        if (icalrecurrencetype_month_is_leap(short(value)))
            return false;
        const int month = icalrecurrencetype_month_month(short(value));
        if (month >= 1 && month <= 12)
            months.append(month);
    }
    if (!monthValues.isEmpty() && months.isEmpty())
        return true;
    if (months.isEmpty())
        months = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};

    const QList<int> monthDays = recurrenceRuleValues(rule.by_month_day);
    if (!monthDays.isEmpty()) {
        const bool someDayFits = std::any_of(monthDays.begin(), monthDays.end(), [&months](int day) {
            return std::any_of(months.begin(), months.end(), [day](int month) {
                return day != 0 && std::abs(day) <= longestDaysOfMonth[std::size_t(month - 1)];
            });
        });
        if (!someDayFits)
            return true;
    }
    const QList<int> yearDays = recurrenceRuleValues(rule.by_year_day);
    if (!yearDays.isEmpty() &&
        std::none_of(yearDays.begin(), yearDays.end(), [](int day) { return day != 0 && std::abs(day) <= 366; }))
        return true;
    const QList<int> weeks = recurrenceRuleValues(rule.by_week_no);
    if (!weeks.isEmpty() &&
        std::none_of(weeks.begin(), weeks.end(), [](int week) { return week != 0 && std::abs(week) <= 53; }))
        return true;
    return false;
}

qint64 RecurrenceExpander::plannedSteps(const IcsCalendarReader::Event& event, Instant from, Instant to,
                                        const Calendar& local, int limit)
{
    const QSet<Instant> none;
    Collector unused(event, from, to, local, none, 0);
    qint64 steps = 1 + qint64(event.extraStarts.size());
    for (const QByteArray& text : event.rules) {
        const ParsedRule rule(text);
        if (!canNeverOccur(rule.rule()))
            steps += RuleWalk(event, from, to, local, unused, {})
                         .plan(rule.rule(), std::clamp(limit, 0, maxOccurrences));
    }
    return steps;
}

qint64 RecurrenceExpander::minimumSteps(const IcsCalendarReader::Event& event, Instant from, Instant to,
                                        const Calendar& local, qint64 cap, int limit)
{
    const qint64 first = 1 + qint64(event.extraStarts.size());
    // DTSTART and each RDATE take room before the rules are walked; only the first rule is surely walked.
    const qint64 room = qint64(std::clamp(limit, 0, maxOccurrences)) - first;
    if (event.rules.isEmpty() || room <= 1)
        return first;
    const ParsedRule rule(event.rules.first());
    if (canNeverOccur(rule.rule()))
        return first;
    const QSet<Instant> none;
    Collector unused(event, from, to, local, none, 0);
    return first + RuleWalk(event, from, to, local, unused, {}).least(rule.rule(), room, cap);
}

bool RecurrenceExpander::canNeverOccur(const QByteArray& rule)
{
    return canNeverOccur(ParsedRule(rule).rule());
}

RecurrenceExpander::Result RecurrenceExpander::expand(const IcsCalendarReader::Event& event, Instant from, Instant to,
                                                      const Calendar& local, const QSet<Instant>& replacedStarts,
                                                      const StopCheck& stop, int limit)
{
    Collector collector(event, from, to, local, replacedStarts, std::clamp(limit, 0, maxOccurrences));
    // DTSTART and each RDATE are a step each.
    if (stop && stop(1 + qint64(event.extraStarts.size()))) {
        collector.markStopped();
        return collector.take();
    }
    // A period's own length wins over the event's, also where the period starts on DTSTART or on a rule's step:
    // periods are taken first, and a start already taken is not taken again.
    for (const IcsCalendarReader::ExtraStart& extra : event.extraStarts) {
        if (extra.end && (collector.done() || !collector.offer(extra.start, extra.end)))
            break;
    }
    collector.offer(event.start);
    for (const QByteArray& text : event.rules) {
        if (collector.done())
            break;
        const ParsedRule rule(text);
        // A rule naming no date would have libical search for centuries inside one call.
        if (canNeverOccur(rule.rule()))
            continue;
        RuleWalk(event, from, to, local, collector, stop).walk(rule.rule());
    }
    for (const IcsCalendarReader::ExtraStart& extra : event.extraStarts) {
        if (!extra.end && (collector.done() || !collector.offer(extra.start)))
            break;
    }
    return collector.take();
}

} // namespace wren

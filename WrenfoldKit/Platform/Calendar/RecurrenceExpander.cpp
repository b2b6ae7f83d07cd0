#include "Platform/Calendar/RecurrenceExpander.h"

#include <libical/ical.h>

#include <algorithm>

namespace wren {

namespace {

class Collector
{
public:
    Collector(const IcsCalendarReader::Event& event, Instant from, Instant to, const Calendar& local,
              const QSet<Instant>& replacedStarts)
        : m_event(event), m_from(from), m_to(to), m_local(local), m_replaced(replacedStarts)
    {
        for (Instant excluded : event.excludedStarts)
            m_skipped.insert(excluded);
    }

    /// Offers one start; false once the limit is reached.
    bool offer(Instant start)
    {
        if (m_skipped.contains(start) || m_replaced.contains(start))
            return true;
        const Instant end = endOf(start);
        const bool inside = end == start ? (m_from <= start && start < m_to) : (start < m_to && end > m_from);
        if (!inside)
            return true;
        if (m_result.occurrences.size() >= RecurrenceExpander::maxOccurrences) {
            m_result.reachedLimit = true;
            return false;
        }
        m_skipped.insert(start);
        m_result.occurrences.append({start, end});
        return true;
    }

    bool full() const { return m_result.reachedLimit; }
    void markFull() { m_result.reachedLimit = true; }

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
    const IcsCalendarReader::Event& m_event;
    Instant m_from;
    Instant m_to;
    const Calendar& m_local;
    const QSet<Instant>& m_replaced;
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

void walkRule(const QByteArray& text, const IcsCalendarReader::Event& event, Instant from, Instant to,
              const Calendar& local, Collector& collector)
{
    const icalrecurrencetype rule = icalrecurrencetype_from_string(text.constData());
    if (rule.freq == ICAL_NO_RECURRENCE)
        return;
    const icaltimetype start = floating(event.startDate, event.startTime, event.isAllDay);
    icalrecur_iterator* iterator = icalrecur_iterator_new(rule, start);
    if (!iterator)
        return;
    const std::unique_ptr<icalrecur_iterator, void (*)(icalrecur_iterator*)> owner(iterator, icalrecur_iterator_free);

    // Jump close to the range instead of stepping through years of past occurrences. The wall clock an hour
    // (a daylight-saving shift) and one occurrence length before the range start is early enough.
    if (rule.count == 0) {
        const double length = event.isAllDay ? event.durationDays * 86400.0 + 86400.0 : event.durationSeconds;
        const QDateTime wall = (event.isAllDay ? EventZone(local.timeZone()) : event.zone)
                                   .wallClock(from - length - 3600.0);
        const icaltimetype jump = floating(wall.date(), wall.time(), event.isAllDay);
        if (start < jump)
            icalrecur_iterator_set_start(iterator, jump);
    }

    int skipped = 0;
    for (icaltimetype next = icalrecur_iterator_next(iterator); !icaltime_is_null_time(next);
         next = icalrecur_iterator_next(iterator)) {
        const QDate date(next.year, next.month, next.day);
        if (!date.isValid())
            break;
        const Instant occurrence = event.isAllDay ? local.startOfDay(date)
                                                  : event.zone.instant(date, QTime(next.hour, next.minute,
                                                                                   std::min(next.second, 59)));
        if (occurrence >= to)
            break;
        if (occurrence < from && ++skipped > RecurrenceExpander::maxSkippedSteps) {
            collector.markFull();
            break;
        }
        if (!collector.offer(occurrence))
            break;
    }
}

} // namespace

RecurrenceExpander::Result RecurrenceExpander::expand(const IcsCalendarReader::Event& event, Instant from, Instant to,
                                                      const Calendar& local, const QSet<Instant>& replacedStarts)
{
    Collector collector(event, from, to, local, replacedStarts);
    collector.offer(event.start);
    for (const QByteArray& rule : event.rules) {
        if (collector.full())
            break;
        walkRule(rule, event, from, to, local, collector);
    }
    for (Instant extra : event.extraStarts) {
        if (!collector.offer(extra))
            break;
    }
    return collector.take();
}

} // namespace wren

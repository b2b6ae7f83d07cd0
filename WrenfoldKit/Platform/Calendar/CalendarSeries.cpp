#include "Platform/Calendar/CalendarSeries.h"

#include <QDateTime>

#include <algorithm>
#include <cmath>

namespace wren {

namespace {

using Event = IcsCalendarReader::Event;

/// Whether `candidate` was saved later than `current`: a higher SEQUENCE, else a later DTSTAMP.
bool isNewerSave(const Event& candidate, const Event& current)
{
    if (candidate.sequence != current.sequence)
        return candidate.sequence > current.sequence;
    return candidate.stamp.value_or(Instant::distantPast()) > current.stamp.value_or(Instant::distantPast());
}

/// Whether `candidate` is a later save of the event than `current`; on a tie the one read later stands.
bool supersedes(const Event& candidate, const Event& current)
{
    return !isNewerSave(current, candidate);
}

/// Two copies of one save that are the same event, saved twice.
bool isSameEvent(const Event& a, const Event& b)
{
    return a.start == b.start && a.title == b.title;
}

} // namespace

CalendarSeries::CalendarSeries(const QList<const Event*>& events, const Calendar& local) : m_local(local)
{
    for (const Event* event : events) {
        if (event->uid.isEmpty())
            continue;
        if (event->recurrenceId) {
            const Event*& standing = m_overrides[{event->uid, *event->recurrenceId}];
            if (!standing || supersedes(*event, *standing))
                standing = event;
            continue;
        }
        QList<const Event*>& standing = m_masters[event->uid];
        if (standing.isEmpty() || isNewerSave(*event, *standing.first())) {
            standing = {event};
        } else if (!isNewerSave(*standing.first(), *event)) {
            const auto same = std::find_if(standing.begin(), standing.end(),
                                           [event](const Event* copy) { return isSameEvent(*copy, *event); });
            if (same != standing.end())
                *same = event;
            else
                standing.append(event);
        }
    }
    for (const Event* override : std::as_const(m_overrides))
        m_overridesOf[override->uid].append(override);
    for (QList<const Event*>& overrides : m_overridesOf) {
        std::sort(overrides.begin(), overrides.end(),
                  [](const Event* a, const Event* b) { return *a->recurrenceId < *b->recurrenceId; });
    }
}

bool CalendarSeries::isShown(const Event& event) const
{
    if (event.uid.isEmpty())
        return true;
    if (event.recurrenceId)
        return m_overrides.value({event.uid, *event.recurrenceId}) == &event;
    return m_masters.value(event.uid).contains(&event);
}

qint64 CalendarSeries::minimumSteps(const Event& master, Instant from, Instant to, qint64 cap, int limit) const
{
    // Overrides widen the walk and replace starts: their series are not counted from below.
    if (hasOverrides(master))
        return 1;
    return RecurrenceExpander::minimumSteps(master, from, to, m_local, cap, limit);
}

bool CalendarSeries::movesLaterOccurrences(const Event& master) const
{
    const QList<const Event*> overrides = m_overridesOf.value(master.uid);
    return std::any_of(overrides.begin(), overrides.end(),
                       [](const Event* override) { return override->overridesLaterOccurrences; });
}

bool CalendarSeries::overrideStands(const Event& override, Instant from, Instant to,
                                    const RecurrenceExpander::StopCheck& stop) const
{
    const QList<const Event*> masters = m_masters.value(override.uid);
    return masters.isEmpty() || std::any_of(masters.begin(), masters.end(), [&](const Event* master) {
               checkNear(*master, from, to, stop);
               return appliesTo(*master, override, stop);
           });
}

bool CalendarSeries::appliesTo(const Event& master, const Event& override,
                               const RecurrenceExpander::StopCheck& stop) const
{
    // Separate events under one UID share its overrides: each takes those of occurrences it has.
    if (!isNewerSave(master, override) && m_masters.value(master.uid).size() == 1)
        return true;
    const auto known = m_applies.constFind({&master, &override});
    if (known != m_applies.cend())
        return *known;
    const Instant start = replacedStart(master, override);
    const RecurrenceExpander::Result around =
        RecurrenceExpander::expand(master, start, start + 1.0, m_local, {}, stop, checkLimit);
    if (around.stopped)
        return true;
    const bool has = std::any_of(around.occurrences.begin(), around.occurrences.end(),
                                 [start](const RecurrenceExpander::Occurrence& o) { return o.start == start; });
    m_applies.insert({&master, &override}, has);
    return has;
}

Instant CalendarSeries::replacedStart(const Event& master, const Event& override) const
{
    // Some programs name a day of an all-day series by its midnight in their own zone.
    if (master.isAllDay && override.recurrenceDate.isValid())
        return m_local.startOfDay(override.recurrenceDate);
    return *override.recurrenceId;
}

Instant CalendarSeries::shifted(const Event& master, const Event& override, Instant start) const
{
    if (master.isAllDay) {
        const qint64 days = override.recurrenceDate.daysTo(override.startDate);
        const QDate date = m_local.dateOf(start).addDays(days);
        return override.isAllDay ? m_local.startOfDay(date) : override.zone.instant(date, override.startTime);
    }
    // On the series' wall clock, so that a lecture moved from 10:00 to 14:00 stays at 14:00 across a change of
    // daylight saving time.
    const qint64 shift = master.zone.wallClock(*override.recurrenceId).secsTo(master.zone.wallClock(override.start));
    const QDateTime wall = master.zone.wallClock(start).addSecs(shift);
    return master.zone.instant(wall.date(), wall.time());
}

qint64 CalendarSeries::plannedSteps(const Event& master, Instant from, Instant to, int limit) const
{
    // Overrides that move later occurrences widen the walk; whether each applies is not worked out here, so all
    // count. Each replaced start may pass one more step over, and each override that matters here may need its
    // own check.
    double margin = 0.0;
    const QList<const Event*> overrides = m_overridesOf.value(master.uid);
    for (const Event* override : overrides) {
        if (override->overridesLaterOccurrences)
            margin = std::max(margin, marginFor(master, *override));
    }
    return RecurrenceExpander::plannedSteps(master, from - margin, to + margin, m_local, limit) +
           qint64(overrides.size()) + plannedChecks(master, from - margin, to + margin);
}

qint64 CalendarSeries::plannedOverrideSteps(const Event& override, Instant from, Instant to) const
{
    qint64 steps = 1;
    if (!reaches(override, from, to))
        return steps;
    for (const Event* master : m_masters.value(override.uid)) {
        steps += plannedChecks(*master, from, to);
        // One moved here from far away is checked on its own.
        if (!override.overridesLaterOccurrences && !matters(*master, override, from, to))
            steps += plannedCheck(*master, override);
    }
    return steps;
}

qint64 CalendarSeries::plannedCheck(const Event& master, const Event& override) const
{
    if (!needsCheck(master, override))
        return 0;
    const Instant start = replacedStart(master, override);
    return RecurrenceExpander::plannedSteps(master, start, start + 1.0, m_local, checkLimit);
}

QList<const Event*> CalendarSeries::uncheckedNear(const Event& master, Instant from, Instant to) const
{
    QList<const Event*> unchecked;
    for (const Event* override : m_overridesOf.value(master.uid)) {
        if (!override->overridesLaterOccurrences && matters(master, *override, from, to) &&
            needsCheck(master, *override))
            unchecked.append(override);
    }
    return unchecked;
}

qint64 CalendarSeries::plannedChecks(const Event& master, Instant from, Instant to) const
{
    qint64 steps = 0;
    for (const Event* override : m_overridesOf.value(master.uid)) {
        if (override->overridesLaterOccurrences)
            steps += plannedCheck(master, *override);
    }
    const QList<const Event*> near = uncheckedNear(master, from, to);
    if (near.isEmpty())
        return steps;
    const auto [first, last] = replacedSpan(master, near);
    return steps + RecurrenceExpander::plannedSteps(master, first, last + 1.0, m_local);
}

std::pair<Instant, Instant> CalendarSeries::replacedSpan(const Event& master, const QList<const Event*>& overrides) const
{
    Instant first = replacedStart(master, *overrides.first());
    Instant last = first;
    for (const Event* override : overrides) {
        first = std::min(first, replacedStart(master, *override));
        last = std::max(last, replacedStart(master, *override));
    }
    return {first, last};
}

void CalendarSeries::checkNear(const Event& master, Instant from, Instant to,
                               const RecurrenceExpander::StopCheck& stop) const
{
    // One walk over the starts they replace answers them all: checked one by one, each walk of a series with COUNT
    // would start over at its DTSTART.
    const QList<const Event*> near = uncheckedNear(master, from, to);
    if (near.isEmpty())
        return;
    const auto [first, last] = replacedSpan(master, near);
    const RecurrenceExpander::Result walked =
        RecurrenceExpander::expand(master, first, last + 1.0, m_local, {}, stop);
    if (walked.stopped || walked.reachedLimit)
        return; // each is then checked on its own
    QSet<Instant> starts;
    for (const RecurrenceExpander::Occurrence& occurrence : walked.occurrences)
        starts.insert(occurrence.start);
    for (const Event* override : near)
        m_applies.insert({&master, override}, starts.contains(replacedStart(master, *override)));
}

bool CalendarSeries::reaches(const Event& event, Instant from, Instant to)
{
    // Generous by two days either side: all-day dates are placed on the local clock only later.
    const double length = event.isAllDay ? event.durationDays * 86400.0 : event.durationSeconds;
    return event.start < to + 2 * 86400.0 && event.start + length + 2 * 86400.0 > from;
}

bool CalendarSeries::matters(const Event& master, const Event& override, Instant from, Instant to) const
{
    if (override.overridesLaterOccurrences)
        return true;
    const Instant start = replacedStart(master, override);
    const double length = master.isAllDay ? master.durationDays * 86400.0 : master.durationSeconds;
    return start < to + 2 * 86400.0 && start + length + 2 * 86400.0 > from;
}

bool CalendarSeries::needsCheck(const Event& master, const Event& override) const
{
    return (isNewerSave(master, override) || m_masters.value(master.uid).size() != 1) &&
           !m_applies.contains({&master, &override});
}

double CalendarSeries::marginFor(const Event& master, const Event& override) const
{
    const Instant start = replacedStart(master, override);
    const double length = override.isAllDay ? override.durationDays * 86400.0 : override.durationSeconds;
    return std::abs(shifted(master, override, start) - start) + length + 2 * 86400.0;
}

CalendarSeries::Result CalendarSeries::expand(const Event& master, Instant from, Instant to,
                                              const RecurrenceExpander::StopCheck& stop, int limit) const
{
    QSet<Instant> replaced;
    QList<std::pair<Instant, const Event*>> later; // from the replaced start on, by that start
    const QList<const Event*> overrides = m_overridesOf.value(master.uid);
    for (const Event* override : overrides) {
        if (!override->overridesLaterOccurrences || !appliesTo(master, *override, stop))
            continue;
        const Instant start = replacedStart(master, *override);
        replaced.insert(start);
        later.append({start, override});
    }
    std::sort(later.begin(), later.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

    // A moved occurrence may come from outside the range: walk the series wider by the largest move.
    double margin = 0.0;
    for (const auto& [start, override] : later)
        margin = std::max(margin, marginFor(master, *override));
    // An override of one occurrence far from the walk changes nothing in it: only those near it are checked, so
    // years of overrides cost no more than the few the range holds.
    checkNear(master, from - margin, to + margin, stop);
    for (const Event* override : overrides) {
        if (!override->overridesLaterOccurrences && matters(master, *override, from - margin, to + margin) &&
            appliesTo(master, *override, stop))
            replaced.insert(replacedStart(master, *override));
    }
    const RecurrenceExpander::Result walked =
        RecurrenceExpander::expand(master, from - margin, to + margin, m_local, replaced, stop, limit);

    Result result;
    result.reachedLimit = walked.reachedLimit;
    result.stopped = walked.stopped;
    for (const RecurrenceExpander::Occurrence& occurrence : walked.occurrences) {
        const auto applying = std::find_if(later.rbegin(), later.rend(),
                                           [&occurrence](const auto& l) { return l.first <= occurrence.start; });
        Occurrence moved{occurrence.start, occurrence.end, &master};
        if (applying != later.rend()) {
            const Event& override = *applying->second;
            if (override.isCancelled)
                continue;
            moved.source = &override;
            moved.start = shifted(master, override, occurrence.start);
            moved.end = override.isAllDay
                            ? m_local.startOfDay(m_local.dateOf(moved.start).addDays(override.durationDays))
                            : moved.start + override.durationSeconds;
        }
        const bool inside = moved.end == moved.start ? (from <= moved.start && moved.start < to)
                                                     : (moved.start < to && moved.end > from);
        if (inside)
            result.occurrences.append(moved);
    }
    std::stable_sort(result.occurrences.begin(), result.occurrences.end(),
                     [](const Occurrence& a, const Occurrence& b) { return a.start < b.start; });
    return result;
}

} // namespace wren

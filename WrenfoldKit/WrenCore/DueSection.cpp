/*
 * Sorts an item into a section by testing from the earliest bound to the latest, so each test can
 * assume the previous ones failed. `dueSectionOf` asks the calendar every time, while
 * `DueSectionRule` compares with bounds fetched once; both must give the same answer, so change
 * them together.
 */
#include "WrenCore/DueSection.h"

#include "WrenCore/Item.h"

#include <cmath>

namespace wren {

DueSection dueSectionOf(const Item& item, Instant now, const Calendar& calendar)
{
    if (!item.dueAt)
        return DueSection::noDate;
    const Instant due = *item.dueAt;
    const Instant startOfToday = calendar.startOfDay(now);
    if (item.dueHasTime ? due < now : calendar.startOfDay(due) < startOfToday)
        return DueSection::overdue;
    if (calendar.isSameDay(due, now))
        return DueSection::today;
    const std::optional<DateInterval> week = calendar.weekInterval(now);
    if (week && due < week->end)
        return DueSection::thisWeek;
    return DueSection::later;
}

// Keeps a reference to the calendar, which must outlive the rule. A non-finite `now` leaves the
// bounds empty, which sends each dated item to `dueSectionOf`.
DueSectionRule::DueSectionRule(Instant now, const Calendar& calendar) : m_now(now), m_calendar(calendar)
{
    if (!std::isfinite(now.unixSeconds()))
        return;
    m_startOfToday = calendar.startOfDayAfter(now, 0);
    m_startOfTomorrow = calendar.startOfDayAfter(now, 1);
    if (const std::optional<DateInterval> week = calendar.weekInterval(now))
        m_endOfWeek = week->end;
}

DueSection DueSectionRule::sectionOf(const Item& item) const
{
    if (!item.dueAt)
        return DueSection::noDate;
    const Instant due = *item.dueAt;
    if (!m_startOfToday || !m_startOfTomorrow || !m_endOfWeek || !std::isfinite(due.unixSeconds()))
        return dueSectionOf(item, m_now, m_calendar);
    // A day's start is at or before every moment of it, so a due day began before today exactly when the due
    // moment lies before today's start.
    if (item.dueHasTime ? due < m_now : due < *m_startOfToday)
        return DueSection::overdue;
    // Earlier days are already overdue here, so the upper bound alone decides; the start of
    // tomorrow itself no longer counts as today.
    if (due < *m_startOfTomorrow)
        return DueSection::today;
    if (due < *m_endOfWeek)
        return DueSection::thisWeek;
    return DueSection::later;
}

template <> std::optional<DueSection> fromRaw<DueSection>(int raw)
{
    // The range test relies on the values having no gaps, with `overdue` first and `noDate` last.
    if (raw < static_cast<int>(DueSection::overdue) || raw > static_cast<int>(DueSection::noDate))
        return std::nullopt;
    return static_cast<DueSection>(raw);
}

} // namespace wren

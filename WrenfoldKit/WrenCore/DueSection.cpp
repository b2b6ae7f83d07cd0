#include "WrenCore/DueSection.h"

#include "WrenCore/Item.h"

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

template <> std::optional<DueSection> fromRaw<DueSection>(int raw)
{
    if (raw < static_cast<int>(DueSection::overdue) || raw > static_cast<int>(DueSection::noDate))
        return std::nullopt;
    return static_cast<DueSection>(raw);
}

} // namespace wren

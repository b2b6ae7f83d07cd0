#pragma once

#include "WrenCore/Calendar.h"
#include "WrenCore/EnumText.h"
#include "WrenCore/Instant.h"

#include <array>
#include <optional>

namespace wren {

struct Item;

/// The task list's sections; raw values are positions, and the order of display is the order of the values.
enum class DueSection : int {
    overdue = 0,
    today = 1,
    thisWeek = 2, // after today, before the end of the current week
    later = 3,
    noDate = 4,
};

constexpr std::array<DueSection, 5> allDueSections{DueSection::overdue, DueSection::today, DueSection::thisWeek,
                                                   DueSection::later, DueSection::noDate};

/// The section of `item` at `now`. An item with a time is overdue from its due moment on; one without a time
/// only from the day after its due day. The week is the calendar's, so it starts on the user's first weekday.
DueSection dueSectionOf(const Item& item, Instant now, const Calendar& calendar);

/// `dueSectionOf` for many items at one moment: the day's and the week's bounds are read from the calendar once,
/// so each item costs a few comparisons instead of several time zone look-ups.
class DueSectionRule
{
public:
    DueSectionRule(Instant now, const Calendar& calendar);
    DueSection sectionOf(const Item& item) const;

private:
    Instant m_now;
    const Calendar& m_calendar;
    /// The bounds of today and the end of the week; none where the calendar cannot give them (the item is then
    /// placed by `dueSectionOf` itself).
    std::optional<Instant> m_startOfToday;
    std::optional<Instant> m_startOfTomorrow;
    std::optional<Instant> m_endOfWeek;
};

/// Raw values 0 to 4; nothing for any other number.
template <> std::optional<DueSection> fromRaw<DueSection>(int raw);

} // namespace wren

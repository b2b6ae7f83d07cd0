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

/// Raw values 0 to 4; nothing for any other number.
template <> std::optional<DueSection> fromRaw<DueSection>(int raw);

} // namespace wren

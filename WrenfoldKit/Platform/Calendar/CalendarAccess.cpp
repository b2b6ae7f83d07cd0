/*
 * Turns the access state into text and back, with the same spelling both ways.
 */
#include "Platform/Calendar/CalendarAccess.h"

#include <array>

namespace wren {

QString toString(CalendarAccess access)
{
    switch (access) {
    case CalendarAccess::notAsked:
        return QStringLiteral("notAsked");
    case CalendarAccess::granted:
        return QStringLiteral("granted");
    case CalendarAccess::denied:
        return QStringLiteral("denied");
    }
    // Reached only by a value outside the enum.
    return {};
}

template<>
std::optional<CalendarAccess> fromString<CalendarAccess>(QStringView raw)
{
    // A new enumerator belongs here as well as in the switch.
    static constexpr std::array cases{CalendarAccess::notAsked, CalendarAccess::granted, CalendarAccess::denied};
    return fromStringAmong<CalendarAccess>(raw, cases);
}

} // namespace wren

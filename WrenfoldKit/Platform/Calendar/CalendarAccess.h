#pragma once

#include "WrenCore/EnumText.h"

#include <QString>

namespace wren {

/// Whether calendars may be read. On Linux "granted" means the student chose or confirmed a readable calendars
/// folder; "denied" means the chosen path exists but is no readable folder.
enum class CalendarAccess { notAsked, granted, denied };

QString toString(CalendarAccess access);
template<>
std::optional<CalendarAccess> fromString<CalendarAccess>(QStringView raw);

} // namespace wren

/*
 * Hashes a calendar over the same five fields its equality compares, so equal calendars hash
 * alike.
 */
#include "WrenCore/CalendarInfo.h"

#include "WrenCore/RecordForm.h"

namespace wren {

size_t qHash(const CalendarInfo& calendar, size_t seed) noexcept
{
    return RecordForm::hashFields(seed, calendar.id, calendar.title, calendar.sourceTitle, calendar.color,
                                 calendar.skippedEvents);
}

} // namespace wren

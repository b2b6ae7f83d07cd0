/*
 * Hashes the same eight fields that the defaulted equality compares, so the two must change
 * together.
 */
#include "WrenCore/ScheduleEvent.h"

#include "WrenCore/RecordForm.h"

namespace wren {

size_t qHash(const ScheduleEvent& event, size_t seed) noexcept
{
    return RecordForm::hashFields(seed, event.id, event.title, event.start, event.end, event.location,
                                  event.isAllDay, event.calendarID, event.color);
}

} // namespace wren

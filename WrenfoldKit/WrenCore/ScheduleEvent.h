#pragma once

#include "WrenCore/EventColor.h"
#include "WrenCore/Instant.h"

#include <QString>

#include <optional>

namespace wren {

/// One occurrence of a calendar event, as the calendar service delivers it. Never serialised.
struct ScheduleEvent
{
    QString id; // differs between occurrences of a recurring event; the last tie-break of every order
    QString title;
    Instant start;
    Instant end;
    std::optional<QString> location; // absent differs from the empty text
    bool isAllDay = false;
    QString calendarID;
    EventColor color;

    bool operator==(const ScheduleEvent&) const = default;
};

size_t qHash(const ScheduleEvent& event, size_t seed = 0) noexcept;

} // namespace wren

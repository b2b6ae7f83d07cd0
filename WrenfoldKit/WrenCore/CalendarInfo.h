#pragma once

#include "WrenCore/EventColor.h"

#include <QString>

namespace wren {

/// One calendar of the calendar store. Never serialised.
struct CalendarInfo
{
    QString id;
    QString title;
    QString sourceTitle; // the account or source the calendar belongs to; may be empty
    EventColor color;
    /// Events of the calendar left out because working out their occurrences took too long; the others are shown.
    int skippedEvents = 0;

    bool operator==(const CalendarInfo&) const = default;
};

size_t qHash(const CalendarInfo& calendar, size_t seed = 0) noexcept;

} // namespace wren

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

    bool operator==(const CalendarInfo&) const = default;
};

size_t qHash(const CalendarInfo& calendar, size_t seed = 0) noexcept;

} // namespace wren

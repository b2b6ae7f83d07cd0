#pragma once

#include "WrenCore/Instant.h"
#include "WrenCore/ScheduleEvent.h"

#include <QList>

namespace wren {

/// One day's events: the all-day strip in title order and the time grid in time order. Events are listed whole
/// on every day they touch; cutting them to the day is the view's business.
struct DayAgenda
{
    Instant date; // the day exactly as passed in; its identity in lists
    QList<ScheduleEvent> allDay;
    QList<ScheduleEvent> timed;

    bool operator==(const DayAgenda&) const = default;
};

} // namespace wren

#pragma once

#include "WrenCore/ScheduleEvent.h"

#include <QList>

namespace wren {

/// A timed event's column in its day: events that overlap share the column's width in `laneCount` lanes.
struct EventLane
{
    ScheduleEvent event;
    int lane = 0;      // 0 is the leftmost
    int laneCount = 1; // the same for every event of one overlap cluster

    /// One entry per event, in time order (start, end, id). Events that only touch do not overlap; a freed lane
    /// is reused lowest first, and every event of a cluster gets the number of lanes the cluster opened.
    static QList<EventLane> layout(const QList<ScheduleEvent>& events);

    bool operator==(const EventLane&) const = default;
};

} // namespace wren

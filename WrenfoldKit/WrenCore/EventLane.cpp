/*
 * Places overlapping events in side-by-side lanes with one greedy sweep over the time-sorted
 * events. Placed events wait in a cluster until one starts at or after the latest end so far; only
 * then is the cluster's lane count known and written to them.
 */
#include "WrenCore/EventLane.h"

#include "WrenCore/ScheduleWeek.h"

#include <algorithm>
#include <limits>

namespace wren {

QList<EventLane> EventLane::layout(const QList<ScheduleEvent>& events)
{
    QList<ScheduleEvent> sorted = events;
    std::stable_sort(sorted.begin(), sorted.end(), ScheduleWeek::timeOrder);

    QList<EventLane> result;
    QList<EventLane> cluster;
    QList<Instant> laneEnds; // per lane opened in the cluster: the end of its last event
    // Earlier than any event, also one before year 1.
    Instant clusterEnd(-std::numeric_limits<double>::infinity());

    const auto flush = [&] {
        const int count = std::max<int>(1, int(laneEnds.size()));
        for (EventLane& placed : cluster) {
            placed.laneCount = count;
            result.append(std::move(placed));
        }
        cluster.clear();
        laneEnds.clear();
    };

    for (const ScheduleEvent& event : sorted) {
        if (event.start >= clusterEnd)
            flush();
        // With events 9:00-10:00, 9:30-11:00 and 10:00-12:00, the third reuses lane 0, freed at
        // exactly 10:00, and all three get a laneCount of 2.
        const auto free =
            std::find_if(laneEnds.begin(), laneEnds.end(), [&](Instant end) { return end <= event.start; });
        int lane = 0;
        if (free != laneEnds.end()) {
            lane = int(free - laneEnds.begin());
            *free = event.end;
        } else {
            lane = int(laneEnds.size());
            laneEnds.append(event.end);
        }
        cluster.append({event, lane, 0});
        if (event.end >= clusterEnd)
            clusterEnd = event.end;
    }
    // No later event closes the last cluster, so it is written out here.
    flush();
    return result;
}

} // namespace wren

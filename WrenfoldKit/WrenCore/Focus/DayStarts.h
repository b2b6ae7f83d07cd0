#pragma once

#include "WrenCore/Calendar.h"
#include "WrenCore/Instant.h"

#include <QHash>

#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace wren {

/// `Calendar::startOfDay` for many instants at once, equal to it bit for bit. A `QDateTime` conversion per
/// instant is far too slow for years of focus sessions, so this reads the zone's transitions once per few years
/// touched and, between transitions where the offset is fixed, finds local midnight by arithmetic. Days within
/// two days of a transition are asked of the calendar and cached. Make one per computation; not thread-safe.
class DayStarts
{
public:
    explicit DayStarts(const Calendar& calendar);

    Instant startOfDay(Instant instant);
    /// `calendar.startOfDayAfter(start, days)`: the start of the day `days` calendar days after the day of `start`.
    std::optional<Instant> startOfDayAfter(Instant start, int days);

private:
    // The zone's offsets over one block of time, padded at both ends so no instant in the block is near an edge.
    struct Block
    {
        std::vector<qint64> bounds;  // milliseconds; segment i is [bounds[i], bounds[i + 1])
        std::vector<qint64> offsets; // milliseconds east of UTC, one per segment
        bool trusted = true;         // false: the transitions did not add up, so every day asks the calendar
    };

    const Block& block(qint64 index);
    // The segment of a trusted block holding `ms` (which must be finite and in range), or nothing.
    std::optional<std::pair<const Block*, size_t>> segment(qint64 ms);
    Instant askCalendar(qint64 localDay);

    Calendar m_calendar;
    std::unordered_map<qint64, Block> m_blocks; // node-based: m_last stays valid as blocks are added
    qint64 m_lastIndex = 0;
    const Block* m_last = nullptr;
    QHash<qint64, Instant> m_nearDays; // by local day number since 1970-01-01
};

} // namespace wren

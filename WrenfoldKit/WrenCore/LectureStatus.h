#pragma once

#include "WrenCore/Instant.h"
#include "WrenCore/ScheduleEvent.h"

#include <QList>
#include <QSet>
#include <QString>

#include <optional>

namespace wren {

/// The lecture on now and the one that starts next, for the home page's next-up card.
struct LectureStatus
{
    std::optional<ScheduleEvent> current;
    std::optional<ScheduleEvent> next;

    /// Lectures are the timed events of the calendars in `lectureIDs`, ordered by start and then id (code-point
    /// order). `current` is the first with start <= now < end; `next` the first that starts after `now`, found
    /// independently of `current`.
    static LectureStatus make(const QList<ScheduleEvent>& events, const QSet<QString>& lectureIDs, Instant now);

    bool operator==(const LectureStatus&) const = default;
};

} // namespace wren

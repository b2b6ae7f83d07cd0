#pragma once

#include "Platform/Calendar/IcsCalendarReader.h"
#include "WrenCore/Calendar.h"
#include "WrenCore/Instant.h"

#include <QList>
#include <QSet>

namespace wren {

/// The occurrences of one event inside a range: DTSTART, each RRULE stepped in the event's own wall-clock time
/// (a 10:00 lecture stays at 10:00 across a daylight-saving change), RDATE, minus EXDATE and minus the starts an
/// override replaces. An occurrence is inside [from, to) when start < to and end > from; one of no length when
/// from <= start < to.
class RecurrenceExpander
{
public:
    /// Occurrences kept per event and call, so that a rule like every second since 1970 cannot stall the reader.
    static constexpr int maxOccurrences = 10000;
    /// Steps a rule may take before the range starts (only rules with COUNT cannot jump to the range).
    static constexpr int maxSkippedSteps = 1000000;

    struct Occurrence
    {
        Instant start;
        Instant end;
        bool operator==(const Occurrence&) const = default;
    };

    struct Result
    {
        QList<Occurrence> occurrences; // by start
        bool reachedLimit = false;
    };

    /// `local` places all-day occurrences on local midnights.
    static Result expand(const IcsCalendarReader::Event& event, Instant from, Instant to, const Calendar& local,
                         const QSet<Instant>& replacedStarts = {});
};

} // namespace wren

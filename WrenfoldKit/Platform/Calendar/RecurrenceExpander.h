#pragma once

#include "Platform/Calendar/IcsCalendarReader.h"
#include "WrenCore/Calendar.h"
#include "WrenCore/Instant.h"

#include <QByteArray>
#include <QList>
#include <QSet>

#include <functional>

struct icalrecurrencetype;

namespace wren {

/// The occurrences of one event inside a range: DTSTART, each RRULE stepped in the event's own wall-clock time
/// (a 10:00 lecture stays at 10:00 across a daylight-saving change, and an UNTIL in UTC is read on that clock),
/// RDATE (a period with its own end, which it keeps also where it starts on another occurrence), minus EXDATE (a date
/// on a timed event takes out that whole day on the event's clock) and minus the starts an override replaces. An
/// occurrence is inside [from, to) when start < to and end > from; one of no length when from <= start < to.
///
/// One call into libical's rule iterator cannot be interrupted and, for a rule that matches rarely or never
/// (every second of 30 February), runs for minutes. So every call is kept short: rules that can never occur are
/// not walked at all, each rule ends a little after the range, rules without COUNT start close to the range, and
/// rules stepping by seconds, minutes or hours are walked a thousand steps at a time.
///
/// The work is measured in steps, the candidate starts examined, counted the same on every machine: a rule by
/// seconds, minutes or hours takes one step per position of its interval that a call covers (times the starts
/// its BYMINUTE and BYSECOND make of each); any other rule one step per day its walk moves on, and at least one
/// per start libical gives (also those BYxxx parts filter out inside libical are days moved past); DTSTART and each
/// RDATE one each. `stop` is told of the steps as they are taken (a slice's before libical walks it) and can end
/// the walk there.
class RecurrenceExpander
{
public:
    /// Occurrences kept per event and call, so that a rule like every second since 1970 cannot stall the reader.
    static constexpr int maxOccurrences = 10000;
    /// Occurrences of repeating events kept per calendar, all its files together: hundreds of events repeating
    /// every second would otherwise hold millions, and the week grid would lay them all out. Never per read, so
    /// that no calendar's events depend on another's.
    static constexpr int maxOccurrencesPerCalendar = 20000;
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
        /// `stop` answered true: the occurrences are incomplete.
        bool stopped = false;
    };

    /// Told of the steps taken since it was last asked; true ends the expansion (the event's allowance is used,
    /// or the program quits).
    using StopCheck = std::function<bool(qint64 steps)>;

    /// `local` places all-day occurrences on local midnights. At most `limit` (and never more than
    /// `maxOccurrences`) occurrences are kept; `reachedLimit` says when more were left out.
    static Result expand(const IcsCalendarReader::Event& event, Instant from, Instant to, const Calendar& local,
                         const QSet<Instant>& replacedStarts = {}, const StopCheck& stop = {},
                         int limit = maxOccurrences);

    /// How many steps `expand` with these arguments takes at most, worked out without walking: so an event whose
    /// walk is long can be put off before it costs anything. Overrides applied by a series are not counted.
    static qint64 plannedSteps(const IcsCalendarReader::Event& event, Instant from, Instant to, const Calendar& local,
                               int limit = maxOccurrences);

    /// How many steps `expand` with these arguments (and no replaced starts) takes at least, counted up to about `cap`,
    /// worked out without walking: so an event whose walk surely needs more than its allowance is known to before it
    /// costs anything. Only a first rule by seconds, minutes or hours without COUNT is counted from below; for other
    /// events this is the steps of DTSTART and the RDATEs.
    static qint64 minimumSteps(const IcsCalendarReader::Event& event, Instant from, Instant to, const Calendar& local,
                               qint64 cap, int limit = maxOccurrences);

    /// Whether an RRULE text names no date at all: a BYMONTHDAY beyond every BYMONTH's length (30 February, 31
    /// April), a BYYEARDAY beyond 366, a BYWEEKNO beyond 53, only months outside 1 to 12, or text libical cannot
    /// read as a rule.
    static bool canNeverOccur(const QByteArray& rule);
    static bool canNeverOccur(const icalrecurrencetype& rule);
};

} // namespace wren

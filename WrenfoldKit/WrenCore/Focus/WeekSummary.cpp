/*
 * Totals the sessions of one week in a single pass.
 */
#include "WrenCore/Focus/WeekSummary.h"

#include "WrenCore/Focus/Stats.h"

namespace wren {

WeekSummary WeekSummary::make(const QList<FocusSession>& sessions, Instant now, const Calendar& calendar)
{
    const Stats::Interval week = Stats::week(now, calendar);
    WeekSummary summary;
    for (const FocusSession& session : sessions) {
        // The start alone decides, so a session running past the week's end counts in full for the
        // week it began in.
        if (!week.contains(session.startedAt))
            continue;
        summary.minutes += session.focusedSeconds / 60.0;
        if (session.isCompleted())
            ++summary.grown;
        else
            ++summary.died;
    }
    return summary;
}

} // namespace wren

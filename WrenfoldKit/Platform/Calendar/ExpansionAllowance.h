#pragma once

#include <QtGlobal>

namespace wren {

/// How much work the calendar reader gives events' occurrences, in steps of the expansion (RecurrenceExpander:
/// candidate starts examined), so that which events show is the same on every machine, however busy or slow.
///
/// What becomes of an event depends only on the event, its file and the range shown: each costly event may take
/// `secondSteps`, tried cheapest plan first, and is skipped only when it needs more. The read as a whole is
/// bounded too: its ordinary events (planned within `firstSteps`) take at most `firstStepsPerRead`, each file's
/// `fileSteps` whole or not at all, and the costly ones at most `slowStepsPerRead`, one whole allowance at a
/// time. Ordinary events past `keptSteps` come after every calendar's cheap ones. What does not fit waits for the
/// next read of the range, which finds the work before it done.
class ExpansionAllowance
{
public:
    struct Limits
    {
        /// Planned steps up to which an event is ordinary and worked out in the first pass, before any costly
        /// one of any calendar. In three weeks of 2026 a weekly lecture takes 23, a daily rule with COUNT since
        /// 1995 11,400, "hourly since 2020, COUNT=100000" 55,000 and "every 30 minutes, COUNT=100000" 100,000.
        qint64 firstSteps = 100'000;
        /// Steps one event may take before it is skipped. Every second of three weeks that BYxxx parts filter
        /// out inside libical takes 1.8 million.
        qint64 secondSteps = 800'000;
        /// Steps the costly events of all calendars may take in one read: about 10 s of a laptop's core, and
        /// never less than one event's allowance, so that each read works out at least one.
        qint64 slowStepsPerRead = 3'200'000;
        /// Steps the ordinary events of one file may take together in a read's first pass; those beyond it are
        /// worked out with the costly ones, each within its own allowance.
        qint64 fileSteps = 3'200'000;
        /// Steps the ordinary events of all calendars may take in one read: far more than any folder of
        /// timetables needs.
        qint64 firstStepsPerRead = 16'000'000;
        /// Planned steps up to which an ordinary event is cheap: worked out at every read, and its calendar told
        /// of it before any heavier one of any calendar. Those above it are worked out once every calendar's cheap
        /// events are told, and kept like the costly ones (OccurrenceCache), so that a restart pays nothing for
        /// them: forty rules just under the first allowance in each of six calendars took 18 million steps at every
        /// start, and the calendars after them waited for all of it.
        qint64 keptSteps = 10'000;
        bool operator==(const Limits&) const = default;
    };

    enum class Pass { first, second };

    /// The default limits.
    ExpansionAllowance();
    explicit ExpansionAllowance(Limits limits);

    const Limits& limits() const { return m_limits; }

    /// Whether an event planned at `plannedSteps` is ordinary.
    bool isOrdinary(qint64 plannedSteps) const { return plannedSteps <= m_limits.firstSteps; }
    /// Whether an ordinary event is cheap: never kept, told first.
    bool isCheap(qint64 plannedSteps) const { return plannedSteps <= m_limits.keptSteps; }

    /// Sets `steps` of the read's share for `pass` aside for one file; false (and nothing set aside) when less is
    /// left.
    bool reserve(Pass pass, qint64 steps);
    /// Gives back what a file did not use of what was set aside for it.
    void giveBack(Pass pass, qint64 steps);

private:
    Limits m_limits;
    qint64 m_firstLeft = 0;
    qint64 m_secondLeft = 0;
};

} // namespace wren

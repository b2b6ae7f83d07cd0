#pragma once

#include <QtGlobal>

namespace wren {

/// How much work the calendar reader gives events' occurrences, in steps of the expansion (RecurrenceExpander:
/// candidate starts examined), so that which events show is the same on every machine, however busy or slow.
///
/// What becomes of an event depends only on the event, its file and the range shown: each event may take
/// `secondSteps`, and the events of one file `fileSteps` together for one range, tried cheapest plan first. The
/// read as a whole is bounded too: its ordinary events (planned within `firstSteps`) take at most
/// `firstStepsPerRead`, the others at most `slowStepsPerRead`, each file's share whole or not at all; a file
/// whose share does not fit waits for the next read, which finds the work of the files before it done.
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
        /// Steps the costly events of all calendars may take in one read: about 10 s of a laptop's core.
        qint64 slowStepsPerRead = 3'200'000;
        /// Steps all events of one file may take together for one range, ordinary ones included: four whole
        /// allowances, so a few moderate rules in one file all show.
        qint64 fileSteps = 3'200'000;
        /// Steps the ordinary events of all calendars may take in one read: far more than any folder of
        /// timetables needs.
        qint64 firstStepsPerRead = 16'000'000;
        bool operator==(const Limits&) const = default;
    };

    enum class Pass { first, second };

    /// The default limits.
    ExpansionAllowance();
    explicit ExpansionAllowance(Limits limits);

    const Limits& limits() const { return m_limits; }

    /// Whether an event planned at `plannedSteps` is ordinary.
    bool isOrdinary(qint64 plannedSteps) const { return plannedSteps <= m_limits.firstSteps; }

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

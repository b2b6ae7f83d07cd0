#pragma once

#include <QtGlobal>

namespace wren {

/// How much work the calendar reader gives each event's occurrences in one read, in steps of the expansion
/// (RecurrenceExpander: candidate starts examined), so that which events show is the same on every machine,
/// however busy or slow. One allowance serves one read.
///
/// Every event whose walk is planned within the first allowance is worked out at once: that is any ordinary
/// timetable event many times over. An event planned longer, or one that outran its plan, waits until every other
/// event of the read is done, and then gets the second, larger allowance out of a share for such events that the
/// whole read has: so a read costs its ordinary events' own work and at most that share besides, however many slow
/// rules the folder holds. An event that needs more than the whole second allowance is skipped (and the skip may
/// be kept: it is the same everywhere); one that finds too little of the share left is only left out of this read.
class ExpansionAllowance
{
public:
    struct Limits
    {
        /// Steps an event may take before it waits for the second pass. In three weeks of 2026, "hourly since
        /// 2020, COUNT=100000" takes 55,000, "every 30 minutes, COUNT=100000" 100,000, a daily rule with COUNT
        /// since 1995 11,400 and a weekly lecture 23.
        qint64 firstSteps = 500'000;
        /// Steps a slow event may take in the second pass before it is skipped. Every second of three weeks that
        /// BYxxx parts filter out inside libical takes 1.8 million.
        qint64 secondSteps = 800'000;
        /// Steps all slow events of one read may take together in the second pass: one whole second allowance,
        /// so each read judges at most one slow event (about 2.5 s of a laptop's core).
        qint64 slowStepsPerRead = 800'000;
        bool operator==(const Limits&) const = default;
    };

    enum class Verdict {
        shown,   // worked out within what it was given
        skipped, // needed more than the whole second allowance
        leftOut, // ran out of what was left of the read's share: tried again at the next read
    };

    /// The default limits.
    ExpansionAllowance();
    explicit ExpansionAllowance(Limits limits);

    const Limits& limits() const { return m_limits; }

    /// Whether an event planned at `plannedSteps` is worked out in the first pass (with `limits().firstSteps`).
    bool triesFirst(qint64 plannedSteps) const { return plannedSteps <= m_limits.firstSteps; }

    /// Steps for the next event of the second pass: the second allowance, or what is left of the read's share.
    qint64 nextSecond() const;
    /// Counts what an event of the second pass took out of the read's share, and says what becomes of it:
    /// `finished` when its walk ended within the `granted` steps.
    Verdict settleSecond(qint64 granted, qint64 spent, bool finished);

private:
    Limits m_limits;
    qint64 m_slowSpent = 0;
};

} // namespace wren

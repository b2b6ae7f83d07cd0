#pragma once

#include "Platform/Calendar/IcsCalendarReader.h"
#include "Platform/Calendar/RecurrenceExpander.h"
#include "WrenCore/Calendar.h"
#include "WrenCore/Instant.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>

#include <utility>

namespace wren {

/// The events of one calendar as calendar programs mean them. Of the copies of an event saved under one UID only
/// the newest save stands: the highest SEQUENCE, then the latest DTSTAMP. Copies of that same save that differ in
/// start or title are separate events (some programs key UIDs by course); of identical ones the last read stands,
/// as it does for an override saved twice. Overrides replace the occurrence they name (in an all-day series, the
/// calendar day they name, whatever zone its midnight is written in); one for "this and following" also moves
/// every later occurrence by its own shift and lends them its title, place and length. An override older than a
/// series counts for it only while the series still has the occurrence it names (a newer save may have deleted
/// it); where separate events share a UID, an override counts for those that have its occurrence. The events must outlive the series; used by one thread.
class CalendarSeries
{
public:
    CalendarSeries(const QList<const IcsCalendarReader::Event*>& events, const Calendar& local);

    /// False for an older copy of an event or of an override.
    bool isShown(const IcsCalendarReader::Event& event) const;
    /// Whether an override of `master` moves later occurrences too: its occurrences then need not come by start in
    /// the order the series walks them.
    bool movesLaterOccurrences(const IcsCalendarReader::Event& master) const;
    /// Whether an override that `isShown` still counts: it has no series, or a series it is not older than, or one
    /// that still has its occurrence. Works the series out at that occurrence, so it takes `stop`; the overrides
    /// near [from, to) are checked together in that walk.
    bool overrideStands(const IcsCalendarReader::Event& override, Instant from, Instant to,
                        const RecurrenceExpander::StopCheck& stop) const;

    struct Occurrence
    {
        Instant start;
        Instant end;
        const IcsCalendarReader::Event* source; // the master, or the override whose title and place it takes
    };

    struct Result
    {
        QList<Occurrence> occurrences; // by start
        bool reachedLimit = false;
        bool stopped = false;
    };

    /// The occurrences of a series (an event that overrides none) inside [from, to), with its overrides applied;
    /// the overrides themselves are not among them. Limits as `RecurrenceExpander::expand`.
    Result expand(const IcsCalendarReader::Event& master, Instant from, Instant to,
                  const RecurrenceExpander::StopCheck& stop, int limit) const;
    /// The most steps `expand` takes (RecurrenceExpander::plannedSteps), without walking: the series itself and
    /// the checks of the overrides near the range.
    qint64 plannedSteps(const IcsCalendarReader::Event& master, Instant from, Instant to, int limit) const;
    /// Whether any override names `master`'s UID.
    bool hasOverrides(const IcsCalendarReader::Event& master) const
    {
        return !m_overridesOf.value(master.uid).isEmpty();
    }
    /// The fewest steps `expand` takes (RecurrenceExpander::minimumSteps, counted up to about `cap`), without
    /// walking; only the series' first step for one with overrides.
    qint64 minimumSteps(const IcsCalendarReader::Event& master, Instant from, Instant to, qint64 cap,
                        int limit) const;
    /// The most steps showing an override inside [from, to) takes: its one start, and the checks `overrideStands`
    /// makes when it reaches the range at all.
    qint64 plannedOverrideSteps(const IcsCalendarReader::Event& override, Instant from, Instant to) const;
    /// Whether an event's own DTSTART occurrence may lie in [from, to): one that cannot needs no check.
    static bool reaches(const IcsCalendarReader::Event& event, Instant from, Instant to);

private:
    /// Occurrences a check of one override looks for around the start it replaces.
    static constexpr int checkLimit = 16;

    /// Whether `override` can change `master`'s occurrences in a walk over [from, to).
    bool matters(const IcsCalendarReader::Event& master, const IcsCalendarReader::Event& override, Instant from,
                 Instant to) const;
    /// Whether `appliesTo` still has to walk the series for `override`.
    bool needsCheck(const IcsCalendarReader::Event& master, const IcsCalendarReader::Event& override) const;
    /// The most steps `appliesTo` still takes for `override` on its own.
    qint64 plannedCheck(const IcsCalendarReader::Event& master, const IcsCalendarReader::Event& override) const;
    /// The overrides of one occurrence near [from, to) that `appliesTo` would still walk for.
    QList<const IcsCalendarReader::Event*> uncheckedNear(const IcsCalendarReader::Event& master, Instant from,
                                                         Instant to) const;
    /// The first and last start `overrides` replace.
    std::pair<Instant, Instant> replacedSpan(const IcsCalendarReader::Event& master,
                                             const QList<const IcsCalendarReader::Event*>& overrides) const;
    /// Answers `appliesTo` for all of `uncheckedNear` in one walk of the series.
    void checkNear(const IcsCalendarReader::Event& master, Instant from, Instant to,
                   const RecurrenceExpander::StopCheck& stop) const;
    /// The most steps the checks of a walk over [from, to) take: `checkNear`'s, and one per override of later
    /// occurrences.
    qint64 plannedChecks(const IcsCalendarReader::Event& master, Instant from, Instant to) const;
    /// Whether `override` counts for `master` (see the class); a check cut short by `stop` counts.
    bool appliesTo(const IcsCalendarReader::Event& master, const IcsCalendarReader::Event& override,
                   const RecurrenceExpander::StopCheck& stop) const;
    /// Where an override's RECURRENCE-ID puts the occurrence it replaces in `master`'s series.
    Instant replacedStart(const IcsCalendarReader::Event& master, const IcsCalendarReader::Event& override) const;
    /// How much wider than the range the series is walked so that occurrences `override` moves into it are found.
    double marginFor(const IcsCalendarReader::Event& master, const IcsCalendarReader::Event& override) const;
    /// Where an occurrence at `start` moves when `override` (for this and following) applies to it.
    Instant shifted(const IcsCalendarReader::Event& master, const IcsCalendarReader::Event& override,
                    Instant start) const;

    const Calendar& m_local;
    QHash<QString, QList<const IcsCalendarReader::Event*>> m_masters; // the standing copies of each UID
    QHash<QPair<QString, Instant>, const IcsCalendarReader::Event*> m_overrides;
    QHash<QString, QList<const IcsCalendarReader::Event*>> m_overridesOf;
    /// appliesTo, by master and override, once answered in full.
    mutable QHash<QPair<const IcsCalendarReader::Event*, const IcsCalendarReader::Event*>, bool> m_applies;
};

} // namespace wren

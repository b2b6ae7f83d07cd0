#pragma once

#include "Platform/Calendar/IcsCalendarReader.h"
#include "Platform/Calendar/RecurrenceExpander.h"
#include "WrenCore/Calendar.h"
#include "WrenCore/Instant.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>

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
    /// Whether an override that `isShown` still counts: it has no series, or a series it is not older than, or one
    /// that still has its occurrence. Works the series out at that occurrence, so it takes `stop`.
    bool overrideStands(const IcsCalendarReader::Event& override, const RecurrenceExpander::StopCheck& stop) const;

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
    /// The most steps `expand` takes for the series itself (RecurrenceExpander::plannedSteps), without walking.
    qint64 plannedSteps(const IcsCalendarReader::Event& master, Instant from, Instant to, int limit) const;

private:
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

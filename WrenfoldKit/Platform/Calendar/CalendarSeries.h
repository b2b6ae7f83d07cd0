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

/// The events of one calendar as calendar programs mean them. Of the copies of an event saved under one UID
/// (and of an override saved twice) only the newest stands: the highest SEQUENCE, then the latest DTSTAMP, then
/// the last read. Overrides replace the occurrence they name (in an all-day series, the calendar day they name,
/// whatever zone its midnight is written in); one for "this and following" also moves every later occurrence by
/// its own shift and lends them its title, place and length. The events must outlive the series.
class CalendarSeries
{
public:
    CalendarSeries(const QList<const IcsCalendarReader::Event*>& events, const Calendar& local);

    /// False for an older copy of an event or of an override.
    bool isShown(const IcsCalendarReader::Event& event) const;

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

private:
    /// Where an override's RECURRENCE-ID puts the occurrence it replaces in `master`'s series.
    Instant replacedStart(const IcsCalendarReader::Event& master, const IcsCalendarReader::Event& override) const;
    /// Where an occurrence at `start` moves when `override` (for this and following) applies to it.
    Instant shifted(const IcsCalendarReader::Event& master, const IcsCalendarReader::Event& override,
                    Instant start) const;

    const Calendar& m_local;
    QHash<QString, const IcsCalendarReader::Event*> m_masters;
    QHash<QPair<QString, Instant>, const IcsCalendarReader::Event*> m_overrides;
    QHash<QString, QList<const IcsCalendarReader::Event*>> m_overridesOf;
};

} // namespace wren

#pragma once

#include "Platform/Calendar/ExpansionClock.h"
#include "Platform/Calendar/IcsFileCache.h"
#include "WrenCore/Calendar.h"
#include "WrenCore/CalendarInfo.h"
#include "WrenCore/Instant.h"
#include "WrenCore/ScheduleEvent.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <atomic>
#include <memory>

namespace wren {

/// The work of the file calendar service, done on its worker thread: the calendars of a folder, their events in
/// a range, the paths to watch. Holds everything that work touches (the zone, the parsed files, the events to
/// skip), so that a reader still busy when the app quits can be left to finish on its own. Used by one thread at
/// a time; `cancel()`, `setExpansionBudget()` and `takeNewlySkipped()` from any thread.
///
/// An event whose occurrences take longer than its allowance (the expansion budget) to work out is skipped (logged,
/// and counted in its calendar's `CalendarInfo::skippedEvents`); the calendar's other events are read as ever. The
/// skip holds for that version of the file, in memory and, when a skips file is set, across starts. Only an event
/// slow on its own is skipped so: one given its whole allowance, during which the reading thread itself ran for
/// most of it (not a busy machine).
///
/// One file's events also share the budget: while they have used less, each event gets its whole allowance; after
/// that the rest share `overtimeMs` in slices of `overtimeSliceMs`. However many slow events a file holds, a read
/// of it costs about the budget and the overtime (at most one allowance more: an event started just before the
/// budget was used keeps its own). An event that runs out of a slice, or finds the overtime used
/// up, is only left out of this read (logged and counted, never kept): it is tried again at the next read, and an
/// ordinary timetable's events, which take milliseconds, still show after a slow one.
class CalendarFolderReader
{
public:
    /// How long one event's occurrences may take to work out before that event is skipped.
    static constexpr int defaultExpansionBudgetMs = 2000;
    /// What each event of a file gets once the file's events together took the expansion budget: far more than
    /// an ordinary timetable's events need. Never more than the budget.
    static constexpr int overtimeSliceMs = 50;
    /// What all of a file's events after that get together. Never more than the budget.
    static constexpr int overtimeMs = 250;
    /// The share of an event's allowance the reading thread must have run for it to be skipped for good.
    static constexpr double slowOnItsOwnShare = 0.75;

    /// `local` is the zone of floating times and all-day dates; it is copied, so the reader shares no Qt zone
    /// data with the caller's thread.
    explicit CalendarFolderReader(const Calendar& local);

    /// Sorted as `FileCalendarService::sortCalendars`; each with the events skipped so far in its files.
    QList<CalendarInfo> calendars(const QString& folder);
    QList<ScheduleEvent> events(const QString& folder, Instant from, Instant to, const QSet<QString>& calendarIDs);
    /// Looks at the folder again, forgets files no longer in it, and returns the paths to watch.
    QStringList rescan(const QString& folder);

    /// Ends the work in progress at its next step and makes later work return at once with nothing.
    void cancel() { m_cancelled.store(true); }
    bool isCancelled() const { return m_cancelled.load(); }
    void setExpansionBudget(int milliseconds) { m_budgetMs.store(std::max(milliseconds, 0)); }
    /// Where the skips are kept across starts (IcsFileCache::setSkipsFile). Before the first read.
    void setSkipsFile(const QString& path) { m_cache.setSkipsFile(path); }
    /// What the work is timed by; the machine's clocks unless set. Set on the reading thread, between reads.
    void setClock(std::shared_ptr<ExpansionClock> clock) { m_clock = std::move(clock); }
    /// Whether a calendar's count of skipped events changed since the last call: the calendar list then says so.
    bool takeNewlySkipped() { return m_newlySkipped.exchange(false); }

private:
    Calendar m_local;
    IcsFileCache m_cache;
    std::shared_ptr<ExpansionClock> m_clock = ExpansionClock::system();
    std::atomic<bool> m_cancelled{false};
    std::atomic<int> m_budgetMs{defaultExpansionBudgetMs};
    std::atomic<bool> m_newlySkipped{false};
};

} // namespace wren

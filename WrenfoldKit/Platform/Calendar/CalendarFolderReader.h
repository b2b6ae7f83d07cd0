#pragma once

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
/// An event whose occurrences take longer than the expansion budget to work out is skipped (logged, and counted
/// in its calendar's `CalendarInfo::skippedEvents`); the calendar's other events are read as ever. One file's
/// events share that budget too: once it is spent, each further event gets `spentBudgetEventMs`, so a file of
/// many slow events costs about one budget, not one per event. The skip holds for that version of the file, in
/// memory and, when a skips file is set, across starts.
class CalendarFolderReader
{
public:
    /// How long one event's occurrences may take to work out before that event is skipped.
    static constexpr int defaultExpansionBudgetMs = 2000;
    /// What each event of a file gets once the file's events together took the expansion budget: far more than
    /// an ordinary timetable's events need.
    static constexpr int spentBudgetEventMs = 50;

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
    /// Whether an event was skipped for the first time since the last call: the calendar list then says more.
    bool takeNewlySkipped() { return m_newlySkipped.exchange(false); }

private:
    Calendar m_local;
    IcsFileCache m_cache;
    std::atomic<bool> m_cancelled{false};
    std::atomic<int> m_budgetMs{defaultExpansionBudgetMs};
    std::atomic<bool> m_newlySkipped{false};
};

} // namespace wren

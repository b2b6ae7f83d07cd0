#pragma once

#include "Platform/Calendar/ExpansionAllowance.h"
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
#include <functional>
#include <memory>

namespace wren {

/// The work of the file calendar service, done on its worker thread: the calendars of a folder, their events in
/// a range, the paths to watch. Holds everything that work touches (the zone, the parsed files, the events to
/// skip), so that a reader still busy when the app quits can be left to finish on its own. Used by one thread at
/// a time; `cancel()` and `takeNewlySkipped()` from any thread.
///
/// How much work each event's occurrences get is counted in steps (ExpansionAllowance), never in time, so the
/// same files show the same events on every machine. A read works out every ordinary event first, calendar by
/// calendar, and tells each calendar's events as it finishes them; events too long for the first allowance wait
/// until all calendars are done, and then share the read's allowance for slow events. An event that needs more
/// than the whole second allowance is skipped (logged, and counted in its calendar's `CalendarInfo::skippedEvents`)
/// for that version of the file, in memory and, when a skips file is set, across starts. One that found the share
/// used up is left out of that read (logged and counted the same way) and tried again at the next; as earlier
/// slow events are skipped at once, the share reaches further, and the count stays the same.
class CalendarFolderReader
{
public:
    /// Told of one calendar's events as soon as they are worked out, before the slow events of the read.
    using CalendarRead = std::function<void(const QString& calendarID, const QList<ScheduleEvent>& events)>;

    /// `local` is the zone of floating times and all-day dates; it is copied, so the reader shares no Qt zone
    /// data with the caller's thread.
    explicit CalendarFolderReader(const Calendar& local);

    /// Sorted as `FileCalendarService::sortCalendars`; each with the events skipped so far in its files.
    QList<CalendarInfo> calendars(const QString& folder);
    QList<ScheduleEvent> events(const QString& folder, Instant from, Instant to, const QSet<QString>& calendarIDs,
                                const CalendarRead& calendarRead = {});
    /// Looks at the folder again, forgets files no longer in it, and returns the paths to watch.
    QStringList rescan(const QString& folder);

    /// Ends the work in progress at its next step and makes later work return at once with nothing.
    void cancel() { m_cancelled.store(true); }
    bool isCancelled() const { return m_cancelled.load(); }
    /// The steps each read gives events. Set on the reading thread, between reads.
    void setAllowance(const ExpansionAllowance::Limits& limits) { m_limits = limits; }
    /// Where the skips are kept across starts (IcsFileCache::setSkipsFile). Before the first read.
    void setSkipsFile(const QString& path) { m_cache.setSkipsFile(path); }
    /// What the log lines time slow events by; the machine's clock unless set. Decides nothing. Set on the
    /// reading thread, between reads.
    void setClock(std::shared_ptr<ExpansionClock> clock) { m_clock = std::move(clock); }
    /// Whether a calendar's count of skipped events changed since the last call: the calendar list then says so.
    bool takeNewlySkipped() { return m_newlySkipped.exchange(false); }

private:
    class Read;

    Calendar m_local;
    IcsFileCache m_cache;
    ExpansionAllowance::Limits m_limits;
    std::shared_ptr<ExpansionClock> m_clock = ExpansionClock::system();
    std::atomic<bool> m_cancelled{false};
    std::atomic<bool> m_newlySkipped{false};
};

} // namespace wren

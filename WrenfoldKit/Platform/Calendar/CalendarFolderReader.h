#pragma once

#include "Platform/Calendar/ExpansionAllowance.h"
#include "Platform/Calendar/ExpansionClock.h"
#include "Platform/Calendar/IcsFileCache.h"
#include "Platform/Calendar/OccurrenceCache.h"
#include "WrenCore/Calendar.h"
#include "WrenCore/CalendarInfo.h"
#include "WrenCore/Instant.h"
#include "WrenCore/ScheduleEvent.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <list>
#include <memory>

namespace wren {

/// The work of the file calendar service, done on its worker thread: the calendars of a folder, their events in
/// a range, the paths to watch. Holds everything that work touches (the zone, the parsed files, the events to
/// skip), so that a reader still busy when the app quits can be left to finish on its own. Used by one thread at
/// a time; `cancel()` and `takeNewlySkipped()` from any thread.
///
/// How much work each event's occurrences get is counted in steps (ExpansionAllowance), never in time, so the
/// same files show the same events on every machine. A read works out the cheap events of every calendar first,
/// calendar by calendar, and tells each calendar's events as it finishes them; then the heavier ordinary events,
/// calendar by calendar, telling each again; costly events wait until all calendars are done. What becomes of an
/// event depends only on it, its file's version, the zones and the range: each costly event has its own allowance,
/// tried cheapest plan first. An event that needs more than its allowance is skipped (logged, and counted in its
/// calendar's `CalendarInfo::skippedEvents` for the range shown) for that version of the file and that range (and
/// wider ones), in memory and, when a skips file is set, across starts; no other event is ever skipped. A read is
/// bounded in steps (ExpansionAllowance): the costly events it has no room left for wait for the next read of that
/// range (logged, and `takeWorkLeft()` says so), which carries on where it ended, as what a read works out for a
/// calendar and range is kept for the next read of that range. The occurrences of every event past the cheap ones
/// are kept across reads and starts (OccurrenceCache) for the calendar's version and zones, and serve every range
/// inside the one worked out; where it fits the event's allowance that is two weeks past the range read, so the
/// next week or a day's move costs nothing, and where only the range fits, a range moved later walks only its new
/// days on from what was kept. An event repeating by seconds, minutes or hours that surely needs more than its
/// allowance over the range, counted without walking (RecurrenceExpander::minimumSteps), is skipped unwalked.
class CalendarFolderReader
{
public:
    /// Told of one calendar's events as soon as they are worked out, before the slow events of the read.
    using CalendarRead = std::function<void(const QString& calendarID, const QList<ScheduleEvent>& events)>;

    /// `local` is the zone of floating times and all-day dates; it is copied, so the reader shares no Qt zone
    /// data with the caller's thread.
    explicit CalendarFolderReader(const Calendar& local);
    ~CalendarFolderReader();
    CalendarFolderReader(const CalendarFolderReader&) = delete;
    CalendarFolderReader& operator=(const CalendarFolderReader&) = delete;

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
    /// Where the skips are kept across starts (IcsFileCache::setSkipsFile), and beside them, in
    /// `occurrencesFileName`, the occurrences of costly events worked out (OccurrenceCache). Before the first read.
    void setSkipsFile(const QString& path);
    static const QString occurrencesFileName;
    /// The bytes the occurrences kept may take (OccurrenceCache::defaultMaxBytes unless set). Before `setSkipsFile`.
    void setOccurrencesBytes(qsizetype bytes) { m_occurrences.setMaxBytes(bytes); }
    /// What the log lines time slow events by; the machine's clock unless set. Decides nothing. Set on the
    /// reading thread, between reads.
    void setClock(std::shared_ptr<ExpansionClock> clock) { m_clock = std::move(clock); }
    /// Whether a calendar's count of skipped events changed since the last call: the calendar list then says so.
    bool takeNewlySkipped() { return m_newlySkipped.exchange(false); }
    /// Whether the last read of events left costly events of its range for a later pass: a read of the same range
    /// carries on where it ended, without paying again for what it worked out.
    bool takeWorkLeft() { return m_workLeft.exchange(false); }
    /// The steps the read of events under way, or else the last one, has taken so far, all passes and checks
    /// together. From any thread.
    qint64 lastReadSteps() const { return m_lastReadSteps.load(); }

private:
    class Read;
    /// ZoneFingerprint::of, worked out once per zone.
    QByteArray zoneFingerprint(const QByteArray& zone);
    struct Part;
    struct Outcome;

    /// Outcomes kept for later reads: a few ranges of each of a few dozen calendars.
    static constexpr std::size_t maxOutcomes = 64;
    /// How far past the range an event whose occurrences are kept is worked out, where its plan for that fits its
    /// allowance: the next two weeks, and every day's move inside them, then cost nothing.
    static constexpr double lookAhead = 14 * 86400.0;

    Calendar m_local;
    IcsFileCache m_cache;
    OccurrenceCache m_occurrences;
    ExpansionAllowance::Limits m_limits;
    std::shared_ptr<ExpansionClock> m_clock = ExpansionClock::system();
    std::atomic<bool> m_cancelled{false};
    std::atomic<bool> m_newlySkipped{false};
    std::atomic<bool> m_workLeft{false};
    std::atomic<qint64> m_lastReadSteps{0};
    std::list<Outcome> m_outcomes; // newest first
    QHash<QByteArray, QByteArray> m_zoneFingerprints;
};

} // namespace wren

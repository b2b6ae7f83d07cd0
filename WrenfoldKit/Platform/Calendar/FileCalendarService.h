#pragma once

#include "Platform/Calendar/CalendarFolderPrompt.h"
#include "Platform/Calendar/CalendarService.h"
#include "Platform/Calendar/ExpansionAllowance.h"
#include "WrenCore/Calendar.h"
#include "WrenCore/UserDefaults.h"

#include <QFileSystemWatcher>
#include <QThreadPool>
#include <QTimer>

#include <memory>

namespace wren {

class CalendarFolderReader;
class ExpansionClock;

/// Calendars read from iCalendar files in the calendars folder the student confirmed (stored under
/// "calendars.folder"). Operations run one at a time on the service's own thread; the prompt is asked on the
/// thread the service lives on. Calendar files are never written. An event whose occurrences need more work than
/// its allowance is skipped (CalendarFolderReader says when, counted in steps), and `changed()` then tells that its
/// calendar's `skippedEvents` changed; the file's other events are read as ever. A read is bounded in steps: when
/// it leaves costly events for later, `changed()` asks for the next pass, which shows them as they are worked out. Destroying the service
/// cancels the work in progress and waits for it at most `maximumQuitWaitMs`; a reader still inside libical then
/// is left to finish on its own.
class FileCalendarService final : public CalendarService
{
    Q_OBJECT

public:
    /// The user-defaults key holding the confirmed folder as an absolute path.
    static const QString folderKey;

    /// `defaultFolder` is offered (and created) when the student is asked; `prompt` may be null (never asks).
    /// `local` is the zone of floating times and all-day dates.
    FileCalendarService(UserDefaults& defaults, QString defaultFolder, CalendarFolderPrompt* prompt,
                        const Calendar& local, QObject* parent = nullptr);
    ~FileCalendarService() override;

    /// How long destruction waits for the worker before leaving it behind.
    static constexpr int maximumQuitWaitMs = 1000;

    /// How long file changes are gathered into one `changed()`; 500 ms unless set.
    void setChangeDelay(int milliseconds);
    /// How many steps events get to work out their occurrences (ExpansionAllowance); its defaults unless set.
    void setExpansionAllowance(const ExpansionAllowance::Limits& limits);
    /// Keeps which events were too slow in `path`, so that the next start skips them at once; an empty path
    /// keeps them in memory only (as unless set).
    void setSkipsFile(const QString& path);
    /// What the log lines time slow events by (CalendarFolderReader::setClock); the machine's clock unless set.
    void setExpansionClock(std::shared_ptr<ExpansionClock> clock);

    CalendarAccess access() const override;
    QFuture<CalendarAccess> requestAccess() override;
    QFuture<QList<CalendarInfo>> calendars() override;
    QFuture<QList<ScheduleEvent>> events(Instant from, Instant to, const QSet<QString>& calendarIDs) override;
    /// Tells each calendar's events once its ordinary events are worked out, before the read's slow events.
    QFuture<QList<ScheduleEvent>> readEvents(Instant from, Instant to, const QSet<QString>& calendarIDs,
                                             QObject* context, CalendarEventsRead calendarRead) override;
    QFuture<void> refresh() override;
    /// Opens the prompt at the stored folder while it can be read, else at the default folder; a chosen folder
    /// replaces the stored one, a cancel keeps it.
    QFuture<CalendarAccess> chooseFolder() override;

    /// No folder, or one that no longer exists: notAsked; a readable folder: granted; anything else: denied.
    static CalendarAccess accessOf(const std::optional<QString>& folder);
    /// Stable, by source title, then title, comparing code points after NFC.
    static void sortCalendars(QList<CalendarInfo>& calendars);
    /// "lecture-42@1772528400.0": the start in seconds as the shortest text that reads back the same.
    static QString eventId(const QString& uid, Instant start);

private:
    template<class Work>
    auto run(Work work) -> QFuture<decltype(work())>;

    /// The folder when access is granted, else empty; read on the calling thread, handed to the worker.
    QString grantedFolder() const;
    QFuture<void> rearm();
    void applyWatchPaths(const QStringList& paths);

    UserDefaults& m_defaults;
    QString m_defaultFolder;
    CalendarFolderPrompt* m_prompt;
    /// Everything the worker touches; shared with the queued work, so it lives as long as a worker left behind.
    std::shared_ptr<CalendarFolderReader> m_reader;
    bool m_asking = false;
    QFileSystemWatcher m_watcher;
    QTimer m_changeTimer;
    /// One thread; deleted when the worker stopped in time, else left behind with it.
    QThreadPool* m_pool;
};

} // namespace wren

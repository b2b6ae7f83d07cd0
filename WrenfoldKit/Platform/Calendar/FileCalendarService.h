#pragma once

#include "Platform/Calendar/CalendarFolderPrompt.h"
#include "Platform/Calendar/CalendarService.h"
#include "WrenCore/Calendar.h"
#include "WrenCore/UserDefaults.h"

#include <QFileSystemWatcher>
#include <QThreadPool>
#include <QTimer>

#include <memory>

namespace wren {

class IcsFileCache;

/// Calendars read from iCalendar files in the calendars folder the student confirmed (stored under
/// "calendars.folder"). Operations run one at a time on the service's own thread; the prompt is asked on the
/// thread the service lives on. Calendar files are never written.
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

    /// How long file changes are gathered into one `changed()`; 500 ms unless set.
    void setChangeDelay(int milliseconds);

    CalendarAccess access() const override;
    QFuture<CalendarAccess> requestAccess() override;
    QFuture<QList<CalendarInfo>> calendars() override;
    QFuture<QList<ScheduleEvent>> events(Instant from, Instant to, const QSet<QString>& calendarIDs) override;
    QFuture<void> refresh() override;

    /// No folder, or one that no longer exists: notAsked; a readable folder: granted; anything else: denied.
    static CalendarAccess accessOf(const std::optional<QString>& folder);
    /// Stable, by source title, then title, comparing code points after NFC.
    static void sortCalendars(QList<CalendarInfo>& calendars);
    /// "lecture-42@1772528400.0": the start in seconds as the shortest text that reads back the same.
    static QString eventId(const QString& uid, Instant start);

private:
    template<class Work>
    auto run(Work work) -> QFuture<decltype(work())>;

    std::optional<QString> grantedFolder() const;
    QList<CalendarInfo> readCalendars();
    QList<ScheduleEvent> readEvents(Instant from, Instant to, const QSet<QString>& calendarIDs);
    QStringList rescan();
    QFuture<void> rearm();
    void applyWatchPaths(const QStringList& paths);

    UserDefaults& m_defaults;
    QString m_defaultFolder;
    CalendarFolderPrompt* m_prompt;
    Calendar m_local; // used on the worker thread only
    std::unique_ptr<IcsFileCache> m_cache; // worker thread only
    bool m_asking = false;
    QFileSystemWatcher m_watcher;
    QTimer m_changeTimer;
    QThreadPool m_pool; // last: destroyed first, so no work outlives the members it uses
};

} // namespace wren

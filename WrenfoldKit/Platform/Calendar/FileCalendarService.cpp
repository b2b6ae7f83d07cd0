#include "Platform/Calendar/FileCalendarService.h"

#include "Platform/Calendar/CalendarColor.h"
#include "Platform/Calendar/CalendarFolderScanner.h"
#include "Platform/Calendar/IcsFileCache.h"
#include "Platform/Calendar/RecurrenceExpander.h"
#include "WrenCore/TextRules.h"

#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QPromise>

#include <algorithm>
#include <charconv>
#include <type_traits>

namespace wren {

namespace {

Q_LOGGING_CATEGORY(calendarLog, "app.wrenfold.calendar", QtWarningMsg)

constexpr int defaultChangeDelay = 500;

/// What the calendar list shows of an entry; nothing for a calendar file that cannot be parsed.
std::optional<CalendarInfo> infoOf(const CalendarFolderScanner::Entry& entry, IcsFileCache& cache)
{
    CalendarInfo info{entry.id, entry.fallbackTitle, entry.sourceTitle, EventColor::gray};
    if (entry.isFolder) {
        info.title = entry.displayName.value_or(entry.fallbackTitle);
        info.color = CalendarColor::parse(entry.color);
        return info;
    }
    const std::shared_ptr<const IcsCalendarReader::File> file = cache.file(entry.path);
    if (!file)
        return std::nullopt;
    info.title = file->name.value_or(entry.fallbackTitle);
    info.color = CalendarColor::parse(file->color);
    return info;
}

} // namespace

const QString FileCalendarService::folderKey = QStringLiteral("calendars.folder");

FileCalendarService::FileCalendarService(UserDefaults& defaults, QString defaultFolder, CalendarFolderPrompt* prompt,
                                         const Calendar& local, QObject* parent)
    : CalendarService(parent),
      m_defaults(defaults),
      m_defaultFolder(std::move(defaultFolder)),
      m_prompt(prompt),
      // A zone of its own, so the worker shares no Qt zone data with the caller's thread.
      m_local(QTimeZone(local.timeZone().id()), QLocale(local.locale().name()), local.firstWeekday()),
      m_cache(std::make_unique<IcsFileCache>(m_local))
{
    m_pool.setMaxThreadCount(1);
    m_pool.setObjectName(QStringLiteral("Calendars"));
    m_changeTimer.setSingleShot(true);
    m_changeTimer.setInterval(defaultChangeDelay);
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, &m_changeTimer, qOverload<>(&QTimer::start));
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, &m_changeTimer, qOverload<>(&QTimer::start));
    // Sync tools replace files by renaming a new one over them, which the watcher forgets: re-arm first, then tell.
    connect(&m_changeTimer, &QTimer::timeout, this, [this] { rearm().then(this, [this] { Q_EMIT changed(); }); });
    if (access() == CalendarAccess::granted)
        rearm();
}

FileCalendarService::~FileCalendarService()
{
    m_pool.waitForDone();
}

void FileCalendarService::setChangeDelay(int milliseconds)
{
    m_changeTimer.setInterval(std::max(milliseconds, 0));
}

template<class Work>
auto FileCalendarService::run(Work work) -> QFuture<decltype(work())>
{
    using Result = decltype(work());
    auto promise = std::make_shared<QPromise<Result>>();
    QFuture<Result> future = promise->future();
    promise->start();
    m_pool.start([promise, work] {
        // No operation fails: outside files are the only input, and a fault in reading them must not reach callers.
        try {
            if constexpr (std::is_void_v<Result>)
                work();
            else
                promise->addResult(work());
        } catch (const std::exception& error) {
            qCWarning(calendarLog) << "Reading calendars failed:" << error.what();
            if constexpr (!std::is_void_v<Result>)
                promise->addResult(Result{});
        }
        promise->finish();
    });
    return future;
}

CalendarAccess FileCalendarService::accessOf(const std::optional<QString>& folder)
{
    if (!folder || folder->isEmpty())
        return CalendarAccess::notAsked;
    const QFileInfo info(*folder);
    if (!info.exists())
        return CalendarAccess::notAsked;
    if (info.isDir() && info.isReadable() && info.isExecutable())
        return CalendarAccess::granted;
    return CalendarAccess::denied;
}

CalendarAccess FileCalendarService::access() const
{
    return accessOf(m_defaults.string(folderKey));
}

std::optional<QString> FileCalendarService::grantedFolder() const
{
    const std::optional<QString> folder = m_defaults.string(folderKey);
    if (accessOf(folder) != CalendarAccess::granted)
        return std::nullopt;
    return folder;
}

QFuture<CalendarAccess> FileCalendarService::requestAccess()
{
    return run([this] {
               const CalendarAccess before = access();
               if (before == CalendarAccess::notAsked)
                   QDir().mkpath(m_defaultFolder);
               return before;
           })
        .then(this, [this](CalendarAccess before) {
            // Asked once: a second request while the prompt is open, or after an answer, only reads the state.
            if (before != CalendarAccess::notAsked || !m_prompt || m_asking || access() != CalendarAccess::notAsked)
                return access();
            m_asking = true;
            const std::optional<QString> chosen = m_prompt->chooseFolder(m_defaultFolder);
            m_asking = false;
            if (chosen && !chosen->isEmpty())
                m_defaults.set(folderKey, QDir::cleanPath(QFileInfo(*chosen).absoluteFilePath()));
            const CalendarAccess after = access();
            if (after == CalendarAccess::granted)
                rearm();
            return after;
        });
}

QFuture<QList<CalendarInfo>> FileCalendarService::calendars()
{
    return run([this] { return readCalendars(); });
}

QFuture<QList<ScheduleEvent>> FileCalendarService::events(Instant from, Instant to, const QSet<QString>& calendarIDs)
{
    return run([this, from, to, calendarIDs] { return readEvents(from, to, calendarIDs); });
}

QFuture<void> FileCalendarService::refresh()
{
    return rearm();
}

QFuture<void> FileCalendarService::rearm()
{
    return run([this] { return rescan(); }).then(this, [this](const QStringList& paths) { applyWatchPaths(paths); });
}

QStringList FileCalendarService::rescan()
{
    const std::optional<QString> folder = grantedFolder();
    if (!folder) {
        m_cache->retainOnly({});
        return {};
    }
    const CalendarFolderScanner::Scan scan = CalendarFolderScanner::scan(*folder);
    QSet<QString> files;
    for (const CalendarFolderScanner::Entry& entry : scan.entries) {
        for (const QString& file : entry.files)
            files.insert(file);
    }
    m_cache->retainOnly(files);
    return scan.watchPaths;
}

void FileCalendarService::applyWatchPaths(const QStringList& paths)
{
    const QStringList watchedFiles = m_watcher.files();
    const QStringList watchedFolders = m_watcher.directories();
    if (!watchedFiles.isEmpty())
        m_watcher.removePaths(watchedFiles);
    if (!watchedFolders.isEmpty())
        m_watcher.removePaths(watchedFolders);
    if (!paths.isEmpty())
        m_watcher.addPaths(paths);
}

QList<CalendarInfo> FileCalendarService::readCalendars()
{
    const std::optional<QString> folder = grantedFolder();
    if (!folder)
        return {};
    QList<CalendarInfo> result;
    for (const CalendarFolderScanner::Entry& entry : CalendarFolderScanner::scan(*folder).entries) {
        if (std::optional<CalendarInfo> info = infoOf(entry, *m_cache))
            result.append(std::move(*info));
    }
    sortCalendars(result);
    return result;
}

QList<ScheduleEvent> FileCalendarService::readEvents(Instant from, Instant to, const QSet<QString>& calendarIDs)
{
    if (calendarIDs.isEmpty())
        return {};
    const std::optional<QString> folder = grantedFolder();
    if (!folder)
        return {};

    QList<ScheduleEvent> result;
    for (const CalendarFolderScanner::Entry& entry : CalendarFolderScanner::scan(*folder).entries) {
        if (!calendarIDs.contains(entry.id))
            continue;
        const std::optional<CalendarInfo> info = infoOf(entry, *m_cache);
        if (!info)
            continue;
        QList<std::shared_ptr<const IcsCalendarReader::File>> files;
        for (const QString& path : entry.files) {
            if (std::shared_ptr<const IcsCalendarReader::File> file = m_cache->file(path))
                files.append(std::move(file));
        }

        // An override replaces its occurrence wherever in the calendar the series is kept.
        QHash<QString, QSet<Instant>> replaced;
        for (const auto& file : files) {
            for (const IcsCalendarReader::Event& event : file->events) {
                if (event.recurrenceId && !event.uid.isEmpty())
                    replaced[event.uid].insert(*event.recurrenceId);
            }
        }

        auto append = [&](const IcsCalendarReader::Event& event, const RecurrenceExpander::Occurrence& occurrence) {
            const QString uid = event.uid.isEmpty() ? TextRules::uuidText(QUuid::createUuid()) : event.uid;
            result.append(ScheduleEvent{eventId(uid, occurrence.start), event.title, occurrence.start, occurrence.end,
                                        event.location, event.isAllDay, entry.id, info->color});
        };
        for (const auto& file : files) {
            for (const IcsCalendarReader::Event& event : file->events) {
                if (event.isCancelled)
                    continue;
                const bool isOverride = event.recurrenceId && !event.uid.isEmpty();
                RecurrenceExpander::Result expansion;
                if (isOverride) {
                    // An override stands for one occurrence at its own time, whatever rules it repeats.
                    IcsCalendarReader::Event single = event;
                    single.rules.clear();
                    single.extraStarts.clear();
                    expansion = RecurrenceExpander::expand(single, from, to, m_local);
                } else {
                    expansion = RecurrenceExpander::expand(event, from, to, m_local, replaced.value(event.uid));
                }
                if (expansion.reachedLimit)
                    qCWarning(calendarLog) << "Stopped repeating" << event.uid << "at"
                                           << RecurrenceExpander::maxOccurrences << "occurrences";
                for (const RecurrenceExpander::Occurrence& occurrence : expansion.occurrences)
                    append(event, occurrence);
            }
        }
    }
    return result;
}

void FileCalendarService::sortCalendars(QList<CalendarInfo>& calendars)
{
    std::stable_sort(calendars.begin(), calendars.end(), [](const CalendarInfo& a, const CalendarInfo& b) {
        const int bySource = TextRules::compareCodePoints(a.sourceTitle, b.sourceTitle);
        if (bySource != 0)
            return bySource < 0;
        return TextRules::compareCodePoints(a.title, b.title) < 0;
    });
}

QString FileCalendarService::eventId(const QString& uid, Instant start)
{
    char buffer[64];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, start.unixSeconds(),
                                            std::chars_format::fixed);
    QString seconds = error == std::errc() ? QString::fromLatin1(buffer, end - buffer) : QStringLiteral("0");
    if (!seconds.contains(QLatin1Char('.')))
        seconds += QStringLiteral(".0");
    return uid + QLatin1Char('@') + seconds;
}

} // namespace wren

#include "Platform/Calendar/FileCalendarService.h"

#include "Platform/Calendar/CalendarFolderReader.h"
#include "Platform/Calendar/CalendarLog.h"
#include "Platform/WhenFinished.h"
#include "WrenCore/TextRules.h"

#include <QDir>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QPromise>
#include <QScopeGuard>

#include <algorithm>
#include <charconv>
#include <type_traits>

namespace wren {

namespace {

constexpr int defaultChangeDelay = 500;

/// Where earlier versions remembered whole calendar files to skip, which hid every event of such a file.
const QString retiredSkippedFilesKey = QStringLiteral("calendars.skippedFiles");

} // namespace

const QString FileCalendarService::folderKey = QStringLiteral("calendars.folder");

FileCalendarService::FileCalendarService(UserDefaults& defaults, QString defaultFolder, CalendarFolderPrompt* prompt,
                                         const Calendar& local, QObject* parent)
    : CalendarService(parent),
      m_defaults(defaults),
      m_defaultFolder(std::move(defaultFolder)),
      m_prompt(prompt),
      m_reader(std::make_shared<CalendarFolderReader>(local)),
      m_pool(new QThreadPool)
{
    if (m_defaults.object(retiredSkippedFilesKey).isValid())
        m_defaults.remove(retiredSkippedFilesKey);
    m_pool->setMaxThreadCount(1);
    m_pool->setObjectName(QStringLiteral("Calendars"));
    m_changeTimer.setSingleShot(true);
    m_changeTimer.setInterval(defaultChangeDelay);
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, &m_changeTimer, qOverload<>(&QTimer::start));
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, &m_changeTimer, qOverload<>(&QTimer::start));
    // Sync tools replace files by renaming a new one over them, which the watcher forgets: re-arm first, then tell.
    connect(&m_changeTimer, &QTimer::timeout, this,
            [this] { whenFinished(rearm(), this, [this] { Q_EMIT changed(); }); });
    if (access() == CalendarAccess::granted)
        rearm();
}

FileCalendarService::~FileCalendarService()
{
    // Quitting never waits long for calendars: work not started is dropped, work under way is told to stop, and
    // a worker stuck inside one libical call is left to finish by itself, with everything it uses in m_reader.
    m_reader->cancel();
    m_pool->clear();
    if (m_pool->waitForDone(maximumQuitWaitMs)) {
        delete m_pool;
    } else {
        qCWarning(calendarLog) << "A calendar file was still being read after" << maximumQuitWaitMs
                               << "ms; quitting without waiting for it.";
    }
}

void FileCalendarService::setChangeDelay(int milliseconds)
{
    m_changeTimer.setInterval(std::max(milliseconds, 0));
}

void FileCalendarService::setExpansionAllowance(const ExpansionAllowance::Limits& limits)
{
    run([reader = m_reader, limits] { reader->setAllowance(limits); });
}

void FileCalendarService::setSkipsFile(const QString& path)
{
    // In order with the reads, on the reader's thread.
    run([reader = m_reader, path] { reader->setSkipsFile(path); });
}

void FileCalendarService::setExpansionClock(std::shared_ptr<ExpansionClock> clock)
{
    run([reader = m_reader, clock = std::move(clock)] { reader->setClock(clock); });
}

template<class Work>
auto FileCalendarService::run(Work work) -> QFuture<decltype(work())>
{
    using Result = decltype(work());
    auto promise = std::make_shared<QPromise<Result>>();
    QFuture<Result> future = promise->future();
    promise->start();
    // The work holds what it uses itself (never `this`): it may outlive the service.
    m_pool->start([promise, work] {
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

QString FileCalendarService::grantedFolder() const
{
    const std::optional<QString> folder = m_defaults.string(folderKey);
    if (accessOf(folder) != CalendarAccess::granted)
        return {};
    return *folder;
}

QFuture<CalendarAccess> FileCalendarService::requestAccess()
{
    const CalendarAccess before = access();
    QFuture<void> prepared = run([folder = before == CalendarAccess::notAsked ? m_defaultFolder : QString()] {
        if (!folder.isEmpty())
            QDir().mkpath(folder);
    });
    return whenFinished(prepared, this, [this, before] {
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

QFuture<CalendarAccess> FileCalendarService::chooseFolder()
{
    if (m_prompt && !m_asking) {
        const QString granted = grantedFolder();
        m_asking = true;
        const std::optional<QString> chosen = m_prompt->chooseFolder(granted.isEmpty() ? m_defaultFolder : granted);
        m_asking = false;
        if (chosen && !chosen->isEmpty())
            m_defaults.set(folderKey, QDir::cleanPath(QFileInfo(*chosen).absoluteFilePath()));
    }
    // The watched paths follow the folder now stored, none when it cannot be read.
    return whenFinished(rearm(), this, [this] { return access(); });
}

QFuture<QList<CalendarInfo>> FileCalendarService::calendars()
{
    return run([reader = m_reader, folder = grantedFolder()] { return reader->calendars(folder); });
}

QFuture<QList<ScheduleEvent>> FileCalendarService::events(Instant from, Instant to, const QSet<QString>& calendarIDs)
{
    return readEvents(from, to, calendarIDs, nullptr, {});
}

QFuture<QList<ScheduleEvent>> FileCalendarService::readEvents(Instant from, Instant to,
                                                              const QSet<QString>& calendarIDs, QObject* context,
                                                              CalendarEventsRead calendarRead)
{
    // Each calendar's events travel as one result of a stream the worker fills; a watcher owned by `context`
    // hands them over on its thread, and goes with it. A stream never filled (the work dropped at quit) ends
    // cancelled with its promise.
    std::shared_ptr<QPromise<CalendarEvents>> stream;
    if (context && calendarRead) {
        stream = std::make_shared<QPromise<CalendarEvents>>();
        stream->start();
        auto* watcher = new QFutureWatcher<CalendarEvents>(context);
        connect(watcher, &QFutureWatcherBase::resultReadyAt, watcher,
                [watcher, calendarRead = std::move(calendarRead)](int index) {
                    calendarRead(watcher->resultAt(index));
                });
        connect(watcher, &QFutureWatcherBase::finished, watcher, &QObject::deleteLater);
        watcher->setFuture(stream->future());
    }
    const QFuture<QList<ScheduleEvent>> read =
        run([reader = m_reader, folder = grantedFolder(), from, to, calendarIDs, stream] {
            CalendarFolderReader::CalendarRead told;
            if (stream)
                told = [&stream](const QString& id, const QList<ScheduleEvent>& events) {
                    stream->addResult(CalendarEvents{id, events});
                };
            // Finished before the whole list, so every calendar's events arrive ahead of it.
            const auto endStream = qScopeGuard([&stream] {
                if (stream)
                    stream->finish();
            });
            return reader->events(folder, from, to, calendarIDs, told);
        });
    // An event skipped changes its calendar's count of skipped events; costly events the read had no room left
    // for are worked out by the next read of the range, which the listeners make when told. Each such read
    // works out at least one of them, so the passes end.
    return whenFinished(read, this, [this](const QList<ScheduleEvent>& events) {
        const bool newlySkipped = m_reader->takeNewlySkipped();
        if (m_reader->takeWorkLeft() || newlySkipped)
            Q_EMIT changed();
        return events;
    });
}

QFuture<void> FileCalendarService::refresh()
{
    return rearm();
}

QFuture<void> FileCalendarService::rearm()
{
    QFuture<QStringList> scanned = run([reader = m_reader, folder = grantedFolder()] { return reader->rescan(folder); });
    return whenFinished(scanned, this, [this](const QStringList& paths) { applyWatchPaths(paths); });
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

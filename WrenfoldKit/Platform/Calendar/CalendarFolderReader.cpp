#include "Platform/Calendar/CalendarFolderReader.h"

#include "Platform/Calendar/CalendarColor.h"
#include "Platform/Calendar/CalendarFolderScanner.h"
#include "Platform/Calendar/CalendarLog.h"
#include "Platform/Calendar/CalendarSeries.h"
#include "Platform/Calendar/FileCalendarService.h"
#include "Platform/Calendar/RecurrenceExpander.h"
#include "WrenCore/TextRules.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QHash>
#include <QUuid>

#include <algorithm>
#include <utility>

namespace wren {

namespace {

/// What the calendar list shows of an entry; nothing for a calendar file that cannot be parsed.
std::optional<CalendarInfo> calendarInfoOf(const CalendarFolderScanner::Entry& entry, IcsFileCache& cache)
{
    CalendarInfo info{entry.id, entry.fallbackTitle, entry.sourceTitle, EventColor::gray};
    for (const QString& path : entry.files)
        info.skippedEvents += cache.skippedEventCount(path);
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

CalendarFolderReader::CalendarFolderReader(const Calendar& local)
    : m_local(QTimeZone(local.timeZone().id()), QLocale(local.locale().name()), local.firstWeekday()),
      m_cache(m_local)
{
}

QStringList CalendarFolderReader::rescan(const QString& folder)
{
    if (isCancelled())
        return {};
    if (folder.isEmpty()) {
        m_cache.retainOnly({});
        return {};
    }
    const CalendarFolderScanner::Scan scan = CalendarFolderScanner::scan(folder);
    QSet<QString> files;
    for (const CalendarFolderScanner::Entry& entry : scan.entries) {
        for (const QString& file : entry.files)
            files.insert(file);
    }
    m_cache.retainOnly(files);
    return scan.watchPaths;
}

QList<CalendarInfo> CalendarFolderReader::calendars(const QString& folder)
{
    if (folder.isEmpty() || isCancelled())
        return {};
    QList<CalendarInfo> result;
    for (const CalendarFolderScanner::Entry& entry : CalendarFolderScanner::scan(folder).entries) {
        if (isCancelled())
            return {};
        if (std::optional<CalendarInfo> info = calendarInfoOf(entry, m_cache))
            result.append(std::move(*info));
    }
    FileCalendarService::sortCalendars(result);
    return result;
}

QList<ScheduleEvent> CalendarFolderReader::events(const QString& folder, Instant from, Instant to,
                                                  const QSet<QString>& calendarIDs)
{
    if (calendarIDs.isEmpty() || folder.isEmpty() || isCancelled())
        return {};

    QList<ScheduleEvent> result;
    qsizetype repeatedInRead = 0;
    for (const CalendarFolderScanner::Entry& entry : CalendarFolderScanner::scan(folder).entries) {
        if (!calendarIDs.contains(entry.id))
            continue;
        const std::optional<CalendarInfo> info = calendarInfoOf(entry, m_cache);
        if (!info)
            continue;
        QList<std::pair<QString, std::shared_ptr<const IcsCalendarReader::File>>> files;
        for (const QString& path : entry.files) {
            if (std::shared_ptr<const IcsCalendarReader::File> file = m_cache.file(path))
                files.append({path, std::move(file)});
        }

        // An override replaces its occurrence wherever in the calendar the series is kept, and one copy of an
        // event saved twice stands, in whichever file.
        QList<const IcsCalendarReader::Event*> all;
        for (const auto& [path, file] : files) {
            for (const IcsCalendarReader::Event& event : file->events)
                all.append(&event);
        }
        const CalendarSeries series(all, m_local);

        QSet<QString> ids; // one calendar's occurrence ids, kept apart where separate events share a UID and start
        for (const auto& [path, file] : files) {
            bool full = false; // the file's (or the read's) repeated occurrences are all taken: said once
            qsizetype repeatedInFile = 0;
            const QDeadlineTimer fileDeadline(m_budgetMs.load());
            for (qsizetype index = 0; index < file->events.size(); ++index) {
                const IcsCalendarReader::Event& event = file->events[index];
                if (isCancelled())
                    return {};
                if (event.isCancelled || !series.isShown(event) || m_cache.isSkipped(path, index))
                    continue;
                // Repeated occurrences are capped per file and per read; an event that happens once always counts.
                const bool repeats = !(event.recurrenceId && !event.uid.isEmpty()) &&
                                     (!event.rules.isEmpty() || !event.extraStarts.isEmpty());
                const qsizetype room =
                    repeats ? std::min<qsizetype>(RecurrenceExpander::maxOccurrencesPerFile - repeatedInFile,
                                                  RecurrenceExpander::maxOccurrencesPerRead - repeatedInRead)
                            : RecurrenceExpander::maxOccurrences;
                if (room <= 0) {
                    if (!std::exchange(full, true))
                        qCWarning(calendarLog) << "Stopped repeating" << event.uid << "and the events after it:"
                                               << repeatedInFile << "occurrences in one file";
                    continue;
                }
                // A watchdog per event: one rule that takes libical ages must not hold up the others. The file's
                // events share one budget, so twenty slow ones cost about one.
                const qint64 budget = std::max<qint64>(fileDeadline.remainingTime(), spentBudgetEventMs);
                const QDeadlineTimer deadline(std::min<qint64>(budget, m_budgetMs.load()));
                const RecurrenceExpander::StopCheck stop = [this, &deadline] {
                    return isCancelled() || deadline.hasExpired();
                };
                const bool isOverride = event.recurrenceId && !event.uid.isEmpty();
                CalendarSeries::Result expansion;
                if (isOverride) {
                    if (!series.overrideStands(event, stop))
                        continue;
                    // An override stands for one occurrence at its own time, whatever rules it repeats.
                    IcsCalendarReader::Event single = event;
                    single.rules.clear();
                    single.extraStarts.clear();
                    const RecurrenceExpander::Result once =
                        RecurrenceExpander::expand(single, from, to, m_local, {}, stop, int(room));
                    expansion.reachedLimit = once.reachedLimit;
                    expansion.stopped = once.stopped;
                    for (const RecurrenceExpander::Occurrence& occurrence : once.occurrences)
                        expansion.occurrences.append({occurrence.start, occurrence.end, &event});
                } else {
                    expansion = series.expand(event, from, to, stop, int(room));
                }
                if (isCancelled())
                    return {};
                if (expansion.stopped) {
                    qCWarning(calendarLog).noquote()
                        << QStringLiteral("Skipped the event \"%1\" in \"%2\": working out its occurrences took "
                                          "longer than %3 ms. The file's other events are shown; it is tried again "
                                          "once the file changes.")
                               .arg(event.uid, QDir::toNativeSeparators(path),
                                    QString::number(std::min<qint64>(budget, m_budgetMs.load())));
                    m_cache.skipEvent(path, index);
                    m_newlySkipped.store(true);
                    continue;
                }
                if (expansion.reachedLimit)
                    qCWarning(calendarLog) << "Stopped repeating" << event.uid << "at"
                                           << expansion.occurrences.size() << "occurrences";
                if (repeats)
                    repeatedInFile += expansion.occurrences.size();
                for (const CalendarSeries::Occurrence& occurrence : expansion.occurrences) {
                    const QString uid = event.uid.isEmpty() ? TextRules::uuidText(QUuid::createUuid()) : event.uid;
                    const IcsCalendarReader::Event& source = *occurrence.source;
                    QString id = FileCalendarService::eventId(uid, occurrence.start);
                    for (int copy = 2; ids.contains(id); ++copy)
                        id = FileCalendarService::eventId(uid + QLatin1Char('#') + QString::number(copy),
                                                          occurrence.start);
                    ids.insert(id);
                    result.append(ScheduleEvent{id, source.title, occurrence.start, occurrence.end, source.location,
                                                source.isAllDay, entry.id, info->color});
                }
            }
            repeatedInRead += repeatedInFile;
        }
    }
    return result;
}

} // namespace wren

#include "Platform/Calendar/CalendarFolderReader.h"

#include "Platform/Calendar/CalendarColor.h"
#include "Platform/Calendar/CalendarFolderScanner.h"
#include "Platform/Calendar/CalendarLog.h"
#include "Platform/Calendar/CalendarSeries.h"
#include "Platform/Calendar/FileCalendarService.h"
#include "Platform/Calendar/RecurrenceExpander.h"
#include "WrenCore/TextRules.h"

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
            ExpansionClock& clock = *m_clock;
            const qint64 budgetNs = qint64(m_budgetMs.load()) * 1000000;
            const qint64 overtimeNs = std::min<qint64>(qint64(overtimeMs) * 1000000, budgetNs);
            const qint64 sliceNs = std::min<qint64>(qint64(overtimeSliceMs) * 1000000, budgetNs);
            qint64 spentNs = 0;         // by the file's events so far
            qint64 overtimeSpentNs = 0; // of that, once the budget was used
            int postponed = 0;          // left out of this read
            int untried = 0;            // of those, given no time at all
            const int skippedBefore = m_cache.skippedEventCount(path);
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
                // A watchdog per event: one rule that takes libical ages must not hold up the others. While the
                // file's events have used less than the budget, each gets its whole allowance; after that the
                // rest share a short overtime, so a file of a thousand slow events costs about one budget.
                const bool wholeAllowance = spentNs < budgetNs;
                const qint64 givenNs = wholeAllowance ? budgetNs : std::min(sliceNs, overtimeNs - overtimeSpentNs);
                if (givenNs <= 0) {
                    ++untried;
                    ++postponed;
                    continue;
                }
                const qint64 began = clock.wallNs();
                const qint64 ranBefore = clock.threadCpuNs();
                const qint64 deadline = began + givenNs;
                const RecurrenceExpander::StopCheck stop = [this, &clock, deadline] {
                    return isCancelled() || clock.wallNs() >= deadline;
                };
                const bool isOverride = event.recurrenceId && !event.uid.isEmpty();
                bool stands = true;
                CalendarSeries::Result expansion;
                if (isOverride) {
                    stands = series.overrideStands(event, stop);
                    if (stands) {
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
                    }
                } else {
                    expansion = series.expand(event, from, to, stop, int(room));
                }
                const qint64 tookNs = std::max<qint64>(clock.wallNs() - began, 0);
                spentNs += tookNs;
                if (!wholeAllowance)
                    overtimeSpentNs += tookNs;
                if (isCancelled())
                    return {};
                if (!stands)
                    continue;
                if (expansion.stopped) {
                    const QString where = QDir::toNativeSeparators(path);
                    const qint64 ranNs = clock.threadCpuNs() - ranBefore;
                    if (wholeAllowance && double(ranNs) >= slowOnItsOwnShare * double(givenNs)) {
                        qCWarning(calendarLog).noquote()
                            << QStringLiteral("Skipped the event \"%1\" in \"%2\": working out its occurrences took "
                                              "longer than %3 ms. The file's other events are shown; it is tried "
                                              "again once the file changes.")
                                   .arg(event.uid, where, QString::number(givenNs / 1000000));
                        m_cache.skipEvent(path, index);
                    } else if (wholeAllowance) {
                        // Other programs held the processor: the event may be quick on a quiet machine.
                        qCWarning(calendarLog).noquote()
                            << QStringLiteral("Left out the event \"%1\" in \"%2\" for now: its occurrences took "
                                              "longer than %3 ms, but the reader ran for only %4 ms of them while "
                                              "the machine was busy. It is tried again at the next read.")
                                   .arg(event.uid, where, QString::number(givenNs / 1000000),
                                        QString::number(ranNs / 1000000));
                        ++postponed;
                    } else {
                        qCWarning(calendarLog).noquote()
                            << QStringLiteral("Left out the event \"%1\" in \"%2\" for now: the file's events had "
                                              "used their %3 ms, and the %4 ms left for it were not enough. It is "
                                              "tried again at the next read.")
                                   .arg(event.uid, where, QString::number(budgetNs / 1000000),
                                        QString::number(givenNs / 1000000));
                        ++postponed;
                    }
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
            if (untried > 0)
                qCWarning(calendarLog).noquote()
                    << QStringLiteral("Left out %1 more events of \"%2\" for now: the file's events had used their "
                                      "time. They are tried again at the next read.")
                           .arg(QString::number(untried), QDir::toNativeSeparators(path));
            m_cache.setPostponedEventCount(path, postponed);
            // A skip that takes the place of an event left out last time says nothing new: the reload it would
            // bring costs another read, and that one the next.
            if (m_cache.skippedEventCount(path) != skippedBefore)
                m_newlySkipped.store(true);
            repeatedInRead += repeatedInFile;
        }
    }
    return result;
}

} // namespace wren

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
#include <list>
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

/// One read of events: the first pass over every calendar, then the second over the events it put off. Holds
/// the files, series and occurrence ids of the calendars read, which the second pass adds to.
class CalendarFolderReader::Read
{
public:
    Read(CalendarFolderReader& reader, Instant from, Instant to)
        : m_reader(reader), m_from(from), m_to(to), m_allowance(reader.m_limits)
    {
    }

    /// False when the read was cancelled.
    bool readCalendar(const CalendarFolderScanner::Entry& entry, const CalendarInfo& info)
    {
        CalendarState& calendar = m_calendars.emplace_back();
        calendar.id = entry.id;
        calendar.color = info.color;
        for (const QString& path : entry.files) {
            if (std::shared_ptr<const IcsCalendarReader::File> file = m_reader.m_cache.file(path))
                calendar.files.push_back({.path = path,
                                          .file = std::move(file),
                                          .skippedBefore = m_reader.m_cache.skippedEventCount(path)});
        }
        // An override replaces its occurrence wherever in the calendar the series is kept, and one copy of an
        // event saved twice stands, in whichever file.
        QList<const IcsCalendarReader::Event*> all;
        for (const FileState& state : calendar.files) {
            for (const IcsCalendarReader::Event& event : state.file->events)
                all.append(&event);
        }
        calendar.series = std::make_unique<CalendarSeries>(all, m_reader.m_local);

        const qsizetype first = m_result.size();
        for (FileState& state : calendar.files) {
            for (qsizetype index = 0; index < state.file->events.size(); ++index) {
                if (m_reader.isCancelled())
                    return false;
                tryFirst(calendar, state, index);
            }
        }
        if (m_reader.isCancelled())
            return false;
        calendar.firstPassEvents = m_result.size() - first;
        return true;
    }

    /// The events the first pass put off, in the order it met them. False when the read was cancelled.
    bool readSlowEvents()
    {
        for (const PutOff& putOff : std::as_const(m_putOff)) {
            if (m_reader.isCancelled())
                return false;
            trySecond(*putOff.calendar, *putOff.file, putOff.index);
        }
        return !m_reader.isCancelled();
    }

    /// Counts what each file left out and says once for a file whose events found the slow share used up.
    void finish()
    {
        for (CalendarState& calendar : m_calendars) {
            for (FileState& state : calendar.files) {
                if (state.untried > 0)
                    qCWarning(calendarLog).noquote()
                        << QStringLiteral("Left out %1 more events of \"%2\" for now: this read's %3 steps for slow "
                                          "events were used. They are tried again at the next read.")
                               .arg(QString::number(state.untried), QDir::toNativeSeparators(state.path),
                                    QString::number(m_allowance.limits().slowStepsPerRead));
                m_reader.m_cache.setPostponedEventCount(state.path, state.leftOut);
                // The count stays as it was when a skip takes the place of an event left out last time: then
                // nothing new is said, and no read brings another.
                if (m_reader.m_cache.skippedEventCount(state.path) != state.skippedBefore)
                    m_reader.m_newlySkipped.store(true);
            }
        }
    }

    const QList<ScheduleEvent>& result() const { return m_result; }
    QList<ScheduleEvent> lastCalendarEvents() const
    {
        return m_result.mid(m_result.size() - m_calendars.back().firstPassEvents);
    }

private:
    struct FileState
    {
        QString path;
        std::shared_ptr<const IcsCalendarReader::File> file;
        qsizetype repeated = 0; // occurrences of repeating events kept
        int leftOut = 0;        // events this read left out
        int untried = 0;        // of those, given no steps at all
        bool full = false;      // repeated occurrences capped: said once
        int skippedBefore = 0;
    };
    struct CalendarState
    {
        QString id;
        EventColor color;
        std::list<FileState> files; // stable: put-off events point into it
        std::unique_ptr<CalendarSeries> series;
        QSet<QString> ids; // occurrence ids, kept apart where separate events share a UID and start
        qsizetype firstPassEvents = 0;
    };
    struct PutOff
    {
        CalendarState* calendar;
        FileState* file;
        qsizetype index;
    };
    struct Expansion
    {
        CalendarSeries::Result result;
        bool stands = true;
        qint64 spent = 0;
    };

    static bool isOverride(const IcsCalendarReader::Event& event) { return event.recurrenceId && !event.uid.isEmpty(); }
    /// Whether the event's occurrences count towards the caps on repeated occurrences.
    static bool repeats(const IcsCalendarReader::Event& event)
    {
        return !isOverride(event) && (!event.rules.isEmpty() || !event.extraStarts.isEmpty());
    }

    /// How many occurrences the event may still add: repeated ones are capped per file and per read; an event
    /// that happens once always counts. Not above 0 when the caps are reached (said once per file).
    qsizetype roomFor(FileState& state, const IcsCalendarReader::Event& event)
    {
        if (!repeats(event))
            return RecurrenceExpander::maxOccurrences;
        const qsizetype room = std::min<qsizetype>(RecurrenceExpander::maxOccurrencesPerFile - state.repeated,
                                                   RecurrenceExpander::maxOccurrencesPerRead - m_repeated);
        if (room <= 0 && !std::exchange(state.full, true))
            qCWarning(calendarLog) << "Stopped repeating" << event.uid << "and the events after it:" << state.repeated
                                   << "occurrences in one file";
        return room;
    }

    bool isReadable(const CalendarState& calendar, const FileState& state, qsizetype index) const
    {
        const IcsCalendarReader::Event& event = state.file->events[index];
        return !event.isCancelled && calendar.series->isShown(event) && !m_reader.m_cache.isSkipped(state.path, index);
    }

    void tryFirst(CalendarState& calendar, FileState& state, qsizetype index)
    {
        if (!isReadable(calendar, state, index))
            return;
        const IcsCalendarReader::Event& event = state.file->events[index];
        const qsizetype room = roomFor(state, event);
        if (room <= 0)
            return;
        // Whether an override stands is worked out within its allowance; its plan is the one start it shows.
        const qint64 planned = isOverride(event) ? 1 : calendar.series->plannedSteps(event, m_from, m_to, int(room));
        if (!m_allowance.triesFirst(planned)) {
            m_putOff.append({&calendar, &state, index});
            return;
        }
        const Expansion expansion = expand(calendar, event, m_allowance.limits().firstSteps, room);
        if (m_reader.isCancelled() || !expansion.stands)
            return;
        if (expansion.result.stopped) { // it outran its plan
            m_putOff.append({&calendar, &state, index});
            return;
        }
        keep(calendar, state, event, expansion.result);
    }

    void trySecond(CalendarState& calendar, FileState& state, qsizetype index)
    {
        const IcsCalendarReader::Event& event = state.file->events[index];
        const qsizetype room = roomFor(state, event);
        if (room <= 0)
            return;
        const qint64 granted = m_allowance.nextSecond();
        if (granted <= 0) {
            ++state.untried;
            ++state.leftOut;
            return;
        }
        const qint64 began = m_reader.m_clock->wallNs();
        const Expansion expansion = expand(calendar, event, granted, room);
        if (m_reader.isCancelled())
            return;
        const ExpansionAllowance::Verdict verdict =
            m_allowance.settleSecond(granted, expansion.spent, !expansion.result.stopped);
        if (!expansion.stands)
            return;
        const QString where = QDir::toNativeSeparators(state.path);
        switch (verdict) {
        case ExpansionAllowance::Verdict::shown:
            keep(calendar, state, event, expansion.result);
            break;
        case ExpansionAllowance::Verdict::skipped:
            qCWarning(calendarLog).noquote()
                << QStringLiteral("Skipped the event \"%1\" in \"%2\": working out its occurrences needs more than "
                                  "%3 steps (%4 ms here). The file's other events are shown; it is tried again once "
                                  "the file changes.")
                       .arg(event.uid, where, QString::number(granted),
                            QString::number((m_reader.m_clock->wallNs() - began) / 1000000));
            m_reader.m_cache.skipEvent(state.path, index);
            break;
        case ExpansionAllowance::Verdict::leftOut:
            qCWarning(calendarLog).noquote()
                << QStringLiteral("Left out the event \"%1\" in \"%2\" for now: it needs more than the %3 steps left "
                                  "of this read's %4 for slow events. It is tried again at the next read.")
                       .arg(event.uid, where, QString::number(granted),
                            QString::number(m_allowance.limits().slowStepsPerRead));
            ++state.leftOut;
            break;
        }
    }

    Expansion expand(const CalendarState& calendar, const IcsCalendarReader::Event& event, qint64 allowance,
                     qsizetype room) const
    {
        Expansion expansion;
        const RecurrenceExpander::StopCheck stop = [this, &expansion, allowance](qint64 steps) {
            expansion.spent += steps;
            return m_reader.isCancelled() || expansion.spent > allowance;
        };
        if (!isOverride(event)) {
            expansion.result = calendar.series->expand(event, m_from, m_to, stop, int(room));
            return expansion;
        }
        expansion.stands = calendar.series->overrideStands(event, stop);
        if (!expansion.stands)
            return expansion;
        // An override stands for one occurrence at its own time, whatever rules it repeats.
        IcsCalendarReader::Event single = event;
        single.rules.clear();
        single.extraStarts.clear();
        const RecurrenceExpander::Result once =
            RecurrenceExpander::expand(single, m_from, m_to, m_reader.m_local, {}, stop, int(room));
        expansion.result.reachedLimit = once.reachedLimit;
        expansion.result.stopped = once.stopped;
        for (const RecurrenceExpander::Occurrence& occurrence : once.occurrences)
            expansion.result.occurrences.append({occurrence.start, occurrence.end, &event});
        return expansion;
    }

    void keep(CalendarState& calendar, FileState& state, const IcsCalendarReader::Event& event,
              const CalendarSeries::Result& expansion)
    {
        if (expansion.reachedLimit)
            qCWarning(calendarLog) << "Stopped repeating" << event.uid << "at" << expansion.occurrences.size()
                                   << "occurrences";
        if (repeats(event)) {
            state.repeated += expansion.occurrences.size();
            m_repeated += expansion.occurrences.size();
        }
        for (const CalendarSeries::Occurrence& occurrence : expansion.occurrences) {
            const QString uid = event.uid.isEmpty() ? TextRules::uuidText(QUuid::createUuid()) : event.uid;
            const IcsCalendarReader::Event& source = *occurrence.source;
            QString id = FileCalendarService::eventId(uid, occurrence.start);
            for (int copy = 2; calendar.ids.contains(id); ++copy)
                id = FileCalendarService::eventId(uid + QLatin1Char('#') + QString::number(copy), occurrence.start);
            calendar.ids.insert(id);
            m_result.append(ScheduleEvent{id, source.title, occurrence.start, occurrence.end, source.location,
                                          source.isAllDay, calendar.id, calendar.color});
        }
    }

    CalendarFolderReader& m_reader;
    Instant m_from;
    Instant m_to;
    ExpansionAllowance m_allowance;
    std::list<CalendarState> m_calendars; // stable: put-off events point into it
    QList<PutOff> m_putOff;
    QList<ScheduleEvent> m_result;
    qsizetype m_repeated = 0; // occurrences of repeating events kept in the read
};

QList<ScheduleEvent> CalendarFolderReader::events(const QString& folder, Instant from, Instant to,
                                                  const QSet<QString>& calendarIDs, const CalendarRead& calendarRead)
{
    if (calendarIDs.isEmpty() || folder.isEmpty() || isCancelled())
        return {};
    Read read(*this, from, to);
    for (const CalendarFolderScanner::Entry& entry : CalendarFolderScanner::scan(folder).entries) {
        if (!calendarIDs.contains(entry.id))
            continue;
        const std::optional<CalendarInfo> info = calendarInfoOf(entry, m_cache);
        if (!info)
            continue;
        if (!read.readCalendar(entry, *info))
            return {};
        if (calendarRead)
            calendarRead(entry.id, read.lastCalendarEvents());
    }
    if (!read.readSlowEvents())
        return {};
    read.finish();
    return read.result();
}

} // namespace wren

#include "Platform/Calendar/CalendarFolderReader.h"

#include "Platform/Calendar/CalendarColor.h"
#include "Platform/Calendar/CalendarFolderScanner.h"
#include "Platform/Calendar/CalendarLog.h"
#include "Platform/Calendar/CalendarSeries.h"
#include "Platform/Calendar/FileCalendarService.h"
#include "Platform/Calendar/RecurrenceExpander.h"
#include "Platform/Calendar/ZoneFingerprint.h"
#include "WrenCore/TextRules.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QUuid>

#include <algorithm>
#include <list>
#include <utility>

namespace wren {

namespace {

using Event = IcsCalendarReader::Event;

/// What the calendar list shows of an entry; nothing for a calendar file that cannot be parsed. Its files are
/// read first, so the count of skipped events is there from the first list after a start.
std::optional<CalendarInfo> calendarInfoOf(const CalendarFolderScanner::Entry& entry, IcsFileCache& cache)
{
    CalendarInfo info{entry.id, entry.fallbackTitle, entry.sourceTitle, EventColor::gray};
    std::shared_ptr<const IcsCalendarReader::File> file;
    for (const QString& path : entry.files) {
        file = cache.file(path);
        info.skippedEvents += cache.skippedEventCount(path);
    }
    if (entry.isFolder) {
        info.title = entry.displayName.value_or(entry.fallbackTitle);
        info.color = CalendarColor::parse(entry.color);
        return info;
    }
    if (!file)
        return std::nullopt;
    info.title = file->name.value_or(entry.fallbackTitle);
    info.color = CalendarColor::parse(file->color);
    return info;
}

bool isOverride(const Event& event)
{
    return event.recurrenceId && !event.uid.isEmpty();
}

/// The database zones the events' times and the local dates are placed in, sorted.
QList<QByteArray> zonesOf(const QList<const Event*>& events, const Calendar& local)
{
    QSet<QByteArray> zones{local.timeZone().id()};
    for (const Event* event : events)
        zones.insert(event->zone.databaseId());
    zones.remove(QByteArray());
    QList<QByteArray> sorted(zones.begin(), zones.end());
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}

/// Whether the event's occurrences count towards the caps on repeated occurrences.
bool repeats(const Event& event)
{
    return !isOverride(event) && (!event.rules.isEmpty() || !event.extraStarts.isEmpty());
}

} // namespace

/// One file of a calendar in one range: its events' plans, and what they came to so far.
struct CalendarFolderReader::Part
{
    struct Planned
    {
        qsizetype index;
        qint64 steps;
    };

    QString path;
    std::shared_ptr<const IcsCalendarReader::File> file;
    QList<Planned> ordinary; // the cheap ones: cheapest plan first, then file order
    QList<Planned> heavy;    // the other ordinary ones, likewise; worked out after every calendar's cheap ones
    QList<Planned> costly;   // likewise; those still to be worked out
    bool firstDone = false;
    qint64 spent = 0; // of the file's steps for the ordinary events of the range
    QList<ScheduleEvent> events;
};

/// What a calendar's events come to in one range and one version of its files: kept, so that a later read of
/// that range pays for nothing twice.
struct CalendarFolderReader::Outcome
{
    QString calendarID;
    Instant from;
    Instant to;
    std::list<Part> parts;
    std::unique_ptr<CalendarSeries> series;
    QSet<QString> ids; // occurrence ids, kept apart where separate events share a UID and start
    QByteArray version; // of all its files together, for the occurrences kept across starts; empty without a
                        // skips file
    qsizetype repeated = 0; // occurrences of repeating events kept, all files together
    bool full = false;      // repeated occurrences capped: said once

    bool holds(const QList<std::shared_ptr<const IcsCalendarReader::File>>& files) const
    {
        if (qsizetype(parts.size()) != files.size())
            return false;
        qsizetype index = 0;
        return std::all_of(parts.begin(), parts.end(), [&](const Part& part) { return part.file == files[index++]; });
    }

    /// The place of `event` among the events of all the calendar's files, in order.
    qint32 placeOf(const Event* event) const
    {
        qint32 offset = 0;
        for (const Part& part : parts) {
            const Event* first = part.file->events.constData();
            if (event >= first && event < first + part.file->events.size())
                return offset + qint32(event - first);
            offset += qint32(part.file->events.size());
        }
        return -1;
    }

    const Event* eventAt(qint32 place) const
    {
        for (const Part& part : parts) {
            if (place >= 0 && place < part.file->events.size())
                return &part.file->events[place];
            place -= qint32(part.file->events.size());
        }
        return nullptr;
    }
};

const QString CalendarFolderReader::occurrencesFileName = QStringLiteral("Calendar occurrences.bin");

QByteArray CalendarFolderReader::zoneFingerprint(const QByteArray& zone)
{
    QByteArray& fingerprint = m_zoneFingerprints[zone];
    if (fingerprint.isEmpty())
        fingerprint = ZoneFingerprint::of(zone);
    return fingerprint;
}

void CalendarFolderReader::setSkipsFile(const QString& path)
{
    m_cache.setSkipsFile(path);
    m_occurrences.setFile(path.isEmpty() ? QString() : QFileInfo(path).dir().filePath(occurrencesFileName));
}

CalendarFolderReader::CalendarFolderReader(const Calendar& local)
    : m_local(QTimeZone(local.timeZone().id()), QLocale(local.locale().name()), local.firstWeekday()),
      m_cache(m_local)
{
}

CalendarFolderReader::~CalendarFolderReader() = default;

QStringList CalendarFolderReader::rescan(const QString& folder)
{
    if (isCancelled())
        return {};
    if (folder.isEmpty()) {
        m_cache.retainOnly({});
        m_outcomes.clear();
        return {};
    }
    const CalendarFolderScanner::Scan scan = CalendarFolderScanner::scan(folder);
    QSet<QString> files;
    for (const CalendarFolderScanner::Entry& entry : scan.entries) {
        for (const QString& file : entry.files)
            files.insert(file);
    }
    m_cache.retainOnly(files);
    // What was worked out for files no longer there holds them in memory for nothing.
    m_outcomes.remove_if([&files](const Outcome& outcome) {
        return std::any_of(outcome.parts.begin(), outcome.parts.end(),
                           [&files](const Part& part) { return !files.contains(part.path); });
    });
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

/// One read of events: the first pass over the ordinary events of every calendar, then the second over the
/// costly ones, each file within its own share and the read within its two.
class CalendarFolderReader::Read
{
public:
    /// `listedRange` is the one the calendar list counted skipped events for so far.
    Read(CalendarFolderReader& reader, Instant from, Instant to,
         std::optional<std::pair<Instant, Instant>> listedRange)
        : m_reader(reader), m_from(from), m_to(to), m_allowance(reader.m_limits), m_listedRange(listedRange)
    {
    }

    /// The kept outcome of the calendar in this range when its files are unchanged, else a new one.
    Outcome& outcomeFor(const CalendarFolderScanner::Entry& entry)
    {
        QList<std::shared_ptr<const IcsCalendarReader::File>> files;
        QStringList paths;
        for (const QString& path : entry.files) {
            if (std::shared_ptr<const IcsCalendarReader::File> file = m_reader.m_cache.file(path)) {
                files.append(std::move(file));
                paths.append(path);
            }
        }
        std::list<Outcome>& outcomes = m_reader.m_outcomes;
        // Outcomes of other versions of these files are of no more use.
        outcomes.remove_if([&](const Outcome& kept) { return kept.calendarID == entry.id && !kept.holds(files); });
        const auto kept = std::find_if(outcomes.begin(), outcomes.end(), [&](const Outcome& outcome) {
            return outcome.calendarID == entry.id && outcome.from == m_from && outcome.to == m_to;
        });
        if (kept != outcomes.end()) {
            outcomes.splice(outcomes.begin(), outcomes, kept);
            return outcomes.front();
        }
        // The oldest goes, never one this read still holds.
        if (outcomes.size() >= maxOutcomes) {
            const auto unused = std::find_if(outcomes.rbegin(), outcomes.rend(),
                                             [this](const Outcome& kept) { return !m_outcomes.contains(&kept); });
            if (unused != outcomes.rend())
                outcomes.erase(std::next(unused).base());
        }
        Outcome& outcome = outcomes.emplace_front();
        outcome.calendarID = entry.id;
        outcome.from = m_from;
        outcome.to = m_to;
        // An override replaces its occurrence wherever in the calendar the series is kept, and one copy of an
        // event saved twice stands, in whichever file.
        QList<const Event*> all;
        QCryptographicHash version(QCryptographicHash::Sha256);
        bool hashed = true;
        for (qsizetype index = 0; index < files.size(); ++index) {
            Part& part = outcome.parts.emplace_back();
            part.path = paths[index];
            part.file = files[index];
            for (const Event& event : files[index]->events)
                all.append(&event);
            const QByteArray contentHash = m_reader.m_cache.contentHash(part.path);
            hashed = hashed && !contentHash.isEmpty();
            version.addData(contentHash);
        }
        // An override in one file changes a series in another: the calendar's occurrences are of all its files,
        // and of the zones that place their times.
        if (hashed) {
            for (const QByteArray& zone : zonesOf(all, m_reader.m_local))
                version.addData(m_reader.zoneFingerprint(zone));
            outcome.version = version.result();
        }
        outcome.series = std::make_unique<CalendarSeries>(all, m_reader.m_local);
        return outcome;
    }

    /// The ordinary events of one calendar. False when the read was cancelled.
    bool readFirst(Outcome& outcome)
    {
        m_outcomes.append(&outcome);
        for (Part& part : outcome.parts) {
            m_skippedBefore.insert(part.path, m_reader.m_cache.skippedEventCount(part.path, m_listedRange));
            if (!part.firstDone && !readFirst(outcome, part))
                return false;
        }
        return !m_reader.isCancelled();
    }

    /// The costly events of every calendar read, the cheapest plan first, each within its own allowance, as long
    /// as the read's share holds one more allowance. Those it has no room for stay with their calendar's outcome
    /// for the next pass, which carries on where this one ended. False when cancelled.
    bool readSecond()
    {
        struct Waiting
        {
            Outcome* outcome;
            Part* part;
            Part::Planned planned;
        };
        QList<Waiting> waiting;
        for (Outcome* outcome : std::as_const(m_outcomes)) {
            for (Part& part : outcome->parts) {
                if (!part.firstDone)
                    m_workLeft = true;
                else
                    for (const Part::Planned& planned : std::as_const(part.costly))
                        waiting.append({outcome, &part, planned});
            }
        }
        std::stable_sort(waiting.begin(), waiting.end(),
                         [](const Waiting& a, const Waiting& b) { return a.planned.steps < b.planned.steps; });
        const qint64 allowance = m_allowance.limits().secondSteps;
        QSet<const Part*> toldWaiting;
        for (const Waiting& next : std::as_const(waiting)) {
            if (m_reader.isCancelled())
                return false;
            const auto done = [&next] {
                next.part->costly.removeIf(
                    [&next](const Part::Planned& planned) { return planned.index == next.planned.index; });
            };
            // Worked out before, also before a restart, or surely over its allowance: costs nothing.
            if (takeKept(*next.outcome, *next.part, next.planned.index) ||
                skipsUnwalked(*next.outcome, *next.part, next.planned.index)) {
                done();
                continue;
            }
            if (!m_allowance.reserve(ExpansionAllowance::Pass::second, allowance)) {
                m_workLeft = true;
                if (!toldWaiting.contains(next.part)) {
                    toldWaiting.insert(next.part);
                    sayWaiting(*next.part, m_allowance.limits().slowStepsPerRead);
                }
                continue;
            }
            const qint64 spent = trySecond(*next.outcome, *next.part, next.planned.index);
            if (m_reader.isCancelled())
                return false;
            m_allowance.giveBack(ExpansionAllowance::Pass::second, allowance - spent);
            done();
        }
        return !m_reader.isCancelled();
    }

    /// The heavier ordinary events of a calendar whose cheap ones were told, within each file's share, kept for
    /// later reads and starts. Those it has no room for go on with the costly ones. Whether any was added.
    bool readHeavy(Outcome& outcome)
    {
        bool added = false;
        for (Part& part : outcome.parts) {
            if (m_reader.isCancelled())
                return added;
            if (!part.firstDone || part.heavy.isEmpty())
                continue;
            qint64 need = 0;
            for (const Part::Planned& planned : std::as_const(part.heavy)) {
                const qint64 ahead = plannedAhead(outcome, part.file->events[planned.index]);
                need += ahead >= 0 && ahead <= m_allowance.limits().secondSteps ? ahead : planned.steps;
            }
            need = std::clamp<qint64>(need, 0, m_allowance.limits().fileSteps - part.spent);
            QList<Part::Planned> later;
            if (!m_allowance.reserve(ExpansionAllowance::Pass::first, need)) {
                part.costly = part.heavy + part.costly;
                part.heavy.clear();
                continue;
            }
            const qint64 spentBefore = part.spent;
            for (const Part::Planned& planned : std::as_const(part.heavy)) {
                if (m_reader.isCancelled())
                    return added;
                const std::optional<Turn> turn = turnOf(outcome, part, planned, later);
                if (!turn)
                    continue;
                const Event& event = *turn->event;
                const qsizetype room = turn->room;
                const qint64 ahead = plannedAhead(outcome, event);
                bool keptAhead = false;
                const Expansion expansion =
                    ahead >= 0 && ahead <= std::min(m_allowance.limits().secondSteps,
                                                    m_allowance.limits().fileSteps - part.spent)
                        ? expandAhead(outcome, event, ahead, room, keptAhead)
                        : expand(outcome, event, turn->granted, room);
                part.spent += expansion.spent;
                if (m_reader.isCancelled())
                    return added;
                if (expansion.result.stopped) {
                    later.append(planned);
                    continue;
                }
                if (!keptAhead)
                    keepOccurrences(outcome, outcome.placeOf(&event),
                                    expansion.stands ? expansion.result : CalendarSeries::Result{});
                if (expansion.stands) {
                    keep(outcome, part, event, expansion.result);
                    added = true;
                }
            }
            part.costly = later + part.costly;
            part.heavy.clear();
            m_allowance.giveBack(ExpansionAllowance::Pass::first, need - (part.spent - spentBefore));
        }
        return added;
    }

    /// The calendars read, in order.
    const QList<Outcome*>& outcomes() const { return m_outcomes; }

    /// Whether some event of the calendars read waits for a later pass of the same range.
    bool hasWorkLeft() const { return m_workLeft; }

    /// Keeps the read's skips, and says whether any calendar's count of skipped events changed.
    void finish()
    {
        m_reader.m_cache.keepSkips();
        m_reader.m_occurrences.keep();
        for (auto it = m_skippedBefore.cbegin(); it != m_skippedBefore.cend(); ++it) {
            if (m_reader.m_cache.skippedEventCount(it.key()) != it.value())
                m_reader.m_newlySkipped.store(true);
        }
    }

    /// Every event worked out for the calendars read, in `color` for each.
    QList<ScheduleEvent> result(const QHash<QString, EventColor>& colors)
    {
        QList<ScheduleEvent> result;
        for (const Outcome* outcome : std::as_const(m_outcomes))
            result.append(eventsOf(*outcome, colors.value(outcome->calendarID)));
        return result;
    }

    /// A calendar's events worked out so far. An event without a UID has an id of its own at each read, the
    /// same whenever this read tells it.
    QList<ScheduleEvent> eventsOf(const Outcome& outcome, EventColor color)
    {
        QList<ScheduleEvent> events;
        for (const Part& part : outcome.parts) {
            for (qsizetype index = 0; index < part.events.size(); ++index) {
                ScheduleEvent event = part.events[index];
                event.color = color;
                if (event.id.isEmpty()) {
                    QString& fresh = m_freshIds[{&part, index}];
                    if (fresh.isEmpty())
                        fresh = FileCalendarService::eventId(TextRules::uuidText(QUuid::createUuid()), event.start);
                    event.id = fresh;
                }
                events.append(std::move(event));
            }
        }
        return events;
    }

private:
    struct Expansion
    {
        CalendarSeries::Result result;
        bool stands = true;
        qint64 spent = 0;
    };

    /// An ordinary event's turn in the first pass: the steps its file's share grants it and the room its calendar
    /// has left for it.
    struct Turn
    {
        const Event* event = nullptr;
        qint64 granted = 0;
        qsizetype room = 0;
    };

    /// `planned`'s turn, or none: where its calendar has no room left for it, or where its file's share has less
    /// left than its plan (then it goes on to `later`, with the costly ones).
    std::optional<Turn> turnOf(Outcome& outcome, const Part& part, const Part::Planned& planned,
                               QList<Part::Planned>& later)
    {
        Turn turn;
        turn.granted = std::min(planned.steps, m_allowance.limits().fileSteps - part.spent);
        turn.event = &part.file->events[planned.index];
        turn.room = roomFor(outcome, *turn.event);
        if (turn.room <= 0)
            return std::nullopt;
        if (turn.granted < planned.steps) {
            later.append(planned);
            return std::nullopt;
        }
        return turn;
    }

    bool readFirst(Outcome& outcome, Part& part)
    {
        plan(outcome, part);
        qint64 need = 0;
        for (const Part::Planned& planned : std::as_const(part.ordinary))
            need += planned.steps;
        need = std::min(need, m_allowance.limits().fileSteps);
        if (!m_allowance.reserve(ExpansionAllowance::Pass::first, need)) {
            sayWaiting(part, m_allowance.limits().firstStepsPerRead);
            return true;
        }
        // Those the file's share has no room for, or that outran their plan, go on to the second pass, ahead
        // of the costly ones as their plans are smaller.
        QList<Part::Planned> later;
        for (const Part::Planned& planned : std::as_const(part.ordinary)) {
            if (m_reader.isCancelled())
                return false;
            const std::optional<Turn> turn = turnOf(outcome, part, planned, later);
            if (!turn)
                continue;
            const Event& event = *turn->event;
            const Expansion expansion = expand(outcome, event, turn->granted, turn->room);
            part.spent += expansion.spent;
            if (m_reader.isCancelled())
                return false;
            if (expansion.result.stopped)
                later.append(planned);
            else if (expansion.stands)
                keep(outcome, part, event, expansion.result);
        }
        part.costly = later + part.costly;
        part.firstDone = true;
        m_allowance.giveBack(ExpansionAllowance::Pass::first, need - part.spent);
        // The heavier ordinary events worked out before, also before a restart, cost nothing: told with the rest.
        QList<Part::Planned> heavy;
        for (const Part::Planned& planned : std::as_const(part.heavy)) {
            if (!takeKept(outcome, part, planned.index))
                heavy.append(planned);
        }
        part.heavy = heavy;
        return true;
    }

    /// Plans every event of the file that this range may show.
    void plan(const Outcome& outcome, Part& part) const
    {
        QList<Part::Planned> all;
        for (qsizetype index = 0; index < part.file->events.size(); ++index) {
            const Event& event = part.file->events[index];
            if (event.isCancelled || !outcome.series->isShown(event) ||
                m_reader.m_cache.isSkipped(part.path, index, m_from, m_to))
                continue;
            const qint64 steps = isOverride(event)
                                     ? outcome.series->plannedOverrideSteps(event, m_from, m_to)
                                     : outcome.series->plannedSteps(event, m_from, m_to,
                                                                    RecurrenceExpander::maxOccurrences);
            all.append({index, steps});
        }
        std::stable_sort(all.begin(), all.end(),
                         [](const Part::Planned& a, const Part::Planned& b) { return a.steps < b.steps; });
        for (const Part::Planned& planned : std::as_const(all)) {
            if (m_allowance.isCheap(planned.steps))
                part.ordinary.append(planned);
            else if (m_allowance.isOrdinary(planned.steps))
                part.heavy.append(planned);
            else
                part.costly.append(planned);
        }
    }

    /// Works out one costly event within its own allowance, or skips it when it needs more; the steps it took.
    qint64 trySecond(Outcome& outcome, Part& part, qsizetype index)
    {
        const Event& event = part.file->events[index];
        const qsizetype room = roomFor(outcome, event);
        if (room <= 0)
            return 0;
        const qsizetype place = outcome.placeOf(&event);
        const qint64 granted = m_allowance.limits().secondSteps;
        const qint64 began = m_reader.m_clock->wallNs();
        Expansion expansion;
        bool keptAhead = false;
        const qint64 ahead = plannedAhead(outcome, event);
        qint64 carried = 0; // steps of a walk on from an earlier range that did not serve
        if (granted > 0 && carryOn(outcome, event, granted, room, expansion, carried))
            keptAhead = true;
        else if (granted > 0 && ahead >= 0 && ahead <= granted)
            expansion = expandAhead(outcome, event, granted, room, keptAhead);
        else if (granted > 0)
            expansion = expand(outcome, event, granted, room);
        expansion.spent += carried;
        if (m_reader.isCancelled())
            return expansion.spent;
        const bool done = granted > 0 && !expansion.result.stopped;
        // Also when the calendar's room cut it short: the events before it in this version and range, and so
        // the room, are the same at every read.
        if (done && !keptAhead)
            keepOccurrences(outcome, place, expansion.stands ? expansion.result : CalendarSeries::Result{});
        if (!expansion.stands)
            return expansion.spent;
        if (done) {
            keep(outcome, part, event, expansion.result);
            return expansion.spent;
        }
        skip(part, index, granted, m_reader.m_clock->wallNs() - began);
        return expansion.spent;
    }

    /// Carries on from what an earlier read kept of a range that began at or before this one and ends inside it
    /// (the window moved a week or a day on): only the days after that range are walked, and the whole is kept for
    /// this range. Only where a walk of this range alone surely fits `allowance` (its plan does) and nothing is cut
    /// by a cap, so that it shows what that walk shows: the event's occurrences in this range that start before the
    /// kept range ends are all in it, the others in the walk on from there. A series with overrides is walked
    /// whole. Whether it served; `spentAnyway` the steps of a walk on that did not.
    bool carryOn(Outcome& outcome, const Event& event, qint64 allowance, qsizetype room, Expansion& expansion,
                 qint64& spentAnyway)
    {
        if (isOverride(event) || outcome.version.isEmpty() || outcome.series->hasOverrides(event) ||
            outcome.series->plannedSteps(event, m_from, m_to, int(room)) > allowance)
            return false;
        const qsizetype place = outcome.placeOf(&event);
        const auto earlier = m_reader.m_occurrences.findEarlier(outcome.version, place, m_from, m_to);
        if (!earlier)
            return false;
        const auto& [keptTo, kept] = *earlier;
        CalendarSeries::Result result;
        for (const OccurrenceCache::Occurrence& occurrence : kept.occurrences) {
            const Event* source = outcome.eventAt(occurrence.source);
            if (source != &event)
                return false;
            const bool inside = occurrence.end == occurrence.start
                                    ? (m_from <= occurrence.start && occurrence.start < m_to)
                                    : (occurrence.start < m_to && occurrence.end > m_from);
            if (inside)
                result.occurrences.append({occurrence.start, occurrence.end, source});
        }
        const Expansion on = expand(outcome, event, keptTo, m_to, allowance, RecurrenceExpander::maxOccurrences);
        if (on.result.stopped || on.result.reachedLimit) {
            spentAnyway = on.spent;
            return false;
        }
        for (const CalendarSeries::Occurrence& occurrence : on.result.occurrences) {
            if (occurrence.start >= keptTo)
                result.occurrences.append(occurrence);
        }
        if (result.occurrences.size() > room) {
            spentAnyway = on.spent;
            return false;
        }
        keepOccurrences(outcome, place, result);
        expansion.result = std::move(result);
        expansion.spent = on.spent;
        return true;
    }

    /// Skips a costly event whose walk surely takes more than its allowance, counted without walking (its
    /// repeating by seconds, minutes or hours over the range): a walk would end the same way, after a whole
    /// allowance. A window moved by a week or a day would otherwise pay that allowance again for every such event.
    /// Whether it was skipped.
    bool skipsUnwalked(Outcome& outcome, Part& part, qsizetype index)
    {
        const Event& event = part.file->events[index];
        const qint64 granted = m_allowance.limits().secondSteps;
        if (isOverride(event) || granted <= 0)
            return false;
        const qsizetype room = roomFor(outcome, event);
        if (room <= 0 || outcome.series->minimumSteps(event, m_from, m_to, granted, int(room)) <= granted)
            return false;
        skip(part, index, granted, 0);
        return true;
    }

    /// Logs and keeps the skip of the event at `index`, which needs more than `granted` steps (`tookNs` here).
    void skip(const Part& part, qsizetype index, qint64 granted, qint64 tookNs)
    {
        qCWarning(calendarLog).noquote()
            << QStringLiteral("Skipped the event \"%1\" in \"%2\": working out its occurrences needs more than "
                              "%3 steps (%4 ms here). The file's other events are shown; it is tried again once "
                              "the file changes.")
                   .arg(part.file->events[index].uid, QDir::toNativeSeparators(part.path), QString::number(granted),
                        QString::number(tookNs / 1000000));
        m_reader.m_cache.skipEvent(part.path, index, m_from, m_to);
    }

    /// Shows what an earlier read, also before a restart, worked out for the event at `index` of the file in this
    /// calendar version and range, within the room left; false when there is nothing kept.
    bool takeKept(Outcome& outcome, Part& part, qsizetype index)
    {
        const Event& event = part.file->events[index];
        const std::optional<OccurrenceCache::Entry> entry =
            m_reader.m_occurrences.find(outcome.version, outcome.placeOf(&event), m_from, m_to);
        if (!entry)
            return false;
        const qsizetype room = roomFor(outcome, event);
        CalendarSeries::Result result;
        result.reachedLimit = entry->reachedLimit;
        for (const OccurrenceCache::Occurrence& occurrence : entry->occurrences) {
            const Event* source = outcome.eventAt(occurrence.source);
            if (!source)
                return false;
            if (result.occurrences.size() >= room) {
                result.reachedLimit = true;
                break;
            }
            result.occurrences.append({occurrence.start, occurrence.end, source});
        }
        keep(outcome, part, event, result);
        return true;
    }

    void keepOccurrences(const Outcome& outcome, qsizetype place, const CalendarSeries::Result& result)
    {
        keepOccurrences(outcome, place, result, m_from, m_to);
    }

    void keepOccurrences(const Outcome& outcome, qsizetype place, const CalendarSeries::Result& result, Instant from,
                         Instant to)
    {
        OccurrenceCache::Entry entry{{}, result.reachedLimit};
        for (const CalendarSeries::Occurrence& occurrence : result.occurrences) {
            const qint32 source = outcome.placeOf(occurrence.source);
            if (source < 0)
                return;
            entry.occurrences.append({occurrence.start, occurrence.end, source});
        }
        m_reader.m_occurrences.insert(outcome.version, place, from, to, std::move(entry));
    }

    /// Says once per read that a file waits for the next read: what is left of the read's `share` is too little.
    void sayWaiting(const Part& part, qint64 share) const
    {
        qCWarning(calendarLog).noquote()
            << QStringLiteral("Left out the events of \"%1\" for now: this read's %2 steps for them were used. They "
                              "are worked out at the next read.")
                   .arg(QDir::toNativeSeparators(part.path), QString::number(share));
    }

    /// How many occurrences the event may still add: repeated ones are capped per calendar, never per read, so no
    /// other calendar takes a calendar's room; an event that happens once always counts. Not above 0 when the cap
    /// is reached (said once per calendar).
    qsizetype roomFor(Outcome& outcome, const Event& event)
    {
        if (!repeats(event))
            return RecurrenceExpander::maxOccurrences;
        const qsizetype room = RecurrenceExpander::maxOccurrencesPerCalendar - outcome.repeated;
        if (room <= 0 && !std::exchange(outcome.full, true))
            qCWarning(calendarLog) << "Stopped repeating" << event.uid << "and the events after it:"
                                   << outcome.repeated << "occurrences in one calendar";
        return room;
    }

    /// The plan of working a series out from the range's start to `lookAhead` past its end; -1 where that is not
    /// done: for an override, or where nothing is kept across reads.
    qint64 plannedAhead(const Outcome& outcome, const Event& event) const
    {
        if (isOverride(event) || outcome.version.isEmpty())
            return -1;
        return outcome.series->plannedSteps(event, m_from, m_to + lookAhead, RecurrenceExpander::maxOccurrences);
    }

    /// Works a series out in one walk over the range and `lookAhead` past it, within `allowance`, and keeps that
    /// (flagging `keptAhead`): what the range shows of it is what the walk shows inside the range, as a walk of the
    /// range alone would (a wider walk never takes fewer steps). Where the wider walk does not end (its plan
    /// fell short, or it holds more occurrences than kept per event), the range alone is walked instead.
    Expansion expandAhead(Outcome& outcome, const Event& event, qint64 allowance, qsizetype room, bool& keptAhead)
    {
        const Instant aheadTo = m_to + lookAhead;
        const Expansion wide = expand(outcome, event, m_from, aheadTo, allowance, RecurrenceExpander::maxOccurrences);
        if (m_reader.isCancelled())
            return wide;
        // A walk cut short by the occurrences kept per event is the range's own walk up to there, where the series
        // walks its occurrences in the order of their starts: kept for the range alone then, cut where it was.
        const bool ordered = !outcome.series->movesLaterOccurrences(event);
        if (wide.result.stopped || (wide.result.reachedLimit && !ordered)) {
            Expansion exact = expand(outcome, event, allowance, room);
            exact.spent += wide.spent;
            return exact;
        }
        const bool cut = wide.result.reachedLimit;
        const bool cutInside = cut && wide.result.occurrences.last().start < m_to;
        const Instant keptTo = cut ? m_to : aheadTo;
        Expansion inRange;
        inRange.spent = wide.spent;
        CalendarSeries::Result whole; // of the range alone, without the room's cut
        whole.reachedLimit = cutInside;
        inRange.result.reachedLimit = cutInside;
        for (const CalendarSeries::Occurrence& occurrence : wide.result.occurrences) {
            const bool inside = occurrence.end == occurrence.start
                                    ? (m_from <= occurrence.start && occurrence.start < m_to)
                                    : (occurrence.start < m_to && occurrence.end > m_from);
            if (!inside)
                continue;
            whole.occurrences.append(occurrence);
            if (inRange.result.occurrences.size() >= room) {
                inRange.result.reachedLimit = true;
                continue;
            }
            inRange.result.occurrences.append(occurrence);
        }
        keepOccurrences(outcome, outcome.placeOf(&event), cut ? whole : wide.result, m_from, keptTo);
        keptAhead = true;
        return inRange;
    }

    Expansion expand(const Outcome& outcome, const Event& event, qint64 allowance, qsizetype room)
    {
        return expand(outcome, event, m_from, m_to, allowance, room);
    }

    Expansion expand(const Outcome& outcome, const Event& event, Instant from, Instant to, qint64 allowance,
                     qsizetype room)
    {
        Expansion expansion;
        const RecurrenceExpander::StopCheck stop = [this, &expansion, allowance](qint64 steps) {
            expansion.spent += steps;
            m_steps += steps;
            m_reader.m_lastReadSteps.store(m_steps);
            return m_reader.isCancelled() || expansion.spent > allowance;
        };
        if (!isOverride(event)) {
            expansion.result = outcome.series->expand(event, from, to, stop, int(room));
            return expansion;
        }
        // An override stands for one occurrence at its own time, whatever rules it repeats; whether it stands
        // is only worked out when that occurrence is in the range.
        Event single = event;
        single.rules.clear();
        single.extraStarts.clear();
        const RecurrenceExpander::Result once =
            RecurrenceExpander::expand(single, from, to, m_reader.m_local, {}, stop, int(room));
        expansion.result.reachedLimit = once.reachedLimit;
        expansion.result.stopped = once.stopped;
        if (once.occurrences.isEmpty() || once.stopped)
            return expansion;
        expansion.stands = outcome.series->overrideStands(event, from, to, stop);
        expansion.result.stopped = expansion.spent > allowance;
        for (const RecurrenceExpander::Occurrence& occurrence : once.occurrences)
            expansion.result.occurrences.append({occurrence.start, occurrence.end, &event});
        return expansion;
    }

    void keep(Outcome& outcome, Part& part, const Event& event, const CalendarSeries::Result& expansion)
    {
        if (expansion.reachedLimit)
            qCWarning(calendarLog) << "Stopped repeating" << event.uid << "at" << expansion.occurrences.size()
                                   << "occurrences";
        if (repeats(event))
            outcome.repeated += expansion.occurrences.size();
        for (const CalendarSeries::Occurrence& occurrence : expansion.occurrences) {
            const Event& source = *occurrence.source;
            // Without a UID the id is made fresh by each read that shows it (`eventsOf`).
            QString id;
            if (!event.uid.isEmpty()) {
                id = FileCalendarService::eventId(event.uid, occurrence.start);
                for (int copy = 2; outcome.ids.contains(id); ++copy)
                    id = FileCalendarService::eventId(event.uid + QLatin1Char('#') + QString::number(copy),
                                                      occurrence.start);
                outcome.ids.insert(id);
            }
            part.events.append(ScheduleEvent{id, source.title, occurrence.start, occurrence.end, source.location,
                                             source.isAllDay, outcome.calendarID, EventColor::gray});
        }
    }

    CalendarFolderReader& m_reader;
    Instant m_from;
    Instant m_to;
    ExpansionAllowance m_allowance;
    std::optional<std::pair<Instant, Instant>> m_listedRange;
    QList<Outcome*> m_outcomes; // the calendars read, in order
    QHash<QString, int> m_skippedBefore;
    QHash<std::pair<const Part*, qsizetype>, QString> m_freshIds; // ids of events without a UID, by place
    bool m_workLeft = false;
    qint64 m_steps = 0;
};

QList<ScheduleEvent> CalendarFolderReader::events(const QString& folder, Instant from, Instant to,
                                                  const QSet<QString>& calendarIDs, const CalendarRead& calendarRead)
{
    if (calendarIDs.isEmpty() || folder.isEmpty() || isCancelled())
        return {};
    // The calendar list counts the events skipped in the range shown: one skipped only in a wider range shows here.
    const std::optional<std::pair<Instant, Instant>> listedRange = m_cache.shownRange();
    m_cache.setShownRange(from, to);
    Read read(*this, from, to, listedRange);
    m_lastReadSteps.store(0);
    QHash<QString, EventColor> colors;
    for (const CalendarFolderScanner::Entry& entry : CalendarFolderScanner::scan(folder).entries) {
        if (!calendarIDs.contains(entry.id))
            continue;
        const std::optional<CalendarInfo> info = calendarInfoOf(entry, m_cache);
        if (!info)
            continue;
        colors.insert(entry.id, info->color);
        Outcome& outcome = read.outcomeFor(entry);
        if (!read.readFirst(outcome))
            return {};
        if (calendarRead)
            calendarRead(entry.id, read.eventsOf(outcome, info->color));
    }
    // Each calendar is told again once its heavier ordinary events are added, before any costly work.
    for (Outcome* outcome : read.outcomes()) {
        const bool added = read.readHeavy(*outcome);
        if (isCancelled())
            return {};
        if (added && calendarRead)
            calendarRead(outcome->calendarID, read.eventsOf(*outcome, colors.value(outcome->calendarID)));
    }
    if (!read.readSecond())
        return {};
    read.finish();
    m_workLeft.store(read.hasWorkLeft());
    return read.result(colors);
}

} // namespace wren

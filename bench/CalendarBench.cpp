// A calendars folder of 10 calendars (five .ics files, five vdir folders) holding 5,000 events, 200 of them
// weekly since 2018. Each iteration lists the calendars and reads the events of a three-week window, as the
// calendar page does on every reload. "Warm" reuses one service (files parsed once, then only checked for
// changes); "Cold" starts a new service each time, so every file is parsed. "OwnZoneMemory" reads a generated
// 1.65 MB file whose lectures use a zone the file defines, and the same file without the definition: the heap the
// parsed files hold must stay within 3 MB of each other (the counters, in MB).
//
// The first read of hostile files, each by a new service with the default allowances: "SlowEvents/20" and "/1000"
// read a timetable of three weekly lectures around 20 or 1,000 rules that step through every second of the range
// in vain; "Timetable" a lecture, ten slow rules, a tutorial, ten more, then an exam, lectures, a check-in, a
// counted series, an hourly reminder and a moved seminar; "HundredThousand" a file of 100,000 one-off events. The
// counters are the occurrences read and the events skipped or left out: they must be the same on a busy machine.
//
// "Bounds/0" to "/6" read, through the folder reader on this thread with the default allowances: 20 and 100 rules
// just under the first allowance of earlier versions beside a timetable, two rules of 600,000 steps, rules at the
// edges of the allowance with a yearly rule its plan once over-counted, a daily series with 3,000 and with 200
// overrides older than it, and a yearly rule once planned at 510,000 steps beside 1,000 rules that never fit. Each:
// a first read after a start with the passes that carry on its costly events, the same read again, and a first
// read after another start; CPU time, passes, steps, occurrences and skipped events of each (steps -1 where the
// code read does not count them). "RangesReadBefore" reads three weeks of a rule that
// fits them but not seven weeks, fresh and after seven and eighty weeks.
//
// Work kept across starts and weeks: "OrdinaryKept" reads six calendars of 40 rules that match nothing, each just
// under the first allowance, and a timetable after them, at a first start and after a restart (with the steps when
// the timetable was told); "NewWeek" the app's window over 3 costly rules that fit it, 10 that do not and 10 that
// never fit, then a week and a day later and after a restart; "OccurrencesCap" 22 costly events of 10,000
// occurrences in 11 calendars over four starts. Steps, passes and CPU time of each.

#include "CalendarBenchHostileFiles.h"
#include "CalendarBenchOwnZoneFile.h"

#include "Platform/Calendar/CalendarFolderReader.h"
#include "Platform/Calendar/FileCalendarService.h"
#include "Platform/Calendar/IcsCalendarReader.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFutureWatcher>
#include <QFile>
#include <QTemporaryDir>
#include <QTimeZone>

#include <algorithm>
#include <optional>
#include <string>

#include <time.h>

namespace {

using namespace wren;

QByteArray event(int calendar, int number, bool weekly)
{
    const QDate day = weekly ? QDate(2018, 1, 1).addDays(number % 5) : QDate(2025, 9, 1).addDays(number % 400);
    const QByteArray start = day.toString(QStringLiteral("yyyyMMdd")).toLatin1() + "T" +
                             QByteArray::number(8 + number % 10).rightJustified(2, '0') + "0000";
    QByteArray text = "BEGIN:VEVENT\r\nUID:cal" + QByteArray::number(calendar) + "-" + QByteArray::number(number) +
                      "\r\nDTSTAMP:20250101T000000Z\r\nDTSTART;TZID=Europe/Berlin:" + start +
                      "\r\nDURATION:PT1H30M\r\nSUMMARY:Event " + QByteArray::number(number) +
                      "\r\nLOCATION:Room " + QByteArray::number(number % 50) + "\r\n";
    if (weekly)
        text += "RRULE:FREQ=WEEKLY\r\n";
    return text + "END:VEVENT\r\n";
}

QByteArray wrapped(const QByteArray& events)
{
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//bench//EN\r\n" + events + "END:VCALENDAR\r\n";
}

void write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

/// 500 events per calendar, the first 20 of each weekly.
QString generateFolder(const QTemporaryDir& temp)
{
    const QString folder = temp.filePath(QStringLiteral("Calendars"));
    QDir().mkpath(folder);
    for (int calendar = 0; calendar < 10; ++calendar) {
        if (calendar < 5) {
            QByteArray events;
            for (int n = 0; n < 500; ++n)
                events += event(calendar, n, n < 20);
            write(folder + QStringLiteral("/Calendar %1.ics").arg(calendar), wrapped(events));
        } else {
            const QString vdir = folder + QStringLiteral("/synced-%1").arg(calendar);
            QDir().mkpath(vdir);
            write(vdir + QStringLiteral("/displayname"), "Synced " + QByteArray::number(calendar));
            for (int n = 0; n < 500; ++n)
                write(vdir + QStringLiteral("/%1.ics").arg(n), wrapped(event(calendar, n, n < 20)));
        }
    }
    return folder;
}

struct Setup
{
    Setup()
    {
        if (!QCoreApplication::instance()) {
            static int argc = 1;
            static char name[] = "CalendarBench";
            static char* argv[] = {name, nullptr};
            static QCoreApplication app(argc, argv);
        }
        folder = generateFolder(temp);
        defaults.set(FileCalendarService::folderKey, folder);
    }

    QTemporaryDir temp;
    QString folder;
    UserDefaults defaults;
    Calendar calendar{QTimeZone("Europe/Berlin"), QLocale(QStringLiteral("en_GB"))};
    Instant from = calendar.instant(QDate(2026, 3, 16), QTime(0, 0));
    Instant to = calendar.instant(QDate(2026, 4, 6), QTime(0, 0));
};

Setup& setup()
{
    static Setup instance;
    return instance;
}

/// The result of a service call; its last step runs on this thread's event loop, so blocking would never end.
template<class T>
T waited(QFuture<T> future)
{
    QEventLoop loop;
    QFutureWatcher<T> watcher;
    QObject::connect(&watcher, &QFutureWatcherBase::finished, &loop, &QEventLoop::quit);
    watcher.setFuture(future);
    if (!future.isFinished())
        loop.exec();
    return future.result();
}

qsizetype listAndRead(FileCalendarService& service, const Setup& s)
{
    QSet<QString> ids;
    for (const CalendarInfo& calendar : waited(service.calendars()))
        ids.insert(calendar.id);
    return waited(service.events(s.from, s.to, ids)).size();
}

void CalendarWarm(benchmark::State& state)
{
    Setup& s = setup();
    FileCalendarService service(s.defaults, s.folder, nullptr, s.calendar);
    qsizetype count = listAndRead(service, s);
    for (auto _ : state)
        count = listAndRead(service, s);
    state.counters["events"] = static_cast<double>(count);
}
BENCHMARK(CalendarWarm)->Unit(benchmark::kMillisecond);

void CalendarCold(benchmark::State& state)
{
    Setup& s = setup();
    qsizetype count = 0;
    for (auto _ : state) {
        FileCalendarService service(s.defaults, s.folder, nullptr, s.calendar);
        count = listAndRead(service, s);
    }
    state.counters["events"] = static_cast<double>(count);
}
BENCHMARK(CalendarCold)->Unit(benchmark::kMillisecond);

/// Reads a folder holding only `file` through a new service each iteration: the first read, parse included.
void firstReads(benchmark::State& state, const QByteArray& file)
{
    Setup& s = setup();
    QTemporaryDir temp;
    const QString folder = temp.filePath(QStringLiteral("Calendars"));
    QDir().mkpath(folder);
    write(folder + QStringLiteral("/Hostile.ics"), file);
    UserDefaults defaults;
    defaults.set(FileCalendarService::folderKey, folder);
    qsizetype occurrences = 0;
    int skipped = 0;
    for (auto _ : state) {
        FileCalendarService service(defaults, folder, nullptr, s.calendar);
        occurrences = listAndRead(service, s);
        state.PauseTiming();
        skipped = waited(service.calendars()).value(0).skippedEvents;
        state.ResumeTiming();
    }
    state.counters["occurrences"] = static_cast<double>(occurrences);
    state.counters["skipped"] = skipped;
}

void CalendarSlowEvents(benchmark::State& state)
{
    firstReads(state, wrapped(bench::lecturesAroundSlowRules(int(state.range(0)))));
}
BENCHMARK(CalendarSlowEvents)->Arg(20)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(3);

void CalendarTimetable(benchmark::State& state)
{
    firstReads(state, wrapped(bench::timetableWithSlowRules()));
}
BENCHMARK(CalendarTimetable)->Unit(benchmark::kMillisecond)->Iterations(3);

void CalendarHundredThousand(benchmark::State& state)
{
    firstReads(state, wrapped(bench::oneOffEvents(100000)));
}
BENCHMARK(CalendarHundredThousand)->Unit(benchmark::kMillisecond)->Iterations(3);

/// The steps of the reader's read under way or last; -1 where the reader does not count them (code before it did).
template<class Reader>
double stepsOf(const Reader& reader)
{
    if constexpr (requires { reader.lastReadSteps(); })
        return double(reader.lastReadSteps());
    else
        return -1;
}

/// This thread's CPU time in milliseconds: the reader works on the calling thread here.
double threadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

/// Whether the reader's last read left costly events to the next read of the range (code before it did not).
template<class Reader>
bool takeWorkLeft(Reader& reader)
{
    if constexpr (requires { reader.takeWorkLeft(); })
        return reader.takeWorkLeft();
    else
        return false;
}

/// One read of every calendar of `folder` through `reader`, with the passes that carry on its costly events as the
/// app's listeners make them, up to `maxPasses`: its occurrences after the first pass and after the last, the
/// passes, their steps (together and the most of one) and CPU time (into `prefix` counters), and the steps taken
/// when the calendar `watched` was told.
void measuredRead(benchmark::State& state, CalendarFolderReader& reader, const QString& folder, Instant from,
                  Instant to, const std::string& prefix, const QString& watched = {}, int maxPasses = 1000)
{
    QSet<QString> ids;
    for (const CalendarInfo& calendar : reader.calendars(folder))
        ids.insert(calendar.id);
    double toldAt = -1;
    const double began = threadCpuMs();
    double steps = 0;
    double mostSteps = 0;
    int passes = 0;
    QList<ScheduleEvent> events;
    do {
        events = reader.events(folder, from, to, ids, [&](const QString& id, const QList<ScheduleEvent>&) {
            if (id == watched && passes == 0)
                toldAt = stepsOf(reader);
        });
        if (passes++ == 0)
            state.counters[prefix + "FirstPassOccurrences"] = double(events.size());
        steps += stepsOf(reader);
        mostSteps = std::max(mostSteps, stepsOf(reader));
    } while (passes < maxPasses && takeWorkLeft(reader));
    state.counters[prefix + "Ms"] = threadCpuMs() - began;
    state.counters[prefix + "Passes"] = passes;
    state.counters[prefix + "Steps"] = steps;
    state.counters[prefix + "MostStepsOfAPass"] = mostSteps;
    state.counters[prefix + "Occurrences"] = double(events.size());
    if (!watched.isEmpty())
        state.counters[prefix + "StepsWhenTimetableTold"] = toldAt;
    int skipped = 0;
    for (const CalendarInfo& calendar : reader.calendars(folder))
        skipped += calendar.skippedEvents;
    state.counters[prefix + "Skipped"] = skipped;
}

/// The bounds cases: calendar files by name.
using Files = QList<std::pair<QString, QByteArray>>;

QByteArray timetableEvents()
{
    return bench::eventText("Lecture", "20260316T080000Z", "FREQ=WEEKLY") +
           bench::eventText("Tutorial", "20260318T100000Z", "FREQ=WEEKLY");
}

Files boundsCase(int index)
{
    switch (index) {
    case 0: // 20 rules of 498,000 steps, just under the first allowance of earlier versions, beside a timetable
        return {{"Heavy.ics", wrapped(bench::everySecondRules("Heavy", 20, 136))}, {"Timetable.ics", wrapped(timetableEvents())}};
    case 1: // the same with 100
        return {{"Heavy.ics", wrapped(bench::everySecondRules("Heavy", 100, 136))}, {"Timetable.ics", wrapped(timetableEvents())}};
    case 2: // two rules of 601,000 steps in one file
        return {{"Series.ics", wrapped(bench::everySecondFor("A", 165) + bench::everySecondFor("B", 165))}};
    case 3: // rules of 501,000, 505,000, 797,000 and 807,000 steps and a yearly one of 13,700 planned at 68,000
        return {{"Edges.ics", wrapped(bench::everySecondFor("E1", 137) + bench::everySecondFor("E2", 138) +
                                      bench::everySecondFor("E3", 219) + bench::everySecondFor("E4", 222) +
                                      bench::yearlyAtFourTimes("Yearly"))}};
    case 4: // a daily series since 2010 and 3,000 older overrides
        return {{"Daily.ics", wrapped(bench::seriesWithOlderOverrides("Daily", 3000))}};
    case 5: // and 200
        return {{"Daily.ics", wrapped(bench::seriesWithOlderOverrides("Daily", 200))}};
    default: // a yearly rule of 47,000 steps once planned at 510,000 beside 1,000 rules that never fit
        return {{"Heavy.ics", wrapped(bench::slowRules("Slow", 1000))},
                {"Yearly.ics", wrapped(bench::yearlyOverPlanned("Yearly"))}};
    }
}

/// A bounds case: a first read after a start with its passes, the same read again, and a first read after another
/// start (the skips and occurrences files kept). Counters `first...`, `again...` and `restart...`: CPU ms, passes,
/// steps, occurrences, skipped events. The 1,000 rules that never fit take 250 passes of 3.2 million steps each:
/// that case reads its first pass only (the next pass is `again`).
void CalendarBounds(benchmark::State& state)
{
    const int maxPasses = state.range(0) == 6 ? 1 : 1000;
    Setup& s = setup();
    for (auto _ : state) {
        QTemporaryDir temp;
        const QString folder = temp.filePath(QStringLiteral("Calendars"));
        QDir().mkpath(folder);
        for (const auto& [name, bytes] : boundsCase(int(state.range(0))))
            write(folder + QLatin1Char('/') + name, bytes);
        const QString skips = temp.filePath(QStringLiteral("Calendar skips.json"));
        const QString watched = QFile::exists(folder + QStringLiteral("/Timetable.ics")) ? QStringLiteral("Timetable.ics")
                                                                                          : QString();
        {
            CalendarFolderReader reader(s.calendar);
            reader.setSkipsFile(skips);
            measuredRead(state, reader, folder, s.from, s.to, "first", watched, maxPasses);
            measuredRead(state, reader, folder, s.from, s.to, "again", {}, maxPasses);
        }
        CalendarFolderReader restarted(s.calendar);
        restarted.setSkipsFile(skips);
        measuredRead(state, restarted, folder, s.from, s.to, "restart", watched, maxPasses);
    }
}
BENCHMARK(CalendarBounds)->DenseRange(0, 6)->Unit(benchmark::kMillisecond)->Iterations(1);

/// Three weeks of a rule of 607,000 steps there and 1.4 million in seven: read fresh, and after seven and eighty
/// weeks (`fresh...` and `after...` counters: the occurrences must be the same).
void CalendarRangesReadBefore(benchmark::State& state)
{
    Setup& s = setup();
    for (auto _ : state) {
        QTemporaryDir temp;
        const QString folder = temp.filePath(QStringLiteral("Calendars"));
        QDir().mkpath(folder);
        write(folder + QStringLiteral("/Nine.ics"), wrapped(bench::twentyStartsAtNine("Nine") + timetableEvents()));
        const QString skips = temp.filePath(QStringLiteral("Calendar skips.json"));
        {
            CalendarFolderReader fresh(s.calendar);
            measuredRead(state, fresh, folder, s.from, s.to, "fresh");
        }
        CalendarFolderReader reader(s.calendar);
        reader.setSkipsFile(skips);
        measuredRead(state, reader, folder, s.from, s.from + 49 * 86400.0, "sevenWeeks");
        measuredRead(state, reader, folder, s.from, s.from + 560 * 86400.0, "eightyWeeks");
        measuredRead(state, reader, folder, s.from, s.to, "after");
        CalendarFolderReader restarted(s.calendar);
        restarted.setSkipsFile(skips);
        measuredRead(state, restarted, folder, s.from, s.to, "restart");
    }
}
BENCHMARK(CalendarRangesReadBefore)->Unit(benchmark::kMillisecond)->Iterations(1);

/// Writes `files` into a new calendars folder inside `temp`; its path.
QString folderOf(const QTemporaryDir& temp, const Files& files)
{
    const QString folder = temp.filePath(QStringLiteral("Calendars"));
    QDir().mkpath(folder);
    for (const auto& [name, bytes] : files)
        write(folder + QLatin1Char('/') + name, bytes);
    return folder;
}

/// Six calendars of 40 rules that match nothing, each just under the first allowance, and a timetable calendar
/// after them: a first start and a restart (`first...` and `restart...`), the steps taken when the timetable was
/// told among them.
void CalendarOrdinaryKept(benchmark::State& state)
{
    Setup& s = setup();
    for (auto _ : state) {
        QTemporaryDir temp;
        Files files;
        for (int calendar = 1; calendar <= 6; ++calendar) {
            QByteArray rules;
            for (int rule = 0; rule < 40; ++rule)
                rules += bench::emptySecondsFor("Empty" + QByteArray::number(calendar * 100 + rule), 88'000);
            files.append({QStringLiteral("Heavy %1.ics").arg(calendar), wrapped(rules)});
        }
        files.append({QStringLiteral("Timetable.ics"), wrapped(timetableEvents())});
        const QString folder = folderOf(temp, files);
        const QString skips = temp.filePath(QStringLiteral("Calendar skips.json"));
        const QString watched = QStringLiteral("Timetable.ics");
        {
            CalendarFolderReader reader(s.calendar);
            reader.setSkipsFile(skips);
            measuredRead(state, reader, folder, s.from, s.to, "first", watched);
        }
        CalendarFolderReader restarted(s.calendar);
        restarted.setSkipsFile(skips);
        measuredRead(state, restarted, folder, s.from, s.to, "restart", watched);
    }
}
BENCHMARK(CalendarOrdinaryKept)->Unit(benchmark::kMillisecond)->Iterations(1);

/// The app's window (a Monday and 21 days) over 3 costly rules that fit it, 10 that do not and 10 that never fit:
/// read with all its passes, then the window a week later, then a day later still, then after a restart
/// (`first...`, `week...`, `day...`, `restart...`).
void CalendarNewWeek(benchmark::State& state)
{
    Setup& s = setup();
    for (auto _ : state) {
        QTemporaryDir temp;
        QByteArray events = timetableEvents();
        for (int rule = 0; rule < 3; ++rule)
            events += bench::startsAtNine("Fits" + QByteArray::number(rule), 20);
        for (int rule = 0; rule < 10; ++rule)
            events += bench::startsAtNine("Over" + QByteArray::number(rule), 40);
        events += bench::slowRules("Never", 10);
        const QString folder = folderOf(temp, {{QStringLiteral("Costly.ics"), wrapped(events)}});
        const QString skips = temp.filePath(QStringLiteral("Calendar skips.json"));
        const Instant week = s.calendar.instant(QDate(2026, 3, 23), QTime(0, 0));
        const Instant day = s.calendar.instant(QDate(2026, 3, 24), QTime(0, 0));
        {
            CalendarFolderReader reader(s.calendar);
            reader.setSkipsFile(skips);
            measuredRead(state, reader, folder, s.from, s.to, "first");
            measuredRead(state, reader, folder, week, week + 21 * 86400.0, "week");
            measuredRead(state, reader, folder, day, day + 21 * 86400.0, "day");
        }
        CalendarFolderReader restarted(s.calendar);
        restarted.setSkipsFile(skips);
        measuredRead(state, restarted, folder, day, day + 21 * 86400.0, "restart");
    }
}
BENCHMARK(CalendarNewWeek)->Unit(benchmark::kMillisecond)->Iterations(1);

/// 22 costly events of 10,000 occurrences in 11 calendars, more than the occurrences file kept before: four
/// starts (`start1...` to `start4...`).
void CalendarOccurrencesCap(benchmark::State& state)
{
    Setup& s = setup();
    for (auto _ : state) {
        QTemporaryDir temp;
        Files files;
        for (int calendar = 0; calendar < 11; ++calendar)
            files.append({QStringLiteral("Busy %1.ics").arg(calendar, 2, 10, QLatin1Char('0')),
                          wrapped(bench::tenThousandEveryTenSeconds("A" + QByteArray::number(calendar), "20260316T000000Z") +
                                  bench::tenThousandEveryTenSeconds("B" + QByteArray::number(calendar), "20260320T000000Z"))});
        const QString folder = folderOf(temp, files);
        const QString skips = temp.filePath(QStringLiteral("Calendar skips.json"));
        for (int start = 1; start <= 4; ++start) {
            CalendarFolderReader reader(s.calendar);
            reader.setSkipsFile(skips);
            measuredRead(state, reader, folder, s.from, s.to, "start" + std::to_string(start));
        }
    }
}
BENCHMARK(CalendarOccurrencesCap)->Unit(benchmark::kMillisecond)->Iterations(1);

void CalendarOwnZoneMemory(benchmark::State& state)
{
    const Calendar& local = setup().calendar;
    const QByteArray withZone = bench::ownZoneCalendarFile(true);
    const QByteArray withoutZone = bench::ownZoneCalendarFile(false);
    IcsCalendarReader::parse(bench::ownZoneCalendarFile(true, 10), local); // zone data loaded once per process
    const auto held = [&local](const QByteArray& text) {
        const long long before = bench::heapInUse();
        std::optional<IcsCalendarReader::File> file = IcsCalendarReader::parse(text, local);
        const long long after = bench::heapInUse();
        benchmark::DoNotOptimize(file);
        return after - before;
    };
    long long own = 0;
    long long none = 0;
    for (auto _ : state) {
        own = held(withZone);
        none = held(withoutZone);
    }
    constexpr double megabyte = 1024.0 * 1024.0;
    state.counters["fileMB"] = withZone.size() / 1e6;
    state.counters["ownZoneMB"] = own / megabyte;
    state.counters["noZoneMB"] = none / megabyte;
    state.counters["overBudget"] = own - none > 3 * megabyte ? 1 : 0;
}
BENCHMARK(CalendarOwnZoneMemory)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

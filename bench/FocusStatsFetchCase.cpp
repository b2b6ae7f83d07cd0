// The focus-session history as the statistics screen gets it at start-up: the database fetch of every session
// (`Queries::focusSessions` on a newly opened reader, as the first observation runs it) from a file holding the
// sessions in random time order, as a student's history is recorded, then one refresh of the statistics. The
// fetch should grow linearly: "per_session_us" stays about the same at 20,000 and 100,000 sessions.

#include "WrenCore/Calendar.h"
#include "WrenCore/Focus/HeatmapGrid.h"
#include "WrenCore/Focus/Stats.h"
#include "WrenCore/Focus/StudyBalance.h"
#include "WrenCore/Focus/WeekSummary.h"
#include "WrenCore/FocusSession.h"
#include "WrenStore/AppDatabase.h"
#include "WrenStore/Queries.h"
#include "WrenStore/Records/FocusSessionRecord.h"
#include "WrenStore/Records/Query.h"
#include "WrenStore/Records/RecordOps.h"

#include <QDate>
#include <QTemporaryDir>
#include <QTime>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <random>

namespace {

using namespace wren;

const Calendar& fetchCaseCalendar()
{
    static const Calendar berlin(QTimeZone("Europe/Berlin"), QLocale(QStringLiteral("en_GB")));
    return berlin;
}

const Instant fetchCaseNow = fetchCaseCalendar().instant(QDate(2025, 3, 12), QTime(12, 0));

/// A data folder whose database holds `count` sessions over the last ten years, inserted in random time order.
struct SessionFile
{
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("Wrenfold.sqlite"));

    explicit SessionFile(int count)
    {
        AppDatabase database = AppDatabase::open(path, dir.filePath(QStringLiteral("Backups")), fetchCaseNow,
                                                 fetchCaseCalendar());
        std::mt19937_64 random(20250312u + unsigned(count));
        std::uniform_real_distribution<double> when(fetchCaseNow.unixSeconds() - 3652 * 86400.0,
                                                    fetchCaseNow.unixSeconds());
        std::uniform_int_distribution<int> length(5, 180);
        std::uniform_int_distribution<int> pick(0, 99);
        database.writer().write([&](Database& db) {
            for (int i = 0; i < count; ++i) {
                FocusSession s;
                s.id = QUuid::createUuid();
                s.startedAt = Instant(when(random));
                s.plannedSeconds = length(random) * 60.0;
                const int roll = pick(random);
                s.outcome = roll < 70   ? FocusSession::Outcome::completed
                            : roll < 90 ? FocusSession::Outcome::gaveUp
                                        : FocusSession::Outcome::leftAllowedApps;
                s.focusedSeconds = s.isCompleted() ? s.plannedSeconds : s.plannedSeconds / 2;
                s.endedAt = s.startedAt + s.focusedSeconds;
                s.coins = 10;
                s.species = QStringLiteral("oak");
                RecordOps::insert(db, s);
            }
        });
    }

    static SessionFile& of(int count)
    {
        static std::map<int, std::unique_ptr<SessionFile>> files;
        std::unique_ptr<SessionFile>& file = files[count];
        if (!file)
            file = std::make_unique<SessionFile>(count);
        return *file;
    }
};

/// Each iteration opens the file anew (untimed), so the fetch meets a cold page cache as the app's first does.
QList<FocusSession> fetchOnNewReader(benchmark::State& state, const SessionFile& file)
{
    state.PauseTiming();
    auto database = std::make_unique<AppDatabase>(
        AppDatabase::open(file.path, file.dir.filePath(QStringLiteral("Backups")), fetchCaseNow, fetchCaseCalendar()));
    state.ResumeTiming();
    QList<FocusSession> sessions = database->writer().read(&Queries::focusSessions);
    state.PauseTiming();
    database.reset();
    state.ResumeTiming();
    return sessions;
}

void FocusSessionsFetch(benchmark::State& state)
{
    const int count = int(state.range(0));
    const SessionFile& file = SessionFile::of(count);
    for (auto _ : state) {
        const QList<FocusSession> sessions = fetchOnNewReader(state, file);
        if (sessions.size() != count)
            state.SkipWithError("wrong count");
    }
    state.counters["per_session_us"] = benchmark::Counter(
        double(count) / 1e6, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(FocusSessionsFetch)
    ->Arg(20'000)
    ->Arg(100'000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The ways to keep that fetch linear, side by side on the same files: 0 the readers as the app opens them (the
// file mapped into memory), 1 SQLite's default 2 MiB page cache (the fetch as it was), 2 a 32 MiB page cache, 3
// the table read in file order and sorted (no index serves the order). Each on a newly opened reader.
void FocusSessionsFetchWay(benchmark::State& state)
{
    const int count = int(state.range(0));
    const int way = int(state.range(1));
    const SessionFile& file = SessionFile::of(count);
    for (auto _ : state) {
        state.PauseTiming();
        auto database = std::make_unique<AppDatabase>(AppDatabase::open(
            file.path, file.dir.filePath(QStringLiteral("Backups")), fetchCaseNow, fetchCaseCalendar()));
        state.ResumeTiming();
        const QList<FocusSession> sessions = database->writer().read([way](Database& db) {
            if (way != 0)
                db.fetchOne(QStringLiteral("PRAGMA mmap_size = 0"), [](const Row& row) { return row.value<qint64>(0); });
            if (way == 2)
                db.execute(QStringLiteral("PRAGMA cache_size = -32768"));
            QList<FocusSession> fetched = way == 3 ? Query<FocusSession>().order("+startedAt DESC").fetchAll(db)
                                                   : Queries::focusSessions(db);
            if (way == 2)
                db.execute(QStringLiteral("PRAGMA cache_size = -2000"));
            return fetched;
        });
        state.PauseTiming();
        database.reset();
        state.ResumeTiming();
        if (sessions.size() != count)
            state.SkipWithError("wrong count");
    }
    state.counters["per_session_us"] = benchmark::Counter(
        double(count) / 1e6, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(FocusSessionsFetchWay)
    ->ArgsProduct({{20'000, 100'000}, {0, 1, 2, 3}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The fetch and then the refresh of FocusStatsRefresh over what it fetched: the whole work of the statistics
// screen's first showing at 20,000 sessions.
void FocusStatsFetchAndRefresh(benchmark::State& state)
{
    const SessionFile& file = SessionFile::of(20'000);
    const Calendar& calendar = fetchCaseCalendar();
    QList<ItemGroup> groups;
    for (auto _ : state) {
        const QList<FocusSession> sessions = fetchOnNewReader(state, file);
        QList<Stats::Entry> entries;
        entries.reserve(sessions.size());
        for (const FocusSession& s : sessions)
            entries.append(Stats::statsEntry(s));
        const Stats::Interval week = Stats::week(fetchCaseNow, calendar);
        benchmark::DoNotOptimize(Stats::days(week, calendar));
        benchmark::DoNotOptimize(Stats::dailyByGroup(entries, week, calendar));
        benchmark::DoNotOptimize(Stats::totalsByGroup(entries, week));
        benchmark::DoNotOptimize(Stats::weeklyTotals(entries, fetchCaseNow, 8, calendar));
        benchmark::DoNotOptimize(WeekSummary::make(sessions, fetchCaseNow, calendar));
        benchmark::DoNotOptimize(StudyBalance::parts(sessions, groups, fetchCaseNow, calendar));
        const QHash<Instant, double> byDay = HeatmapGrid::minutesByDay(sessions, calendar);
        benchmark::DoNotOptimize(HeatmapGrid::build(byDay, fetchCaseNow, 53, calendar));
    }
}
BENCHMARK(FocusStatsFetchAndRefresh)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace

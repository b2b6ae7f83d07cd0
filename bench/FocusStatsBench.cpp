// One refresh of the statistics screen and the home page's focus card over ten years of sessions, each function
// alone, and the naive per-session QDateTime day start for comparison. The refresh should stay below 5 ms.

#include "WrenCore/Calendar.h"
#include "WrenCore/Focus/HeatmapGrid.h"
#include "WrenCore/Focus/Stats.h"
#include "WrenCore/Focus/StudyBalance.h"
#include "WrenCore/Focus/WeekSummary.h"
#include "WrenCore/FocusSession.h"
#include "WrenCore/ItemGroup.h"

#include "FocusStatsData.h"

#include <QDate>
#include <QTime>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>

namespace {

using namespace wren;

using Data = wren::bench::FocusStatsData;

// Medians of a few runs, the figure the budget is set in.
#define FOCUS_BENCHMARK(f) BENCHMARK(f)->Unit(benchmark::kMicrosecond)->Repetitions(7)->ReportAggregatesOnly(true)

// The ten years of sessions are built once, on the first call, and each benchmark here then reads
// that same const object, so their timings compare like with like.
const Data& data()
{
    static const Data d;
    return d;
}

// Times the chain from raw sessions to finished results. The entries and the per-day minutes are
// each built once per pass and handed on to the calls that need them, so the total can differ from
// the sum of the single benchmarks below.
void FocusStatsRefresh(benchmark::State& state)
{
    const Data& d = data();
    for (auto _ : state) {
        // Made afresh inside the loop, although the data already holds a ready list, because the
        // conversion of all 20,000 sessions counts towards the refresh.
        const QList<Stats::Entry> entries = d.makeEntries();
        const Stats::Interval week = Stats::week(d.now, d.calendar);
        benchmark::DoNotOptimize(Stats::days(week, d.calendar));
        benchmark::DoNotOptimize(Stats::dailyByGroup(entries, week, d.calendar));
        benchmark::DoNotOptimize(Stats::totalsByGroup(entries, week));
        benchmark::DoNotOptimize(Stats::weeklyTotals(entries, d.now, 8, d.calendar));
        benchmark::DoNotOptimize(WeekSummary::make(d.sessions, d.now, d.calendar));
        benchmark::DoNotOptimize(StudyBalance::parts(d.sessions, d.groups, d.now, d.calendar));
        const QHash<Instant, double> byDay = HeatmapGrid::minutesByDay(d.sessions, d.calendar);
        benchmark::DoNotOptimize(HeatmapGrid::build(byDay, d.now, 53, d.calendar));
    }
}
FOCUS_BENCHMARK(FocusStatsRefresh);

// What minutesByDay would cost with one QDateTime conversion per session.
void FocusStatsNaiveMinutesByDay(benchmark::State& state)
{
    const Data& d = data();
    for (auto _ : state) {
        QHash<Instant, double> byDay;
        // A day's first session inserts 0.0 through operator[] and later ones add to it: sessions
        // of 1,500 s and 2,700 s on one day leave 25 + 45 = 70 minutes.
        for (const FocusSession& s : d.sessions)
            byDay[d.calendar.startOfDay(s.startedAt)] += s.focusedSeconds / 60.0;
        benchmark::DoNotOptimize(byDay);
    }
}
FOCUS_BENCHMARK(FocusStatsNaiveMinutesByDay);

// Each pass allocates, fills and frees a new list, so the memory work is part of the figure.
void FocusStatsEntries(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(data().makeEntries());
}
FOCUS_BENCHMARK(FocusStatsEntries);

void FocusStatsDailyByGroup(benchmark::State& state)
{
    const Data& d = data();
    // Worked out before the loop, so that only the grouping is timed.
    const Stats::Interval week = Stats::week(d.now, d.calendar);
    for (auto _ : state)
        benchmark::DoNotOptimize(Stats::dailyByGroup(d.entries, week, d.calendar));
}
FOCUS_BENCHMARK(FocusStatsDailyByGroup);

void FocusStatsTotalsByGroup(benchmark::State& state)
{
    const Data& d = data();
    const Stats::Interval week = Stats::week(d.now, d.calendar);
    for (auto _ : state)
        benchmark::DoNotOptimize(Stats::totalsByGroup(d.entries, week));
}
FOCUS_BENCHMARK(FocusStatsTotalsByGroup);

void FocusStatsWeeklyTotals8(benchmark::State& state)
{
    // The benchmarks on entries read the prebuilt list, which leaves the conversion out of their
    // time.
    const Data& d = data();
    for (auto _ : state)
        benchmark::DoNotOptimize(Stats::weeklyTotals(d.entries, d.now, 8, d.calendar));
}
FOCUS_BENCHMARK(FocusStatsWeeklyTotals8);

void FocusStatsWeekSummary(benchmark::State& state)
{
    const Data& d = data();
    for (auto _ : state)
        benchmark::DoNotOptimize(WeekSummary::make(d.sessions, d.now, d.calendar));
}
FOCUS_BENCHMARK(FocusStatsWeekSummary);

void FocusStatsStudyBalance(benchmark::State& state)
{
    // The groups come as six active courses and then two archived ones; about one session in nine
    // belongs to no course.
    const Data& d = data();
    for (auto _ : state)
        benchmark::DoNotOptimize(StudyBalance::parts(d.sessions, d.groups, d.now, d.calendar));
}
FOCUS_BENCHMARK(FocusStatsStudyBalance);

void FocusStatsMinutesByDay(benchmark::State& state)
{
    const Data& d = data();
    for (auto _ : state)
        benchmark::DoNotOptimize(HeatmapGrid::minutesByDay(d.sessions, d.calendar));
}
FOCUS_BENCHMARK(FocusStatsMinutesByDay);

void FocusStatsBuild53(benchmark::State& state)
{
    const Data& d = data();
    // Built outside the loop to leave its cost to FocusStatsMinutesByDay. The map still covers the
    // whole ten years, up to about 3,650 days, as it does in the refresh.
    const QHash<Instant, double> byDay = HeatmapGrid::minutesByDay(d.sessions, d.calendar);
    for (auto _ : state)
        benchmark::DoNotOptimize(HeatmapGrid::build(byDay, d.now, 53, d.calendar));
}
FOCUS_BENCHMARK(FocusStatsBuild53);

} // namespace

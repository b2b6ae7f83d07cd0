// The Stats tab over ten years of sessions (about 20,000): one week step, which computes the week's figures from
// every stored session, updates the header, charts and breakdown in place and paints the tab into an image.
// Budget: 16 ms median. The "This year" card refreshed on its own (the year's grid from every session, the
// heatmap updated and painted) has the same budget.

#include "FocusStatsData.h"
#include "Screens/ScreenModels.h"

#include "Features/Focus/Stats/StatsFigures.h"
#include "Features/Focus/Stats/StatsView.h"
#include "Features/Focus/Stats/YearHeatmap.h"
#include "Models/AppEnvironment.h"
#include "Models/FocusModel.h"
#include "Models/LibraryModel.h"
#include "Platform/AppPaths.h"
#include "WrenCore/Clock.h"
#include "WrenCore/Focus/HeatmapGrid.h"
#include "WrenStore/AppDatabase.h"
#include "WrenStore/Database/Database.h"
#include "WrenStore/Records/FocusSessionRecord.h"
#include "WrenStore/Records/ItemGroupRecord.h"
#include "WrenStore/Records/RecordOps.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>

#include <algorithm>

#include <benchmark/benchmark.h>

namespace {

constexpr QSize kStatsTabSize(900, 1400);

/// The ten years moved so that the last of them ends now, so this week and the ones before it hold sessions.
void fillTenYearsOfSessions(const wren::AppPaths& paths, const wren::Calendar& calendar)
{
    const wren::bench::FocusStatsData data;
    const double shift = wren::SystemClock().now() - data.now;
    QDir().mkpath(paths.root());
    wren::AppDatabase database =
        wren::AppDatabase::open(paths.database(), paths.backups(), wren::SystemClock().now(), calendar);
    database.writer().write([&](wren::Database& db) {
        for (const wren::ItemGroup& group : data.groups)
            wren::RecordOps::insert(db, group);
        for (wren::FocusSession session : data.sessions) {
            session.startedAt = session.startedAt + shift;
            session.endedAt = session.endedAt + shift;
            wren::RecordOps::insert(db, session);
        }
    });
}

wren::bench::ScreenModels& tenYearModels()
{
    static wren::bench::ScreenModels* models = [] {
        auto* made = wren::bench::ScreenModels::over(fillTenYearsOfSessions).release();
        qAddPostRoutine([] { delete models; });
        return made;
    }();
    return *models;
}

void paintStatsTab(wren::StatsView& view)
{
    QImage image(kStatsTabSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    view.render(&image);
    benchmark::DoNotOptimize(image.constBits());
}

/// Back and forth between this week and the one before, as the chevrons do.
void BM_StatsScreenWeekStep(benchmark::State& state)
{
    const wren::FocusContext& context = tenYearModels().focusContext();
    wren::StatsView view(context);
    view.resize(kStatsTabSize);
    view.show();
    paintStatsTab(view);
    qint64 offset = 0;
    for (auto _ : state) {
        offset = offset == 0 ? -1 : 0;
        view.setWeekOffset(offset);
        paintStatsTab(view);
    }
    state.counters["sessions"] = static_cast<double>(context.focus.sessions().size());
    state.counters["budget_ms"] = 16;
}

/// The figures alone: the share of the step that reads every session.
void BM_StatsScreenFiguresAlone(benchmark::State& state)
{
    const wren::FocusContext& context = tenYearModels().focusContext();
    const wren::Calendar calendar = context.environment.currentCalendar();
    for (auto _ : state) {
        const auto figures = wren::StatsFigures::compute(context.focus.sessions(), context.library.activeGroups(),
                                                         context.library.archivedGroups(),
                                                         context.environment.clock.now(), -1, calendar);
        benchmark::DoNotOptimize(figures.total);
    }
}

/// The paint alone: the share of the step that draws the tab.
void BM_StatsScreenPaintAlone(benchmark::State& state)
{
    wren::StatsView view(tenYearModels().focusContext());
    view.resize(kStatsTabSize);
    view.show();
    paintStatsTab(view);
    for (auto _ : state)
        paintStatsTab(view);
}

/// The year card's refresh: minutes per day of every session, the 53-week grid, the heatmap given it and painted.
/// The moment steps back and forth by a day so that each grid differs from the one before.
void BM_StatsScreenYearCard(benchmark::State& state)
{
    const wren::FocusContext& context = tenYearModels().focusContext();
    const wren::Calendar calendar = context.environment.currentCalendar();
    wren::YearHeatmap heatmap(wren::HeatmapGrid{}, wren::StatsView::yearCell, wren::StatsView::yearGap, calendar);
    heatmap.resize(724, 140);
    heatmap.show();
    QImage image(heatmap.size(), QImage::Format_ARGB32_Premultiplied);
    const wren::Instant now = context.environment.clock.now();
    bool yesterday = false;
    for (auto _ : state) {
        yesterday = !yesterday;
        const wren::Instant moment = yesterday ? now - 86'400.0 : now;
        const auto minutes = wren::HeatmapGrid::minutesByDay(context.focus.sessions(), calendar);
        heatmap.setGrid(wren::HeatmapGrid::build(minutes, moment, wren::StatsView::yearWeeks, calendar), calendar);
        image.fill(Qt::transparent);
        heatmap.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["sessions"] = static_cast<double>(context.focus.sessions().size());
    state.counters["budget_ms"] = 16;
}

} // namespace

BENCHMARK(BM_StatsScreenYearCard)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true)
    ->ComputeStatistics("max", [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); })
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StatsScreenWeekStep)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true)
    ->ComputeStatistics("max", [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); })
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StatsScreenPaintAlone)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StatsScreenFiguresAlone)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

// The Focus page on its Timer tab (the set-up view in its garden), built and painted into an image, as the first
// frame after a switch to the page costs. Budget: 16 ms median once warm; the first build (cold caches, fonts)
// is reported as its own case.

#include "Screens/ScreenModels.h"

#include "Features/Focus/FocusView.h"
#include "Features/Focus/Timer/Garden.h"
#include "Models/AppEnvironment.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>

#include <algorithm>

#include <benchmark/benchmark.h>

namespace {

constexpr QSize kFocusPageSize(820, 700);

void buildAndPaintFocusPage()
{
    wren::FocusView view(wren::bench::ScreenModels::shared().focusContext());
    view.resize(kFocusPageSize);
    view.show();
    QImage image(kFocusPageSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    view.render(&image);
    benchmark::DoNotOptimize(image.constBits());
}

void BM_FocusPageFirstBuild(benchmark::State& state)
{
    wren::bench::ScreenModels::shared();
    for (auto _ : state)
        buildAndPaintFocusPage();
}

void BM_FocusPageTimer(benchmark::State& state)
{
    wren::bench::ScreenModels::shared();
    for (auto _ : state) {
        buildAndPaintFocusPage();
        state.PauseTiming();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    state.counters["budget_ms"] = 16;
}

} // namespace

/// The garden card alone at the set-up view's size: the page's share that its backdrop costs.
void BM_FocusPageGardenAlone(benchmark::State& state)
{
    const wren::FocusContext& context = wren::bench::ScreenModels::shared().focusContext();
    const QSize size(620, 320);
    for (auto _ : state) {
        wren::Garden garden(context.environment.clock, context.art, context.environment.currentCalendar);
        garden.resize(size);
        garden.show();
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        garden.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}

// Registered first so that it meets the cold caches.
BENCHMARK(BM_FocusPageFirstBuild)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FocusPageTimer)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true)
    ->ComputeStatistics("max", [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); })
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FocusPageGardenAlone)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

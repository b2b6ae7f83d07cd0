// The tree shop's drawer opened over the set-up view and painted on each of its four tabs (all 32 cards), as a
// student browsing the shop sees it. Budgets: 150 ms with an empty preview cache (every plant drawn once), 16 ms
// median once the previews are kept.

#include "Screens/ScreenModels.h"

#include "Features/Focus/ArtWidgets/ArtEnvironment.h"
#include "Features/Focus/PlantPixmapCache.h"
#include "Features/Focus/Shop/TreeDrawer.h"
#include "Features/Focus/Timer/SetupView.h"

#include <QCoreApplication>
#include <QImage>

#include <algorithm>
#include <memory>

#include <benchmark/benchmark.h>

namespace {

constexpr QSize kShopBenchSetupSize(620, 640);

/// A set-up view shown offscreen whose drawer opens at once (reduced motion), made once.
struct ShopBenchHost
{
    ShopBenchHost()
        : art(&wren::bench::ScreenModels::shared().focusContext().art),
          view(wren::bench::ScreenModels::shared().focusContext(), art)
    {
        art.setReduceMotion(true);
        view.resize(kShopBenchSetupSize);
        view.show();
        QCoreApplication::processEvents();
    }

    wren::ArtEnvironment art;
    wren::SetupView view;
};

ShopBenchHost& shopBenchHost()
{
    static auto* host = new ShopBenchHost;
    return *host;
}

void openShopOnEveryTab()
{
    wren::SetupView& view = shopBenchHost().view;
    view.setShowingTrees(true);
    wren::TreeDrawer* drawer = view.drawer();
    QImage image(drawer->size(), QImage::Format_ARGB32_Premultiplied);
    for (const wren::TreeShop::Tab tab : wren::TreeShop::allTabs) {
        drawer->setTab(tab);
        // The layouts settle and the old cards go, as the event loop does before the next frame. The window's own
        // repaint (the garden under the panel) is the garden's cost, measured by FocusPageGardenAlone.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        image.fill(Qt::transparent);
        drawer->render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
    view.setShowingTrees(false);
}

void BM_ShopDrawerColdPreviews(benchmark::State& state)
{
    shopBenchHost();
    for (auto _ : state) {
        state.PauseTiming();
        wren::PlantPixmapCache::clear();
        state.ResumeTiming();
        openShopOnEveryTab();
        state.PauseTiming();
        // The event loop between two openings: the window repaints, the closed drawer goes.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    state.counters["budget_ms"] = 150;
}

void BM_ShopDrawerWarm(benchmark::State& state)
{
    shopBenchHost();
    openShopOnEveryTab(); // previews in the cache
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (auto _ : state) {
        openShopOnEveryTab();
        state.PauseTiming();
        // The event loop between two openings: the window repaints, the closed drawer goes.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    state.counters["budget_ms"] = 16;
}

} // namespace

BENCHMARK(BM_ShopDrawerColdPreviews)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->ComputeStatistics("max", [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); })
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShopDrawerWarm)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true)
    ->ComputeStatistics("max", [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); })
    ->Unit(benchmark::kMillisecond);

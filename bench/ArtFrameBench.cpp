// One frame of the plant view as its timer draws it: `paintTree` of the 200 × 200 frame with its bleed into a
// 248 × 280 point image at device pixel ratio 2. Budget: a median of 1 ms per frame over 11 repetitions, for every
// plant (20 frames a second must leave the main thread nearly idle).
//
//   BM_TreeFrame/sprout        the oak sprout swaying, t advancing 0.05 s a frame
//   BM_TreeFrame/sproutDying   the same halfway through dying: the whole stack through the tone's layer

#include "Features/Focus/Art/TreeArt.h"
#include "Features/Focus/Art/WindSample.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

constexpr double frameStart = 789'000'000;

void BM_TreeFrame(benchmark::State& state, double deadness)
{
    const QRectF bleed = wren::TreeArt::bleedBounds;
    constexpr double dpr = 2;
    QImage image((bleed.size() * dpr).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    wren::TreeParams params;
    params.species = wren::TreeSpecies::oak;
    params.progress = 0.3;
    params.deadness = deadness;
    double t = frameStart;
    for (auto _ : state) {
        // As the view draws a frame: clear, then paint.
        image.fill(Qt::transparent);
        params.wind = wren::WindSample::swaying(t, 1);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        wren::paintTree(painter, QRectF(-bleed.topLeft(), QSizeF(200, 200)), params);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
        t += 0.05;
    }
    state.counters["budget_ms"] = 1.0;
}

} // namespace

BENCHMARK_CAPTURE(BM_TreeFrame, sprout, 0.0)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(11)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_TreeFrame, sproutDying, 0.5)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(11)
    ->ReportAggregatesOnly(true);

// One frame of a grown animal as the plant view's 125 ms timer draws it: `paintTree` of the 200 × 200 frame with
// its bleed at device pixel ratio 2, the animal flattened into its own layer (about 676 × 728 pixels) and
// saturated. Budget: a median of 2 ms per frame over 11 repetitions.
//
//   BM_AnimalFrame/goldenRetriever   the largest four-legged drawing, breathing, bobbing and wagging
//   BM_AnimalFrame/parrot            the parrot swaying, its tail reaching below the frame

namespace {

void BM_AnimalFrame(benchmark::State& state, wren::TreeSpecies species)
{
    const QRectF bleed = wren::TreeArt::bleedBounds;
    constexpr double dpr = 2;
    QImage image((bleed.size() * dpr).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    wren::TreeParams params;
    params.species = species;
    params.progress = 1;
    double t = frameStart;
    for (auto _ : state) {
        image.fill(Qt::transparent);
        params.wind = wren::WindSample::swaying(t, 1);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        wren::paintTree(painter, QRectF(-bleed.topLeft(), QSizeF(200, 200)), params);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
        t += 0.125;
    }
    state.counters["budget_ms"] = 2.0;
}

} // namespace

BENCHMARK_CAPTURE(BM_AnimalFrame, goldenRetriever, wren::TreeSpecies::goldenRetriever)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(11)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_AnimalFrame, parrot, wren::TreeSpecies::parrot)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(11)
    ->ReportAggregatesOnly(true);

// One frame of the plant view as its timer draws it: `paintTree` of the 200 × 200 frame with its bleed into a
// 248 × 280 point image at device pixel ratio 2. Budget: a median of 1 ms per frame over 11 repetitions, for every
// plant (20 frames a second must leave the main thread nearly idle).
//
//   BM_TreeFrame/sprout        the oak sprout swaying, t advancing 0.05 s a frame
//   BM_TreeFrame/sproutDying   the same halfway through dying: the whole stack through the tone's layer
//   BM_TreeFrame/oak           the grown oak swaying, its cluster sprites warm

#include "Features/Focus/Art/TreeArt.h"
#include "Features/Focus/Art/Wind.h"
#include "Features/Focus/Art/WindSample.h"
#include "Features/Focus/ArtWidgets/GardenRenderer.h"

#include <QGuiApplication>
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

namespace {

void BM_TreeFrameGrown(benchmark::State& state, wren::TreeSpecies species)
{
    const QRectF bleed = wren::TreeArt::bleedBounds;
    constexpr double dpr = 2;
    QImage image((bleed.size() * dpr).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    wren::TreeParams params;
    params.species = species;
    params.progress = 1;
    double t = frameStart;
    const auto frame = [&] {
        image.fill(Qt::transparent);
        params.wind = wren::WindSample::swaying(t, 1);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        wren::paintTree(painter, QRectF(-bleed.topLeft(), QSizeF(200, 200)), params);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
        t += 0.05;
    };
    // The view has drawn this tree before: its sprites are in the cache.
    frame();
    for (auto _ : state)
        frame();
    state.counters["budget_ms"] = 1.0;
}

} // namespace

BENCHMARK_CAPTURE(BM_TreeFrameGrown, oak, wren::TreeSpecies::oak)
    ->Name("BM_TreeFrame/oak")
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(11)
    ->ReportAggregatesOnly(true);

// One frame of the garden as `GardenScene` paints it: the 600 × 320 card at device pixel ratio 2 through its
// renderer, the backdrop cache warm, a swaying grown oak, wind species oak at a time of strong wind (its leaves
// draw once the particle effects provide them), t advancing 0.05 s a frame. Budget: a median of 4 ms per frame
// over 11 repetitions, the whole garden frame.
//
//   BM_GardenFrame/clear       the default weather
//   BM_GardenFrame/heavyRain   heavy rain under full cloud cover, animating (the trophy room reuses the layers)

namespace {

/// The first frame time from `frameStart` whose wind is at least 0.95 strong.
double gardenBenchStrongWind()
{
    double t = frameStart;
    while (wren::Wind::strength(t) < 0.95)
        t += 0.05;
    return t;
}

void BM_GardenFrame(benchmark::State& state, bool heavyRain)
{
    // The renderer's images need no display; a GUI application object keeps Qt's fonts and pixmaps content.
    static int argc = 1;
    static char name[] = "ArtFrameBench";
    static char* argv[] = {name, nullptr};
    if (!QGuiApplication::instance()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        new QGuiApplication(argc, argv);
    }
    constexpr double dpr = 2;
    const QRectF card(wren::GardenArt::shadowMargins.left(), wren::GardenArt::shadowMargins.top(), 600, 320);
    const QSizeF widget = card.marginsAdded(wren::GardenArt::shadowMargins).size();
    QImage image((widget * dpr).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);

    wren::GardenParams params;
    params.date = wren::Instant::fromReferenceSeconds(frameStart);
    params.windSpecies = wren::TreeSpecies::oak;
    if (heavyRain) {
        params.weather.kind = wren::WeatherKind::heavyRain;
        params.weather.intensity = 1;
        params.weather.cloudCover = 1;
        params.weather.windScale = 1.4;
    }
    wren::TreeParams tree;
    tree.species = wren::TreeSpecies::oak;
    tree.progress = 1;
    wren::GardenRenderer renderer;
    double t = gardenBenchStrongWind();
    const auto drawFrame = [&] {
        params.cloudTime = t;
        params.precipitationTime = t;
        tree.wind = wren::WindSample::swaying(t, params.weather.windScale);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        renderer.paint(painter, card, params,
                       [&tree](QPainter& p, const QRectF& box) { wren::paintTree(p, box, tree); });
    };
    // The scene draws its backdrop once a minute; a frame reuses it.
    drawFrame();
    for (auto _ : state) {
        image.fill(Qt::transparent);
        drawFrame();
        benchmark::DoNotOptimize(image.constBits());
        t += 0.05;
    }
    state.counters["budget_ms"] = 4.0;
    state.counters["backdrop_renders"] = renderer.backdropRenders();
}

} // namespace

BENCHMARK_CAPTURE(BM_GardenFrame, clear, false)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(11)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_GardenFrame, heavyRain, true)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(11)
    ->ReportAggregatesOnly(true);

// The grown lavender (eight stems, spikes of twelve ellipses) and grapevine (forty grapes, vines, leaves, posts).
BENCHMARK_CAPTURE(BM_TreeFrameGrown, lavender, wren::TreeSpecies::lavender)
    ->Name("BM_TreeFrame/lavender")
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(11)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_TreeFrameGrown, grapevine, wren::TreeSpecies::grapevine)
    ->Name("BM_TreeFrame/grapevine")
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(11)
    ->ReportAggregatesOnly(true);

// The grown elder, ambient and swaying, t advancing 0.05 s a frame: its nine clusters, its moss and, each in a
// layer of its own, five runes and fourteen motes, under the ambient fireflies. Same frame, same budget.
//
//   BM_TreeFrame/elder

namespace {

void BM_TreeFrame(benchmark::State& state, wren::TreeSpecies species, double progress, bool ambient)
{
    const QRectF bleed = wren::TreeArt::bleedBounds;
    constexpr double dpr = 2;
    QImage image((bleed.size() * dpr).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    wren::TreeParams params;
    params.species = species;
    params.progress = progress;
    params.ambient = ambient;
    double t = frameStart;
    for (auto _ : state) {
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

BENCHMARK_CAPTURE(BM_TreeFrame, elder, wren::TreeSpecies::elder, 1.0, true)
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

// One frame of the plant view as its timer draws it: `paintTree` of the 200 × 200 frame with its bleed into a
// 248 × 280 point image at device pixel ratio 2. Budget: a median of 1 ms per frame over 11 repetitions, for every
// plant (20 frames a second must leave the main thread nearly idle).
//
//   BM_TreeFrame/sprout        the oak sprout swaying, t advancing 0.05 s a frame
//   BM_TreeFrame/sproutDying   the same halfway through dying: the whole stack through the tone's layer
//   BM_TreeFrame/oak           the grown oak swaying, its cluster sprites warm
//   BM_TreeFrame/saplingGrowing/<dpr>, /youngGrowing/<dpr>   the oak sapling and young tree of a 5-minute session
//                              swaying and growing as it grows at 20 frames a second (a growth step draws its trunk
//                              and shade afresh), at device pixel ratio 1 and 2

#include "Features/Focus/Art/LegendaryCelebration.h"
#include "Features/Focus/Art/TreeArt.h"
#include "Features/Focus/Art/TreePalette.h"
#include "Features/Focus/Art/Wind.h"
#include "Features/Focus/Art/WindLeaves.h"
#include "Features/Focus/Art/WindSample.h"
#include "Features/Focus/ArtWidgets/GardenRenderer.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

constexpr double frameStart = 789'000'000;

/// The image the plant view draws a frame into: its frame with the bleed, at `dpr`.
QImage treeFrameImage(double dpr)
{
    QImage image((wren::TreeArt::bleedBounds.size() * dpr).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    return image;
}

/// One frame as the view draws it: clear, then paint the plant in the wind of `t`.
void drawTreeFrame(QImage& image, wren::TreeParams& params, double t)
{
    image.fill(Qt::transparent);
    params.wind = wren::WindSample::swaying(t, 1);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    wren::paintTree(painter, QRectF(-wren::TreeArt::bleedBounds.topLeft(), QSizeF(200, 200)), params);
    painter.end();
    benchmark::DoNotOptimize(image.constBits());
}

void BM_TreeFrame(benchmark::State& state, double deadness)
{
    QImage image = treeFrameImage(2);
    wren::TreeParams params;
    params.species = wren::TreeSpecies::oak;
    params.progress = 0.3;
    params.deadness = deadness;
    double t = frameStart;
    for (auto _ : state) {
        // As the view draws a frame: clear, then paint.
        drawTreeFrame(image, params, t);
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

void BM_TreeFrameGrown(benchmark::State& state, wren::TreeSpecies species, bool ambient = false)
{
    QImage image = treeFrameImage(2);
    wren::TreeParams params;
    params.species = species;
    params.progress = 1;
    params.ambient = ambient;
    double t = frameStart;
    const auto frame = [&] {
        drawTreeFrame(image, params, t);
        t += 0.05;
    };
    // The view has drawn this tree before: its sprites are in the cache.
    frame();
    for (auto _ : state)
        frame();
    state.counters["budget_ms"] = 1.0;
}

} // namespace

namespace {

/// Progress a 5-minute session adds in one frame at 20 frames a second.
constexpr double fiveMinuteFrameProgress = 1.0 / (5 * 60 * 20);

void BM_TreeFrameGrowing(benchmark::State& state, double startProgress)
{
    QImage image = treeFrameImage(double(state.range(0)));
    wren::TreeParams params;
    params.species = wren::TreeSpecies::oak;
    double t = frameStart;
    double progress = startProgress;
    for (auto _ : state) {
        // The drawing takes the session's progress in its steps of 0.0005; the stage stays the same.
        params.progress = std::round(progress / 0.0005) * 0.0005;
        drawTreeFrame(image, params, t);
        t += 0.05;
        progress += fiveMinuteFrameProgress;
        if (progress > startProgress + 0.15)
            progress = startProgress;
    }
    state.counters["budget_ms"] = 1.0;
}

} // namespace

BENCHMARK_CAPTURE(BM_TreeFrameGrowing, saplingGrowing, 0.42)
    ->Name("BM_TreeFrame/saplingGrowing")
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(11)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_TreeFrameGrowing, youngGrowing, 0.62)
    ->Name("BM_TreeFrame/youngGrowing")
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(11)
    ->ReportAggregatesOnly(true);

BENCHMARK_CAPTURE(BM_TreeFrameGrown, oak, wren::TreeSpecies::oak)
    ->Name("BM_TreeFrame/oak")
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(11)
    ->ReportAggregatesOnly(true);

// One frame of the garden as `GardenScene` paints it: the 600 × 320 card at device pixel ratio 2 through its
// renderer, the backdrop cache warm, t advancing 0.05 s a frame from a time of strong wind. Budget: a median of
// 4 ms per frame over 11 repetitions, the whole garden frame.
//
//   BM_GardenFrame/clear       the default weather, a swaying grown oak, wind species oak (its leaves blowing)
//   BM_GardenFrame/heavyRain   the same under heavy rain and full cloud cover, animating (the trophy room reuses
//                              the layers)
//   BM_GardenFrame/legendary   the grown elder, ambient (14 fireflies), its glow behind it, and the legendary
//                              celebration at p stepping from 0 to 1 in 33 ms steps (then again); no wind species

namespace {

/// The first frame time from `frameStart` whose wind is at least 0.95 strong.
double gardenBenchStrongWind()
{
    double t = frameStart;
    while (wren::Wind::strength(t) < 0.95)
        t += 0.05;
    return t;
}

enum class GardenBenchCase { clear, heavyRain, legendary };

void BM_GardenFrame(benchmark::State& state, GardenBenchCase benchCase)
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

    const bool legendary = benchCase == GardenBenchCase::legendary;
    wren::GardenParams params;
    params.date = wren::Instant::fromReferenceSeconds(frameStart);
    if (benchCase == GardenBenchCase::heavyRain) {
        params.weather.kind = wren::WeatherKind::heavyRain;
        params.weather.intensity = 1;
        params.weather.cloudCover = 1;
        params.weather.windScale = 1.4;
    }
    wren::TreeParams tree;
    tree.species = legendary ? wren::TreeSpecies::elder : wren::TreeSpecies::oak;
    tree.progress = 1;
    tree.ambient = legendary;
    if (legendary) {
        params.glowSpecies = wren::TreeSpecies::elder;
        params.legendaryCelebration = true;
    } else {
        params.windSpecies = wren::TreeSpecies::oak;
    }
    double t = gardenBenchStrongWind();
    double progress = 0;
    // The layers as the scene's own give them.
    params.windLeaves = [&](QPainter& p, const QRectF& rect, const wren::GardenLayout& layout,
                            const wren::EdgeClip& clip) {
        wren::paintWindLeaves(p, rect,
                              {t, params.weather.windScale, wren::palette(*params.windSpecies),
                               wren::ColorAdjust{layout.saturation, 0, 1}},
                              &clip);
    };
    params.celebration = [&](QPainter& p, const QRectF& rect, const wren::GardenLayout& layout) {
        wren::paintLegendary(p, rect, progress, wren::ColorAdjust{layout.saturation, 0, 1});
    };
    wren::GardenRenderer renderer;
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
        progress += 0.033 / wren::LegendaryCelebration::durationSeconds;
        if (progress > 1)
            progress = 0;
    }
    state.counters["budget_ms"] = 4.0;
    state.counters["backdrop_renders"] = renderer.backdropRenders();
}

} // namespace

BENCHMARK_CAPTURE(BM_GardenFrame, clear, GardenBenchCase::clear)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(11)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_GardenFrame, heavyRain, GardenBenchCase::heavyRain)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(11)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_GardenFrame, legendary, GardenBenchCase::legendary)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(11)
    ->ReportAggregatesOnly(true);

// The particle effects. A layer's cost is what it adds to the garden's 4 ms frame budget; the fireflies ride in the
// plant view's 1 ms.
//
//   BM_TreeFrame/elder           the grown elder, ambient (14 fireflies), t advancing 0.05 s a frame
//   BM_EffectLayer/legendary     the legendary celebration over a 600 × 320 garden at DPR 2, p from 0 to 1 in
//                                33 ms steps (then again)
//   BM_EffectLayer/windLeaves    the wind leaves over the same garden in strong wind, t advancing 0.05 s a frame

namespace {

constexpr QSizeF effectBenchGarden{600, 320};

/// A garden-sized image, filled once: the layer paints over whatever is there.
QImage effectBenchImage()
{
    constexpr double dpr = 2;
    QImage image((effectBenchGarden * dpr).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    image.fill(QColor(20, 30, 70));
    return image;
}

void BM_EffectLayerLegendary(benchmark::State& state)
{
    QImage image = effectBenchImage();
    const QRectF rect(QPointF(0, 0), effectBenchGarden);
    double p = 0;
    for (auto _ : state) {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        wren::paintLegendary(painter, rect, p);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
        p += 0.033 / wren::LegendaryCelebration::durationSeconds;
        if (p > 1)
            p = 0;
    }
    state.counters["budget_ms"] = 4.0;
}

void BM_EffectLayerWindLeaves(benchmark::State& state)
{
    QImage image = effectBenchImage();
    const QRectF rect(QPointF(0, 0), effectBenchGarden);
    double t = frameStart;
    while (wren::Wind::strength(t) < 0.95)
        t += 0.5;
    wren::WindLeavesParams params;
    params.palette = wren::palette(wren::TreeSpecies::oak);
    // Full strength whatever the gusts do over the run: every leaf in mid-crossing draws.
    for (auto _ : state) {
        params.t = t;
        params.windScale = 1.0 / wren::Wind::strength(t);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        wren::paintWindLeaves(painter, rect, params);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
        t += 0.05;
    }
    state.counters["budget_ms"] = 4.0;
}

} // namespace

BENCHMARK_CAPTURE(BM_TreeFrameGrown, elder, wren::TreeSpecies::elder, true)
    ->Name("BM_TreeFrame/elder")
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(11)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_EffectLayerLegendary)
    ->Name("BM_EffectLayer/legendary")
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(11)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_EffectLayerWindLeaves)
    ->Name("BM_EffectLayer/windLeaves")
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

// One frame of a grown animal as the plant view's 125 ms timer draws it: `paintTree` of the 200 × 200 frame with
// its bleed at device pixel ratio 2, the animal flattened into its own layer (about 676 × 728 pixels) and
// saturated. Budget: a median of 2 ms per frame over 11 repetitions.
//
//   BM_AnimalFrame/goldenRetriever   the largest four-legged drawing, breathing, bobbing and wagging
//   BM_AnimalFrame/parrot            the parrot swaying, its tail reaching below the frame

namespace {

void BM_AnimalFrame(benchmark::State& state, wren::TreeSpecies species)
{
    QImage image = treeFrameImage(2);
    wren::TreeParams params;
    params.species = species;
    params.progress = 1;
    double t = frameStart;
    for (auto _ : state) {
        drawTreeFrame(image, params, t);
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

/*
 * Checks the timed effects drawn over a garden: overlays that play once, the legendary celebration
 * and the leaves blown by the wind. Each test hands a layer the fixture's fake clock and
 * environment, paints it into an image, then moves the clock and calls tick() by hand, so frames
 * and timer states can be checked without waiting. For the one-shot effects the order counts: the
 * first paint that can show something starts the play, and time before it is not used up.
 */
#include "support/ImageProbe.h"
#include "support/WrenTest.h"

#include "Features/Focus/Art/CelebrationBurstArt.h"
#include "Features/Focus/Art/RenderArt.h"
#include "Features/Focus/Art/Wind.h"
#include "Features/Focus/Art/WindLeaves.h"
#include "Features/Focus/ArtWidgets/ArtEnvironment.h"
#include "Features/Focus/ArtWidgets/CelebrationBurst.h"
#include "Features/Focus/ArtWidgets/FallingLeaves.h"
#include "Features/Focus/ArtWidgets/LegendaryCelebrationLayer.h"
#include "Features/Focus/ArtWidgets/WindLeavesLayer.h"

#include <QPainter>
#include <QSignalSpy>

#include <functional>
#include <memory>

using namespace wren;
using wren::test::FakeClock;
using wren::test::ImageProbe;

namespace {

constexpr Rgb effectLeafGrey{0.5, 0.52, 0.48};
constexpr QSizeF effectScene{600, 320};

class EffectLayersTest : public testing::Test
{
protected:
    /// The overlay's 200 × 200 box with room around it, painted as a garden paints its content.
    static QImage paintOverlay(GardenContent& overlay)
    {
        // A margin of 60 on each side (60 + 200 + 60 = 320) keeps whatever is drawn outside the
        // box in the image, so it is counted too.
        return renderArt({320, 320}, 1, [&](QPainter& p) { overlay.paint(p, QRectF(60, 60, 200, 200)); });
    }

    static QImage paintScene(const std::function<void(QPainter&, const QRectF&)>& paint)
    {
        return renderArt(effectScene, 1, [&](QPainter& p) { paint(p, QRectF(QPointF(0, 0), effectScene)); });
    }

    static int paintedPixels(const QImage& image) { return ImageProbe(image).countedPixels(); }

    // Layers are given references to these two; tests build their layers as locals, which are
    // destroyed before the fixture's members.
    FakeClock m_clock{Instant::fromReferenceSeconds(789'000'000.25)};
    ArtEnvironment m_environment;
};

struct OverlayCase
{
    // Becomes the suffix of the test's name, so it must be unique and hold only letters, digits
    // and underscores.
    const char* name;
    // In seconds; the tests step the clock to just before this moment and then onto it.
    double duration;
    // Builds a fresh overlay at each call, because one that has played cannot be played again.
    std::function<std::unique_ptr<OneShotOverlay>(const Clock&, ArtEnvironment&)> make;
};

class OneShotOverlayTest : public EffectLayersTest, public testing::WithParamInterface<OverlayCase>
{
protected:
    std::unique_ptr<OneShotOverlay> make() { return GetParam().make(m_clock, m_environment); }
};

const OverlayCase overlayCases[] = {
    {"FallingLeaves", 3.6,
     [](const Clock& clock, ArtEnvironment& environment) -> std::unique_ptr<OneShotOverlay> {
         return std::make_unique<FallingLeaves>(clock, environment, effectLeafGrey);
     }},
    {"CelebrationBurst", 1.55,
     [](const Clock& clock, ArtEnvironment& environment) -> std::unique_ptr<OneShotOverlay> {
         return std::make_unique<CelebrationBurst>(
             clock, environment, std::vector<Rgb>{{0.6, 0.8, 0.4}, {0.3, 0.6, 0.2}, {0.1, 0.4, 0.1}});
     }},
};

} // namespace

TEST_P(OneShotOverlayTest, PlaysOnceFromItsFirstPaint)
{
    auto overlay = make();
    overlay->setShown(true);
    // Nothing runs until it is first painted, however long it waits.
    m_clock.advance(30);
    EXPECT_FALSE(overlay->isAnimating());
    EXPECT_EQ(overlay->startTime(), std::nullopt);

    const QImage first = paintOverlay(*overlay);
    EXPECT_GT(paintedPixels(first), 0);
    // The clock moved 30 s after the overlay was shown, so this equality proves that the start is
    // the time of the paint, not of setShown().
    EXPECT_EQ(overlay->startTime(), m_clock.now());
    EXPECT_TRUE(overlay->isAnimating());
    EXPECT_DOUBLE_EQ(overlay->durationSeconds(), GetParam().duration);

    // The frames follow the clock, not a count of ticks.
    QSignalSpy repaints(overlay.get(), &GardenContent::changed);
    m_clock.advance(0.5);
    overlay->tick();
    EXPECT_EQ(repaints.count(), 1);
    EXPECT_NE(paintOverlay(*overlay), first);

    // Hidden, the timer rests; shown again before the end, it resumes.
    overlay->setShown(false);
    EXPECT_FALSE(overlay->isAnimating());
    overlay->setShown(true);
    EXPECT_TRUE(overlay->isAnimating());

    // Half a second has already been played. For a duration of 3.6 the step is 3.09, which leaves
    // the clock at 3.59: still playing. The next 0.01 reaches the end.
    m_clock.advance(GetParam().duration - 0.5 - 0.01);
    overlay->tick();
    EXPECT_TRUE(overlay->isAnimating());
    m_clock.advance(0.01);
    overlay->tick();
    EXPECT_FALSE(overlay->isAnimating());
    EXPECT_TRUE(overlay->isOver());
    EXPECT_EQ(paintedPixels(paintOverlay(*overlay)), 0);
    // It stays over: showing it again does not restart it.
    overlay->setShown(false);
    overlay->setShown(true);
    EXPECT_FALSE(overlay->isAnimating());
    EXPECT_EQ(overlay->label(), QString());

    // A new overlay plays again.
    auto again = make();
    again->setShown(true);
    // The clock is far past the first overlay's start, yet the image is the same: a frame depends
    // on the time since the overlay's own start, not on the clock's reading.
    EXPECT_EQ(paintOverlay(*again), first);
    EXPECT_TRUE(again->isAnimating());
}

TEST_P(OneShotOverlayTest, ReduceMotionShowsNothingAndRunsNoTimer)
{
    m_environment.setReduceMotion(true);
    auto overlay = make();
    overlay->setShown(true);
    EXPECT_EQ(paintedPixels(paintOverlay(*overlay)), 0);
    EXPECT_FALSE(overlay->isAnimating());
    // A paint that shows nothing must not count as the start, or the play would run out unseen.
    EXPECT_EQ(overlay->startTime(), std::nullopt);

    // Turned on while it plays, it stops and clears.
    m_environment.setReduceMotion(false);
    auto playing = make();
    playing->setShown(true);
    EXPECT_GT(paintedPixels(paintOverlay(*playing)), 0);
    EXPECT_TRUE(playing->isAnimating());
    m_environment.setReduceMotion(true);
    // Neither a tick nor a paint comes in between: the environment's change stops the timer by
    // itself.
    EXPECT_FALSE(playing->isAnimating());
    EXPECT_EQ(paintedPixels(paintOverlay(*playing)), 0);

    // A window that cannot be seen rests the timer too.
    m_environment.setReduceMotion(false);
    // The clock has not moved since the first paint, so the play is not over and the timer takes
    // it up again.
    EXPECT_TRUE(playing->isAnimating());
    m_environment.setWindowIsVisible(false);
    EXPECT_FALSE(playing->isAnimating());
}

INSTANTIATE_TEST_SUITE_P(Overlays, OneShotOverlayTest, testing::ValuesIn(overlayCases),
                         [](const testing::TestParamInfo<OverlayCase>& info) { return std::string(info.param.name); });

TEST_F(EffectLayersTest, BurstWithoutColoursStillSparkles)
{
    CelebrationBurst burst(m_clock, m_environment, {});
    burst.setShown(true);
    // This image is thrown away: the paint is needed to start the play, so that the 0.4 s below
    // count from it.
    paintOverlay(burst);
    m_clock.advance(0.4);
    const ImageProbe probe(paintOverlay(burst));
    EXPECT_GT(probe.countedPixels(), 0);
    // With an empty colour list the sparkles are still drawn, as their colour is a constant of the
    // art and not taken from the list.
    EXPECT_TRUE(probe.contains(CelebrationBurstArt::sparkleColor.toQColor(), 4));
}

TEST_F(EffectLayersTest, LegendaryPlaysOnceFromTheFirstPaintThatShowsIt)
{
    LegendaryCelebrationLayer layer(m_clock, m_environment);
    layer.setShown(true);
    const auto paint = [&] { return paintScene([&](QPainter& p, const QRectF& r) { layer.paint(p, r); }); };

    // Off: nothing, no timer.
    EXPECT_EQ(paintedPixels(paint()), 0);
    EXPECT_EQ(layer.progress(), std::nullopt);

    layer.setActive(true);
    m_clock.advance(5);
    // No value means the layer is off; 0 means it is active but waiting. Five seconds pass without
    // progress because no paint has shown it yet.
    EXPECT_EQ(layer.progress(), 0.0);
    EXPECT_FALSE(layer.isAnimating());
    const QImage first = paint();
    EXPECT_GT(paintedPixels(first), 0);
    EXPECT_EQ(layer.startTime(), m_clock.now());
    EXPECT_TRUE(layer.isAnimating());

    m_clock.advance(1.3);
    layer.tick();
    // 1.3 s of the 2.6 s are played, so 1.3 / 2.6 = 0.5, with a tolerance for rounding.
    EXPECT_NEAR(*layer.progress(), 0.5, 1e-6);
    EXPECT_TRUE(layer.isAnimating());

    // 2.6 s after the start the timer stops: every later frame would be empty.
    m_clock.advance(1.3);
    layer.tick();
    EXPECT_FALSE(layer.isAnimating());
    EXPECT_EQ(paintedPixels(paint()), 0);

    // Off and on again plays it again.
    layer.setActive(false);
    layer.setActive(true);
    // Switching off dropped the finished play, so this paint becomes the new start and gives the
    // opening frame again.
    EXPECT_EQ(paint(), first);
    EXPECT_TRUE(layer.isAnimating());
}

TEST_F(EffectLayersTest, LegendaryUnderReduceMotionDrawsOnlyAFixedProgress)
{
    m_environment.setReduceMotion(true);
    LegendaryCelebrationLayer layer(m_clock, m_environment);
    layer.setShown(true);
    layer.setActive(true);
    const auto paint = [&] { return paintScene([&](QPainter& p, const QRectF& r) { layer.paint(p, r); }); };
    EXPECT_EQ(paintedPixels(paint()), 0);
    EXPECT_FALSE(layer.isAnimating());
    EXPECT_EQ(layer.startTime(), std::nullopt);

    // A fixed progress is drawn even under reduce motion, since it is a still picture and needs no
    // timer.
    layer.setFixedProgress(0.3);
    const QImage fixed = paint();
    EXPECT_GT(paintedPixels(fixed), 0);
    EXPECT_FALSE(layer.isAnimating());
    m_environment.setReduceMotion(false);
    m_clock.advance(1);
    // The layer is now free to animate, but the fixed progress still wins: a second later the
    // picture is the same.
    EXPECT_EQ(paint(), fixed);
    EXPECT_FALSE(layer.isAnimating());
}

TEST_F(EffectLayersTest, WindLeavesFollowTheClockOnlyWhileTheyCanBeSeen)
{
    // A moment of strong wind, so leaves show.
    double t = 789'000'000;
    // Leaves depend on the clock's time, so a windy moment is searched for in whole seconds. The
    // loop ends only when the strength reaches 1.0.
    while (Wind::strength(t) < 1.0)
        t += 1;
    m_clock.set(Instant::fromReferenceSeconds(t));

    WindLeavesLayer layer(m_clock, m_environment);
    const auto paint = [&] { return paintScene([&](QPainter& p, const QRectF& r) { layer.paint(p, r); }); };
    layer.setShown(true);
    EXPECT_EQ(paintedPixels(paint()), 0); // no species
    EXPECT_FALSE(layer.isAnimating());

    layer.setSpecies(TreeSpecies::oak);
    // Unlike the one-shot effects, the leaves run their timer without waiting for a paint.
    EXPECT_TRUE(layer.isAnimating());
    const QImage live = paint();
    EXPECT_GT(paintedPixels(live), 0);
    QSignalSpy repaints(&layer, &WindLeavesLayer::moved);
    m_clock.advance(0.05);
    layer.tick();
    EXPECT_EQ(repaints.count(), 1);
    EXPECT_NE(paint(), live);
    // The tick names where the leaves were and are: a few leaf-sized places, which hold every changed pixel.
    const QRegion moved = layer.movedRegion(QRectF(QPointF(0, 0), effectScene));
    const QImage after = paint();
    for (int y = 0; y < after.height(); ++y) {
        for (int x = 0; x < after.width(); ++x) {
            // The image is rendered at scale 1, so a pixel's position can be looked up directly in
            // the region, which is in scene coordinates.
            if (after.pixel(x, y) != live.pixel(x, y)) {
                // Stops at the first pixel outside the region instead of reporting every one.
                ASSERT_TRUE(moved.contains(QPoint(x, y))) << x << ", " << y;
            }
        }
    }
    // The rectangles of a QRegion do not overlap, so their areas can be added. The limit is a
    // quarter of the scene: 600 × 320 / 4 = 48,000.
    int area = 0;
    for (const QRect& rect : moved)
        area += rect.width() * rect.height();
    EXPECT_LT(area, effectScene.width() * effectScene.height() / 4);

    // One way to put the leaves out of sight, and its reverse. The undo must restore everything,
    // because the next case starts from a running layer.
    struct Stop
    {
        const char* name;
        std::function<void()> apply;
        std::function<void()> undo;
    };
    const Stop stops[] = {
        {"reduce motion", [&] { m_environment.setReduceMotion(true); }, [&] { m_environment.setReduceMotion(false); }},
        {"window hidden", [&] { m_environment.setWindowIsVisible(false); },
         [&] { m_environment.setWindowIsVisible(true); }},
        {"not shown", [&] { layer.setShown(false); }, [&] { layer.setShown(true); }},
    };
    for (const Stop& stop : stops) {
        SCOPED_TRACE(stop.name);
        stop.apply();
        EXPECT_FALSE(layer.isAnimating());
        EXPECT_EQ(paintedPixels(paint()), 0);
        // A fixed time draws its one frame whatever the surroundings say.
        layer.setFixedTime(t);
        const QImage still = paint();
        EXPECT_GT(paintedPixels(still), 0);
        EXPECT_FALSE(layer.isAnimating());
        stop.undo();
        // With the obstacle gone the fixed time still holds the frame and the timer; only clearing
        // it gives the layer back to the clock.
        EXPECT_EQ(paint(), still);
        EXPECT_FALSE(layer.isAnimating());
        layer.setFixedTime(std::nullopt);
        EXPECT_TRUE(layer.isAnimating());
    }
}

TEST_F(EffectLayersTest, WindLeavesInCalmAirAskForNoRepaint)
{
    double t = 789'000'000;
    while (Wind::strength(t) > 0.5)
        t += 1;
    m_clock.set(Instant::fromReferenceSeconds(t));
    WindLeavesLayer layer(m_clock, m_environment);
    layer.setShown(true);
    layer.setSpecies(TreeSpecies::maple);
    QSignalSpy repaints(&layer, &WindLeavesLayer::moved);
    layer.tick();
    layer.tick();
    EXPECT_EQ(repaints.count(), 0);
    EXPECT_TRUE(layer.isAnimating()); // it keeps watching for the next gust

    // It sleeps until the first 50 ms step whose wind shows a leaf, and not past it.
    const int interval = layer.timerInterval();
    EXPECT_GT(interval, WindLeavesLayer::frameIntervalMs);
    EXPECT_LE(interval, WindLeavesLayer::calmLookAheadMs);
    // Asks the art itself whether a moment has leaves. Only the count is read, so a 1 × 1 scene
    // will do.
    const auto showsLeaves = [](double at) { return windLeavesFrame(at, {1, 1}, 1).count > 0; };
    // With an interval of 200, the steps at 50, 100 and 150 ms must be empty, while 200 ms itself
    // is checked below.
    for (int step = 1; step * WindLeavesLayer::frameIntervalMs < interval; ++step)
        ASSERT_FALSE(showsLeaves(t + step * 0.05)) << step;
    // An interval equal to the look-ahead limit means that no gust need be there when the timer
    // wakes. A shorter one must land on a leaf: that tick asks for a repaint and returns the timer
    // to the frame rate.
    if (interval < WindLeavesLayer::calmLookAheadMs) {
        EXPECT_TRUE(showsLeaves(t + interval / 1000.0));
        m_clock.advance(interval / 1000.0);
        layer.tick();
        EXPECT_EQ(repaints.count(), 1);
        EXPECT_EQ(layer.timerInterval(), WindLeavesLayer::frameIntervalMs);
    }
}

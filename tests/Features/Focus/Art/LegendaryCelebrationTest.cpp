/*
 * Checks the legendary celebration at three levels: the numbers for rings and progress, the
 * outline of the star, and finished frames painted into an image. The frame tests render through
 * one helper, then sample single pixels at positions computed from the scene's centre and the ring
 * radii. Progress runs from 0 to 1 and is clamped, so a late frame equals the empty last one.
 */
#include "support/ImageProbe.h"
#include "support/WrenTest.h"

#include "Features/Focus/Art/LegendaryCelebration.h"
#include "Features/Focus/Art/Magic.h"
#include "Features/Focus/Art/RenderArt.h"

#include <QPainter>

#include <cmath>

using namespace wren;
using wren::test::ImageProbe;

namespace {

constexpr QSizeF legendaryScene{600, 320};

// Rendering at pixel ratio 1 makes scene coordinates and image pixels coincide, which the pixel
// lookups below depend on.
QImage renderLegendary(double progress, const ColorAdjust& tone = {})
{
    return renderArt(legendaryScene, 1, [&](QPainter& p) {
        paintLegendary(p, QRectF(QPointF(0, 0), legendaryScene), progress, tone);
    });
}

/// The straight colour of the pixel that covers `point`.
QColor legendaryPixel(const QImage& image, QPointF point)
{
    // Pixel n covers coordinates from n up to n + 1, so rounding to the nearest integer could pick
    // the neighbour. The point must lie inside the image.
    return image.pixelColor(static_cast<int>(std::floor(point.x())), static_cast<int>(std::floor(point.y())));
}

void expectLegendaryColour(const QColor& actual, const Rgb& expected, double alpha, double tolerance)
{
    EXPECT_NEAR(actual.alphaF(), alpha, tolerance);
    EXPECT_NEAR(actual.redF(), expected.r, tolerance);
    EXPECT_NEAR(actual.greenF(), expected.g, tolerance);
    EXPECT_NEAR(actual.blueF(), expected.b, tolerance);
}

} // namespace

TEST(LegendaryCelebration, RingsAndProgress)
{
    using LegendaryCelebration::ringState;
    // The radius grows as 20 + 234p and the alpha falls as 0.8 · (1 - p): at 0.6 that is 160.4 and
    // 0.32. A ring stops being visible between alpha 0.016 and 0.008.
    EXPECT_EQ(ringState(0).radius, 20);
    EXPECT_NEAR(ringState(0).alpha, 0.8, 1e-12);
    EXPECT_NEAR(ringState(0.6).radius, 160.4, 1e-9);
    EXPECT_NEAR(ringState(0.6).alpha, 0.32, 1e-12);
    EXPECT_TRUE(ringState(0.98).visible);  // alpha 0.016
    EXPECT_FALSE(ringState(0.99).visible); // alpha 0.008
    EXPECT_FALSE(ringState(1).visible);
    EXPECT_EQ(ringState(-1).radius, 20);
    EXPECT_EQ(ringState(std::nan("")).radius, 20);

    EXPECT_EQ(LegendaryCelebration::progressAt(-1), 0);
    // The celebration lasts 2.6 seconds, so 1.3 is half-way; times outside that span are clamped.
    EXPECT_NEAR(LegendaryCelebration::progressAt(1.3), 0.5, 1e-12);
    EXPECT_EQ(LegendaryCelebration::progressAt(2.6), 1);
    EXPECT_EQ(LegendaryCelebration::progressAt(100), 1);
}

TEST(LegendaryCelebration, StarPathHasItsEightPoints)
{
    const QPainterPath star = LegendaryCelebration::starPath(10);
    // The inner points lie at radius 3.2 on the 45° diagonals, so each coordinate is 3.2/√2 ≈
    // 2.26.
    const double inner = 3.2 / std::sqrt(2.0);
    const QPointF expected[] = {{10, 0}, {inner, inner},   {0, 10},  {-inner, inner},
                                {-10, 0}, {-inner, -inner}, {0, -10}, {inner, -inner}};
    // At least eight, because closing the path may add a further element.
    ASSERT_GE(star.elementCount(), 8);
    for (int k = 0; k < 8; ++k) {
        SCOPED_TRACE(k);
        EXPECT_NEAR(star.elementAt(k).x, expected[k].x(), 1e-9);
        EXPECT_NEAR(star.elementAt(k).y, expected[k].y(), 1e-9);
    }
}

TEST(LegendaryCelebration, FramesAtTheStartTheMiddleAndTheEnd)
{
    const QPointF c = LegendaryCelebration::centre(QRectF(QPointF(0, 0), legendaryScene));
    EXPECT_EQ(c, QPointF(300, 0.56 * 320));

    // At the start: the gold ring at radius 20 and the emerald one at 14.4, both at 0.8; the particles are a small
    // cluster at the centre.
    const QImage start = renderLegendary(0);
    expectLegendaryColour(legendaryPixel(start, c + QPointF(20, 0)), LegendaryCelebration::gold, 0.8, 0.03);
    expectLegendaryColour(legendaryPixel(start, c + QPointF(14.4, 0)), LegendaryCelebration::emerald, 0.8, 0.03);
    // A point 17 from the centre falls in the gap between the rings at 14.4 and 20, so it must be
    // fully transparent.
    EXPECT_EQ(legendaryPixel(start, c + QPointF(0, -17)).alpha(), 0);
    const QRectF cluster = ImageProbe(start).opaqueBox(QRectF(c - QPointF(10, 10), QSizeF(20, 20)));
    EXPECT_NEAR(cluster.center().x(), c.x(), 1.5);

    // At 0.6 the gold ring is at 160.4 and 0.32; the particles at 1 − 0.05/0.45 ≈ 0.889.
    const QImage middle = renderLegendary(0.6);
    // Sampled straight up, at y = 179.2 - 160.4 = 18.8; straight down, the ring would already be
    // outside the 320-high scene.
    expectLegendaryColour(legendaryPixel(middle, c + QPointF(0, -160.4)), LegendaryCelebration::gold, 0.32, 0.03);
    for (int i = 0; i < Magic::burstParticleCount; ++i)
        EXPECT_NEAR(Magic::burst(i, 0.6).opacity, 0.889, 1e-3);
    const BurstParticle orb = Magic::burst(3, 0.6);
    // An orb's core is white over its gold halo, each at the particle's opacity (gold has blue 0.4).
    const QColor core = legendaryPixel(middle, c + QPointF(orb.x, orb.y));
    // Two layers at 0.889 combine to 1 - 0.111² ≈ 0.988 alpha. White over gold then has blue
    // (0.889 + 0.111 · 0.889 · 0.4) / 0.988 ≈ 0.94; gold alone would stay near 0.4.
    EXPECT_GT(core.alphaF(), 0.95);
    EXPECT_GT(core.blueF(), 0.85);

    EXPECT_EQ(ImageProbe(renderLegendary(1), 1).countedPixels(), 0);
    EXPECT_EQ(renderLegendary(3), renderLegendary(1));
}

TEST(LegendaryCelebration, ToneReachesEveryColour)
{
    const ColorAdjust dark{0.85, 0, 1};
    const QImage toned = renderLegendary(0, dark);
    const QPointF c = LegendaryCelebration::centre(QRectF(QPointF(0, 0), legendaryScene));
    // The tone must change the colour only: the ring keeps its 0.8 alpha at the same pixel as in
    // the untoned frame.
    expectLegendaryColour(legendaryPixel(toned, c + QPointF(20, 0)), dark.apply(LegendaryCelebration::gold), 0.8, 0.03);
}

#include "support/ImageProbe.h"
#include "support/WrenTest.h"

#include "Features/Focus/Art/CelebrationBurstArt.h"
#include "Features/Focus/Art/Easing.h"
#include "Features/Focus/Art/FallingLeavesArt.h"
#include "Features/Focus/Art/RenderArt.h"

#include <QPainter>

#include <cmath>
#include <numbers>
#include <vector>

using namespace wren;
using wren::test::ImageProbe;

namespace {

constexpr Rgb fallingGrey{0.55, 0.58, 0.52};

/// The 200 × 200 frame with 60 points of room on every side, where the burst and the drift reach.
constexpr double effectRoom = 60;

QImage renderFallingLeaves(double elapsed, double dpr = 1)
{
    return renderArt({200 + 2 * effectRoom, 200 + 2 * effectRoom}, dpr, [elapsed](QPainter& p) {
        paintFallingLeaves(p, QRectF(effectRoom, effectRoom, 200, 200), fallingGrey, elapsed);
    });
}

QImage renderCelebrationBurst(const std::vector<Rgb>& colors, double elapsed)
{
    return renderArt({200 + 2 * effectRoom, 200 + 2 * effectRoom}, 1, [&](QPainter& p) {
        paintCelebrationBurst(p, QRectF(effectRoom, effectRoom, 200, 200), colors, elapsed);
    });
}

/// A frame point in the rendered image.
QPointF inEffectImage(QPointF framePoint)
{
    return framePoint + QPointF(effectRoom, effectRoom);
}

} // namespace

TEST(FallingLeavesArt, LeavesHangThenFallTumbleAndFadeOnOneEasedFraction)
{
    const FallingLeafState hanging = fallingLeafState(0, 0);
    EXPECT_EQ(hanging.offset, QPointF(-40, -120));
    EXPECT_EQ(hanging.rotation, 0);
    EXPECT_EQ(hanging.opacity, 1);
    // Still hanging up to its delay, and a negative or NaN elapsed time reads as the start.
    EXPECT_EQ(fallingLeafState(5, 1.4).offset, QPointF(12, -118));
    EXPECT_EQ(fallingLeafState(3, -2).offset, fallingLeafState(3, 0).offset);
    EXPECT_EQ(fallingLeafState(3, std::nan("")).opacity, 1);

    // Halfway through leaf 3's fall: everything follows the same ease-in fraction.
    const double f = Easing::easeIn(0.5);
    const FallingLeafState mid = fallingLeafState(3, 0.9 + 1.1);
    EXPECT_NEAR(mid.offset.x(), 52 + 26 * f, 1e-9);
    EXPECT_NEAR(mid.offset.y(), -108 + (108 - 4) * f, 1e-9);
    EXPECT_NEAR(mid.rotation, -220 * f, 1e-9);
    EXPECT_NEAR(mid.opacity, 1 - f, 1e-12);

    // Leaf 0 is gone by 2.4 s; the last, leaf 5, only at 3.6 s, where it has landed 4 above the bottom.
    EXPECT_EQ(fallingLeafState(0, 2.4).opacity, 0);
    EXPECT_GT(fallingLeafState(5, 3.55).opacity, 0);
    const FallingLeafState landed = fallingLeafState(5, FallingLeavesArt::durationSeconds);
    EXPECT_EQ(landed.opacity, 0);
    EXPECT_EQ(landed.offset, QPointF(24, -4));
    EXPECT_EQ(landed.rotation, -200);
}

TEST(FallingLeavesArt, RendersTheHangingLeavesAndNothingOnceFallen)
{
    const ImageProbe start(renderFallingLeaves(0, 2));
    // Leaf 0 hangs with its bottom 120 above the frame's bottom, 40 left of the centre line: a 14 × 8 leaf there.
    const QRectF leaf0 = start.opaqueBox(QRectF(inEffectImage({45, 60}), QSizeF(30, 24)));
    EXPECT_NEAR(leaf0.center().x(), effectRoom + 60, 0.5);
    EXPECT_NEAR(leaf0.center().y(), effectRoom + 200 - 120 - 4, 0.5);
    EXPECT_NEAR(leaf0.width(), 14, 1);
    EXPECT_TRUE(start.contains(fallingGrey.toQColor(), 6));
    // Six leaves, none beyond the frame's sides.
    const QRectF all = start.opaqueBox();
    EXPECT_NEAR(all.left(), effectRoom + 100 - 60 - 7, 1);
    EXPECT_NEAR(all.right(), effectRoom + 100 + 52 + 7, 1);

    EXPECT_EQ(ImageProbe(renderFallingLeaves(3.7)).countedPixels(), 0);
}

TEST(CelebrationBurstArt, ParticleTable)
{
    struct Row
    {
        int index;
        double angle;
        double distance;
        bool isLeaf;
    };
    for (const Row& row : {Row{0, 8, 70, false}, Row{1, 14, 107, true}, Row{2, 48, 99, true}, Row{3, 54, 91, false},
                           Row{17, 334, 114, true}}) {
        SCOPED_TRACE(row.index);
        const CelebrationBurstSpec& desc = CelebrationBurstArt::particles()[static_cast<std::size_t>(row.index)];
        EXPECT_NEAR(desc.angle, row.angle, 1e-12);
        EXPECT_EQ(desc.distance, row.distance);
        EXPECT_EQ(desc.isLeaf, row.isLeaf);
        EXPECT_EQ(desc.size, row.isLeaf ? 11 : 7);
    }
    for (const CelebrationBurstSpec& desc : CelebrationBurstArt::particles()) {
        EXPECT_GE(desc.distance, 70);
        EXPECT_LE(desc.distance, 114);
    }
}

TEST(CelebrationBurstArt, ColoursFollowTheParticleIndexNotALeafCount)
{
    using CelebrationBurstArt::leafColorIndex;
    // Two colours: leaves 1, 5, 7 (odd) take the second, leaves 2, 4, 8 the first; sparkles take none.
    for (int i : {1, 5, 7, 11, 13, 17})
        EXPECT_EQ(leafColorIndex(i, 2), 1u) << i;
    for (int i : {2, 4, 8, 10, 14, 16})
        EXPECT_EQ(leafColorIndex(i, 2), 0u) << i;
    for (int i : {0, 3, 6, 15})
        EXPECT_EQ(leafColorIndex(i, 2), std::nullopt) << i;
    // Three colours: the leaves cycle through the second and third only.
    for (int i = 0; i < CelebrationBurstArt::particleCount; ++i)
        EXPECT_NE(leafColorIndex(i, 3), std::optional<std::size_t>(0)) << i;
    EXPECT_EQ(leafColorIndex(1, 0), std::nullopt);
}

TEST(CelebrationBurstArt, ParticlesSpringOutGrowTurnAndFade)
{
    const CelebrationBurstState start = burstState(1, 0.1);
    EXPECT_EQ(start.offset, QPointF(0, 0));
    EXPECT_EQ(start.scale, 0.2);
    EXPECT_NEAR(start.rotation, 14, 1e-12);
    EXPECT_EQ(start.opacity, 1);

    const CelebrationBurstState end = burstState(1, CelebrationBurstArt::durationSeconds);
    const double radians = 14 * std::numbers::pi / 180;
    EXPECT_NEAR(end.offset.x(), 107 * std::cos(radians), 1e-9);
    EXPECT_NEAR(end.offset.y(), 107 * std::sin(radians), 1e-9);
    EXPECT_EQ(end.scale, 1);
    EXPECT_NEAR(end.rotation, 14 + 180, 1e-9);
    EXPECT_EQ(end.opacity, 0);

    // Midway the visible centre is scale × offset (the scale applies after the offset), on the ease-out curve.
    const double f = Easing::easeOut(0.5);
    const CelebrationBurstState mid = burstState(2, 0.15 + 0.7);
    EXPECT_NEAR(mid.scale, 0.2 + 0.8 * f, 1e-12);
    EXPECT_NEAR(mid.visibleOffset().x(), mid.scale * 99 * f * std::cos(48 * std::numbers::pi / 180), 1e-9);

    // Rendered there: particle 0, a sparkle, sits at centre + scale × offset in its colour.
    const CelebrationBurstState sparkle = burstState(0, 0.15 + 0.7);
    const QPointF at = inEffectImage(CelebrationBurstArt::centre + sparkle.visibleOffset());
    const ImageProbe probe(renderCelebrationBurst({Rgb{0.2, 0.5, 0.1}}, 0.15 + 0.7), 1);
    const QRectF near = probe.opaqueBox(QRectF(at - QPointF(6, 6), QSizeF(12, 12)));
    EXPECT_NEAR(near.center().x(), at.x(), 1);
    EXPECT_NEAR(near.center().y(), at.y(), 1);
}

TEST(CelebrationBurstArt, EmptyColourListDrawsTheSparklesAlone)
{
    // The leaves pick colours[i mod count]: with no colours that would divide by zero.
    const ImageProbe sparkles(renderCelebrationBurst({}, 0.3));
    EXPECT_GT(sparkles.countedPixels(), 0);
    EXPECT_TRUE(sparkles.contains(CelebrationBurstArt::sparkleColor.toQColor(), 4));
    const ImageProbe full(renderCelebrationBurst({Rgb{0.2, 0.5, 0.1}, Rgb{0.3, 0.6, 0.2}, Rgb{0.1, 0.3, 0.1}}, 0.3));
    EXPECT_GT(full.countedPixels(), sparkles.countedPixels());
}

TEST(CelebrationBurstArt, TransparentOnceOver)
{
    const std::vector<Rgb> oak{Rgb{0.5, 0.8, 0.3}, Rgb{0.3, 0.6, 0.2}, Rgb{0.1, 0.4, 0.1}};
    EXPECT_GT(ImageProbe(renderCelebrationBurst(oak, 0)).countedPixels(), 0);
    // The cluster before the burst sits 80 below the top of the frame, horizontally centred.
    const auto cluster = ImageProbe(renderCelebrationBurst(oak, 0)).centroid();
    ASSERT_TRUE(cluster);
    EXPECT_NEAR(cluster->x(), effectRoom + 100, 1.5);
    EXPECT_NEAR(cluster->y(), effectRoom + 80, 1.5);
    EXPECT_EQ(ImageProbe(renderCelebrationBurst(oak, 1.55)).countedPixels(), 0);
    EXPECT_EQ(ImageProbe(renderCelebrationBurst(oak, 1.6)).countedPixels(), 0);
}

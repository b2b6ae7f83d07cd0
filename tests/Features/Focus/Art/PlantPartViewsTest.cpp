/*
 * Checks the placement transforms of petals and leaves, the colour adjustment for dead or wet
 * trees, and the pixels of a painted blossom. The layout tests push known points through each
 * transform and compare positions and angles, so they need no image. The tone test compares
 * numbers only, and just the last test renders, at two pixel ratios.
 */
#include "support/ImageProbe.h"
#include "support/WrenTest.h"

#include "Features/Focus/Art/PlantPartViews.h"
#include "Features/Focus/Art/RenderArt.h"
#include "Features/Focus/Art/TreeTone.h"

#include <QPainter>

#include <cmath>

using namespace wren;
using wren::test::ImageProbe;

namespace {

/// The clockwise turn of a transform in degrees, 0...360.
double turnDegrees(const QTransform& transform)
{
    // For a pure rotation Qt keeps the cosine in m11 and the sine in m12, and with y pointing down
    // a positive angle is clockwise. atan2 returns -180 to 180, so a turn of 200 degrees comes out
    // as -160 and is lifted back to 200.
    const double degrees = std::atan2(transform.m12(), transform.m11()) * 180 / M_PI;
    return degrees < 0 ? degrees + 360 : degrees;
}

} // namespace

TEST(PlantPartLayout, BlossomPetalsRadiateFromTheCentreFirstOneUp)
{
    // The mapped box runs from 8 above the origin down to the origin itself, so the petal's base
    // sits on the blossom's centre.
    const QRectF petal0 = PlantPartLayout::blossomPetal(0).mapRect(PlantPartLayout::blossomPetalFrame);
    EXPECT_NEAR(petal0.top(), -8, 1e-9);
    EXPECT_NEAR(petal0.bottom(), 0, 1e-9);
    EXPECT_NEAR(petal0.center().x(), 0, 1e-9);
    // Petal 1 points 72 degrees clockwise from straight up: up and to the right.
    const QPointF tip1 = PlantPartLayout::blossomPetal(1).map(QPointF(0, -4));
    // With a reach of 8 the tip lands at about (7.61, -2.47); the negative y is upward.
    EXPECT_NEAR(tip1.x(), 8 * std::sin(72 * M_PI / 180), 1e-9);
    EXPECT_NEAR(tip1.y(), -8 * std::cos(72 * M_PI / 180), 1e-9);
}

TEST(PlantPartLayout, CarpetPetalsAndFallenLeavesTurnInPlaceThenMove)
{
    struct Petal
    {
        int index;
        QPointF offset;
        double degrees;
        bool light;
    };
    // Angles are compared after wrapping: petal 15 turns 15 × 47 = 705 degrees, which reads back
    // as 345.
    for (const Petal& petal : {Petal{0, {20, 2}, 0, true}, Petal{1, {-16.94, 4.70}, 47, false},
                               Petal{15, {-9.28, -1.96}, 705 - 360, true}}) {
        SCOPED_TRACE(petal.index);
        const QTransform placed = PlantPartLayout::petalCarpetPetal(petal.index);
        const QPointF centre = PlantPartLayout::petalCarpetPetalFrame.center();
        // Turning about the frame's own centre leaves that point fixed, so its displacement is the
        // offset alone. If the move came before the turn, the offset itself would be rotated and
        // these values would not match.
        const QPointF moved = placed.map(centre) - centre;
        EXPECT_NEAR(moved.x(), petal.offset.x(), 0.01);
        EXPECT_NEAR(moved.y(), petal.offset.y(), 0.01);
        EXPECT_NEAR(turnDegrees(placed), petal.degrees, 1e-6);
        EXPECT_EQ(PlantPartLayout::petalCarpetPetalIsLight(petal.index), petal.light);
    }

    const QTransform leaf7 = PlantPartLayout::fallenFanLeaf(7);
    const QPointF centre = PlantPartLayout::fallenFanLeafFrame.center();
    EXPECT_NEAR((leaf7.map(centre) - centre).x(), -8, 1e-9);
    EXPECT_NEAR((leaf7.map(centre) - centre).y(), 3, 1e-9);
    EXPECT_NEAR(turnDegrees(leaf7), 200, 1e-9);
}

TEST(TreeTone, TableOfToneAndWetness)
{
    struct Row
    {
        bool isDead;
        double wetness;
        std::optional<ColorAdjust> tone;
    };
    const double nan = std::nan("");
    // A dead tree gets the same tone whatever the wetness, even NaN. For a living one the change
    // scales with wetness, so 0.5 gives half of it: saturation 1 + 0.08 / 2 = 1.04. Zero, negative
    // and NaN wetness give no adjustment at all.
    for (const Row& row : {Row{true, 1, ColorAdjust{0.05, -0.08, 1}}, Row{true, 0, ColorAdjust{0.05, -0.08, 1}},
                           Row{true, nan, ColorAdjust{0.05, -0.08, 1}}, Row{false, 1, ColorAdjust{1.08, -0.07, 1.12}},
                           Row{false, 0.5, ColorAdjust{1.04, -0.035, 1.06}}, Row{false, 0, std::nullopt},
                           Row{false, -1, std::nullopt}, Row{false, nan, std::nullopt}}) {
        SCOPED_TRACE(testing::Message() << row.isDead << " " << row.wetness);
        const std::optional<ColorAdjust> tone = TreeTone::adjustment(row.isDead, row.wetness);
        // This has to stop the test on a mismatch, because the block below dereferences the
        // expected tone whenever the actual one exists.
        ASSERT_EQ(tone.has_value(), row.tone.has_value());
        if (tone) {
            EXPECT_NEAR(tone->saturation, row.tone->saturation, 1e-12);
            EXPECT_NEAR(tone->brightness, row.tone->brightness, 1e-12);
            EXPECT_NEAR(tone->contrast, row.tone->contrast, 1e-12);
        }
    }
    // Dying moves linearly from the living tone to the dead one.
    EXPECT_EQ(TreeTone::blended(0, 0), std::nullopt);
    EXPECT_EQ(TreeTone::blended(1, 1), TreeTone::adjustment(true, 1));
    // A dry living tree has no adjustment, which blends as saturation 1 and brightness 0: halfway
    // to the dead tone is (1 + 0.05) / 2 = 0.525 and -0.08 / 2 = -0.04.
    const ColorAdjust half = *TreeTone::blended(0.5, 0);
    EXPECT_NEAR(half.saturation, 0.525, 1e-12);
    EXPECT_NEAR(half.brightness, -0.04, 1e-12);
}

TEST(PlantPartViews, BlossomAndBloomDrawInTheirColoursOverAShadowBelow)
{
    const Rgb petal{0.97, 0.64, 0.77};
    const Rgb dark{0.84, 0.4, 0.58};
    // The expected positions are in points, so the same numbers must hold at both pixel ratios.
    for (double dpr : {1.0, 2.0}) {
        SCOPED_TRACE(dpr);
        const QImage blossom = renderArt({20, 20}, dpr, [&](QPainter& p) {
            paintBlossom(p, QRectF(0, 0, 20, 20), {petal, dark});
        });
        const ImageProbe probe(blossom, 20);
        EXPECT_TRUE(probe.contains(petal.toQColor(), 2));
        EXPECT_TRUE(probe.contains(dark.toQColor(), 2));
        // Centred on the box: petal 0 reaches 8 up; the lowest petals reach only 8·cos 36° ≈ 6.5 down, but their
        // shadow, 1 lower and blurred, a good point further.
        const ImageProbe faint(blossom, 1);
        const QRectF box = faint.opaqueBox();
        EXPECT_NEAR(box.center().x(), 10, 0.6);
        EXPECT_NEAR(box.top(), 10 - 8, 0.6);
        // The bound is 17.7, while an unblurred shadow 1 lower would end near 17.5, so the blur
        // has to add to the reach.
        EXPECT_GT(box.bottom(), 10 + 6.5 + 1.2);
    }
}

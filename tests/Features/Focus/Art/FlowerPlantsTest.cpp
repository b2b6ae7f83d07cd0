/*
 * Checks the geometry of the flower drawings as numbers, without rendering an image. A species, a
 * wind sample and a growth value go into flowerLayout, which gives each stem's bend, leaf angles
 * and head placement; headTransform then turns one such stem into the transform its head is drawn
 * with. The tests first fix the rest pose, then vary only the bloom, then the lean and the swing
 * apart from each other. The stem's foot is at y = 0 and y grows downwards, so heights above the
 * ground appear as negative y.
 */
#include "support/WrenTest.h"

#include "Features/Focus/Art/ColorMix.h"
#include "Features/Focus/Art/FlowerPlants.h"
#include "Features/Focus/Art/MatureFrame.h"
#include "Features/Focus/Art/TreePalette.h"

#include <array>
#include <cmath>

using namespace wren;

namespace {

constexpr std::array<TreeSpecies, 4> flowerSpeciesUnderTest = {TreeSpecies::daisy, TreeSpecies::tulip,
                                                               TreeSpecies::sunflower, TreeSpecies::lavender};

} // namespace

TEST(FlowerPlants, CalmBunchesStandStraightOnTheirTables)
{
    struct Counts
    {
        TreeSpecies species;
        size_t stems;
    };
    for (const Counts& c : {Counts{TreeSpecies::daisy, 5}, Counts{TreeSpecies::tulip, 4},
                            Counts{TreeSpecies::sunflower, 3}, Counts{TreeSpecies::lavender, 8},
                            Counts{TreeSpecies::oak, 8}}) {
        SCOPED_TRACE(speciesName(c.species).toStdString());
        // An empty growth value means full bloom, which is why the head scale below is exactly 1.
        const FlowerLayout bunch = flowerLayout(c.species, WindSample::calm(), {});
        // The size is asserted before the loop, because a bunch without stems would pass the
        // checks on each stem unseen.
        ASSERT_EQ(bunch.stems.size(), c.stems);
        EXPECT_EQ(bunch.bloom, 1);
        for (const FlowerStemLayout& stem : bunch.stems) {
            SCOPED_TRACE(stem.index);
            EXPECT_EQ(stem.bend, 0);
            EXPECT_EQ(stem.leftLeafAngle, -32);
            EXPECT_EQ(stem.rightLeafAngle, 32);
            EXPECT_EQ(stem.leftLeafOffset, QPointF(-10, -0.28 * stem.h));
            EXPECT_EQ(stem.rightLeafOffset, QPointF(10, -0.5 * stem.h));
            EXPECT_EQ(stem.headRotation, 0);
            EXPECT_EQ(stem.headScale, 1);
            // Thin stems stop at a width of 3: a size of 24 gives 2.4 and is raised to 3, while 40
            // gives 4.
            EXPECT_EQ(stem.lineWidth, std::max(0.1 * stem.size, 3.0));
            // The head's bottom centre sits a quarter of its size below the stem's tip.
            EXPECT_EQ(FlowerPlants::headTransform(stem).map(QPointF(0, 0)), QPointF(0, 0.25 * stem.size - stem.h));
        }
    }
    // Any species that is not one of the four flowers gets the lavender's stems.
    EXPECT_EQ(FlowerPlants::stems(TreeSpecies::pine).data(), FlowerPlants::stems(TreeSpecies::lavender).data());
    EXPECT_EQ(FlowerPlants::headFrame(TreeSpecies::pine, 24), QSizeF(24, 1.8 * 24));

    // The first sunflower's head reaches from 129.5 to 203.5 above the ground, beyond the frame; nothing clips it.
    const FlowerStemLayout tallest = flowerLayout(TreeSpecies::sunflower, WindSample::calm(), {}).stems[0];
    // mapRect gives y downwards from the foot, so the signs are flipped to read heights: bottom
    // 129.5 and top 203.5, 74 apart like the width.
    const QRectF head = FlowerPlants::headTransform(tallest).mapRect(tallest.headBox);
    EXPECT_DOUBLE_EQ(-head.bottom(), 129.5);
    EXPECT_DOUBLE_EQ(-head.top(), 203.5);
    EXPECT_EQ(head.width(), 74);

    const LeafPalette daisy = palette(TreeSpecies::daisy);
    EXPECT_EQ(flowerLayout(TreeSpecies::daisy, WindSample::calm(), {}).rightLeafColor,
              ColorMix::mix(daisy.trunkDark, daisy.trunkLight, 0.4));
}

TEST(FlowerPlants, HeadsOpenWithTheBloom)
{
    struct Case
    {
        double maturity;
        double scale;
    };
    // The scale follows a smoothstep from maturity 0.25 to 0.75: at 0.45, t = 0.4 and t²(3 − 2t) =
    // 0.16·2.2 = 0.352. It bottoms out at 0.001 instead of 0, since a scale of 0 would leave a
    // transform that cannot be inverted.
    for (const Case& c : {Case{0, 0.001}, Case{0.25, 0.001}, Case{0.45, 0.352}, Case{0.75, 1}, Case{1, 1}}) {
        SCOPED_TRACE(c.maturity);
        for (TreeSpecies species : flowerSpeciesUnderTest) {
            const FlowerLayout bunch = flowerLayout(species, WindSample::calm(), {c.maturity, 1});
            for (const FlowerStemLayout& stem : bunch.stems) {
                EXPECT_NEAR(stem.headScale, c.scale, 1e-12);
                // The head grows about its bottom centre, which stays on the stem.
                EXPECT_EQ(FlowerPlants::headTransform(stem).map(QPointF(0, 0)), QPointF(0, 0.25 * stem.size - stem.h));
            }
        }
    }
}

TEST(FlowerPlants, LeanBendsTheStemsAndTheBreezeSwingsLeavesAndHeads)
{
    // Lean alone (strength 0): every swing term is absent, every lean term present.
    const WindSample lean{40, 0, 6};
    const FlowerLayout leaning = flowerLayout(TreeSpecies::tulip, lean, {});
    for (const FlowerStemLayout& stem : leaning.stems) {
        SCOPED_TRACE(stem.index);
        const double top = 6 * MatureFrame::leanWeight(stem.h);
        // Leaves take the lean at 0.4 of the stem's height and the head takes it at the tip, so
        // the two weights must not be swapped.
        const double middle = 6 * MatureFrame::leanWeight(0.4 * stem.h);
        EXPECT_DOUBLE_EQ(stem.bend, 1.8 * top);
        EXPECT_DOUBLE_EQ(stem.headRotation, 2.2 * top);
        EXPECT_DOUBLE_EQ(stem.headOffset.x(), 1.8 * top);
        EXPECT_EQ(stem.leftLeafAngle, -32);
        EXPECT_EQ(stem.rightLeafAngle, 32);
        // The leaf keeps its resting 10 units to the side of the stem, and the lean shifts both
        // leaves the same way.
        EXPECT_DOUBLE_EQ(stem.leftLeafOffset.x(), 0.9 * middle - 10);
        EXPECT_DOUBLE_EQ(stem.rightLeafOffset.x(), 0.9 * middle + 10);
    }

    // A breeze: each stem's leaves and head swing with their own phase, A = 1 + 2.6·strength.
    const WindSample breeze{12.5, 1, 0};
    const FlowerLayout swinging = flowerLayout(TreeSpecies::tulip, breeze, {});
    const double a = 3.6;
    for (const FlowerStemLayout& stem : swinging.stems) {
        SCOPED_TRACE(stem.index);
        const int i = stem.index;
        const double top = MatureFrame::sway(breeze, stem.x, stem.h, 6, 1.3 * i).x();
        EXPECT_NEAR(stem.leftLeafAngle, -32 + 2 * a * std::sin(2.4 * 12.5 - i), 1e-9);
        // The right leaf runs one step of phase behind the left one, so the right leaf of stem 0
        // swings in time with the left leaf of stem 1.
        EXPECT_NEAR(stem.rightLeafAngle, 32 + 2 * a * std::sin(2.4 * 12.5 - (i + 1)), 1e-9);
        EXPECT_NEAR(stem.headRotation, 2.2 * top + 1.5 * a * std::sin(2.4 * 12.5 - 0.7 * i), 1e-9);
        EXPECT_NE(stem.bend, 0);
    }
}

/*
 * Checks the young growth stages of plants in two ways: by reading the geometry that the layout
 * functions return, and by painting a few views and probing their pixels. A layout is worked out
 * from a species, a wind sample and a growth fraction, and the calm layouts serve as the baseline
 * against which lean and sway are measured. Layout coordinates put the ground at y = 0 with up
 * negative, so a part is located by mapping its own box through its placement. The helpers reduce
 * saplings and rosettes to one list of parts, which lets the per-species suite make the same
 * checks on both. The tests share no state and can run in any order.
 */
#include "support/ImageProbe.h"
#include "support/WrenTest.h"

#include "Features/Focus/Art/ColorMix.h"
#include "Features/Focus/Art/MatureFrame.h"
#include "Features/Focus/Art/RenderArt.h"
#include "Features/Focus/Art/Rosette.h"
#include "Features/Focus/Art/Sapling.h"
#include "Features/Focus/Art/SystemColors.h"
#include "Features/Focus/Art/TreePalette.h"
#include "Features/Focus/Art/YoungStageGroups.h"
#include "Features/Focus/Art/YoungStages.h"

#include <QPainter>

#include <vector>

using namespace wren;
using wren::test::ImageProbe;

namespace {

// Keeps the order of `allTreeSpecies` and leaves out species that have neither young form, since
// `youngStageParts` has no layout to choose for those.
std::vector<TreeSpecies> youngStageSpecies()
{
    std::vector<TreeSpecies> species;
    for (TreeSpecies s : allTreeSpecies) {
        if (growsFromSapling(s) || growsFromRosette(s))
            species.push_back(s);
    }
    return species;
}

/// The leaves, tiers or fronds of the species' young view.
std::vector<YoungPart> youngStageParts(TreeSpecies species, const WindSample& wind, double fraction)
{
    // Anything that is not a sapling is taken for a rosette, so callers must pass a species that
    // grows from one of the two.
    if (growsFromSapling(species))
        return saplingLayout(species, wind, fraction).parts;
    return rosetteLayout(species, wind, fraction).leaves;
}

// The box is in the part's own coordinates. Its centre must go through `placement` to be
// comparable with positions measured from the ground point.
QPointF youngPartCentre(const YoungPart& part)
{
    return part.placement.map(part.box.center());
}

} // namespace

class YoungStagesBySpecies : public testing::TestWithParam<TreeSpecies>
{
};

TEST_P(YoungStagesBySpecies, PartsGrowInOverTheStage)
{
    const TreeSpecies species = GetParam();
    // At fraction 0 the parts are already in the list, shrunk to a scale of 0.001 rather than 0 or
    // left out.
    const std::vector<YoungPart> none = youngStageParts(species, WindSample::calm(), 0);
    ASSERT_FALSE(none.empty());
    for (const YoungPart& part : none) {
        SCOPED_TRACE(part.index);
        EXPECT_EQ(part.scale, 0.001);
        // The look alone does not decide it: full transparency at the start is expected only where
        // the species also uses the sapling layout.
        if (YoungStages::saplingLook(species) == SaplingLook::twig && growsFromSapling(species)) {
            EXPECT_EQ(part.opacity, 0);
        }
    }
    for (const YoungPart& part : youngStageParts(species, WindSample::calm(), 1)) {
        SCOPED_TRACE(part.index);
        EXPECT_EQ(part.scale, 1);
        EXPECT_EQ(part.opacity, 1);
    }
    // Beyond the stage the reveal holds.
    const std::vector<YoungPart> beyond = youngStageParts(species, WindSample::calm(), 1.4);
    // A fraction of 1.4 must not enlarge the parts by overshooting: the scale stops at 1.
    EXPECT_EQ(beyond.front().scale, 1);
}

INSTANTIATE_TEST_SUITE_P(Species, YoungStagesBySpecies, testing::ValuesIn(youngStageSpecies()),
                         [](const testing::TestParamInfo<TreeSpecies>& info) {
                             // The species name becomes the test name's suffix, so each must be
                             // unique and made only of characters GoogleTest accepts there.
                             return toString(info.param).toStdString();
                         });

TEST(YoungStages, LooksTablesAndStaggeredReveals)
{
    EXPECT_EQ(YoungStages::saplingLook(TreeSpecies::pine), SaplingLook::fir);
    EXPECT_EQ(YoungStages::saplingLook(TreeSpecies::palm), SaplingLook::palmling);
    EXPECT_EQ(YoungStages::saplingLook(TreeSpecies::baobab), SaplingLook::stump);
    EXPECT_EQ(YoungStages::saplingLook(TreeSpecies::elder), SaplingLook::twig);

    const SaplingLayout twig = saplingLayout(TreeSpecies::oak, {}, 0.5);
    ASSERT_EQ(twig.parts.size(), 7u);
    // The last leaf starts at about 0.514, just after the fraction of 0.5 asked for here, so it
    // still has its starting scale.
    EXPECT_NEAR(twig.parts[6].revealStart, 0.514, 0.001);
    EXPECT_EQ(twig.parts[6].scale, 0.001);
    EXPECT_EQ(twig.parts[0].color, palette(TreeSpecies::oak).mid);
    EXPECT_EQ(twig.parts[1].color, palette(TreeSpecies::oak).light);
    // Leaf 0: a 26 × 14.3 frame whose bottom edge stands 42 above the ground, 17 left of the centre line.
    const SaplingLayout grown = saplingLayout(TreeSpecies::oak, {}, 1);
    EXPECT_NEAR(youngPartCentre(grown.parts[0]).x(), -17, 1e-9);
    // The centre is half the frame's height above its bottom edge: 42 + 14.3 / 2 = 49.15 up, hence
    // y = -49.15.
    EXPECT_NEAR(youngPartCentre(grown.parts[0]).y(), -42 - 0.55 * 26 / 2, 1e-9);
    EXPECT_EQ(grown.parts[0].angle, -38);
    EXPECT_EQ(grown.trunk->width, 8);
    EXPECT_EQ(grown.trunk->thickness, 1);
    EXPECT_TRUE(grown.dots.empty());

    // The fir's top tier grows first and is drawn first; the lowest stands in front.
    const SaplingLayout fir = saplingLayout(TreeSpecies::pine, {}, 1);
    ASSERT_EQ(fir.parts.size(), 3u);
    // `parts` is in drawing order while `index` keeps the tier's own number, so the two run
    // opposite ways here.
    EXPECT_EQ(fir.parts[0].index, 2);
    EXPECT_EQ(fir.parts[0].revealStart, 0);
    EXPECT_EQ(fir.parts[0].placement.map(QPointF(0, 0)), QPointF(0, -66));
    EXPECT_EQ(fir.parts[2].placement.map(QPointF(0, 0)), QPointF(0, -18));
    EXPECT_EQ(fir.parts[2].box.width(), 62);

    // The palmling's fronds fan about one pivot, 14 right and 69.5 up, each centred 24 out along its angle.
    const SaplingLayout palm = saplingLayout(TreeSpecies::palm, {}, 1);
    ASSERT_EQ(palm.parts.size(), 5u);
    EXPECT_EQ(palm.parts[0].angle, -160);
    const QPointF firstFrond = youngPartCentre(palm.parts[0]);
    // With y pointing down, -160° aims left and slightly up: x = 14 - 22.55 = -8.55 and, on the
    // next line, y = -69.5 - 8.21 = -77.71.
    EXPECT_NEAR(firstFrond.x(), 14 + 24 * std::cos(qDegreesToRadians(-160.0)), 1e-9);
    EXPECT_NEAR(firstFrond.y(), -69.5 + 24 * std::sin(qDegreesToRadians(-160.0)), 1e-9);
    EXPECT_EQ(palm.parts[1].color, palette(TreeSpecies::palm).dark);

    const RosetteLayout daisy = rosetteLayout(TreeSpecies::daisy, {}, 0.6);
    ASSERT_EQ(daisy.leaves.size(), 8u);
    EXPECT_DOUBLE_EQ(daisy.leaves[7].revealStart, 0.35);
    // The arguments are the fraction, the start and the duration: a start of 0.35 lasting 0.5 ends
    // at 0.85, and 0.849 must still fall short of 1.
    EXPECT_EQ(YoungStages::reveal(0.35, 0.35, 0.5), 0);
    EXPECT_EQ(YoungStages::reveal(0.85, 0.35, 0.5), 1);
    EXPECT_LT(YoungStages::reveal(0.849, 0.35, 0.5), 1);
    EXPECT_FALSE(daisy.mound || daisy.stem);
    const LeafPalette daisyColours = palette(TreeSpecies::daisy);
    EXPECT_EQ(daisy.leaves[0].color, daisyColours.trunkLight);
    EXPECT_EQ(daisy.leaves[1].color, ColorMix::mix(daisyColours.trunkDark, daisyColours.trunkLight, 0.4));
    // A leaf of angle 0 points straight up from the ground point; its length follows the fraction.
    const RosetteLayout full = rosetteLayout(TreeSpecies::daisy, {}, 1);
    EXPECT_EQ(full.leaves[3].box.width(), 62);
    // A leaf's box runs lengthwise along x, so (62, 0) is its tip. At 10° from upright the tip
    // lands 62 × sin 10° ≈ 10.77 to the right.
    EXPECT_NEAR(full.leaves[3].placement.map(QPointF(62, 0)).x(), std::sin(qDegreesToRadians(10.0)) * 62, 1e-9);

    const RosetteLayout strawberry = rosetteLayout(TreeSpecies::strawberry, {}, 1);
    EXPECT_EQ(strawberry.leaves.size(), 5u);
    EXPECT_EQ(strawberry.leaves[0].box.height(), 22);
    EXPECT_TRUE(strawberry.mound.has_value());
    EXPECT_EQ(rosetteLayout(TreeSpecies::carrot, {}, 1).leaves[0].box.height(), 6);
    EXPECT_EQ(rosetteLayout(TreeSpecies::sunflower, {}, 1).leaves[3].box.width(), 62 * 0.8);

    // The sunflower's stem grows with the fraction, past the stage too.
    EXPECT_NEAR(rosetteLayout(TreeSpecies::sunflower, {}, 0).stem->height(), 33.6, 1e-9);
    // The heights fit 56 × (0.6 + 0.4 × fraction), giving 33.6, 56 and 67.2. Unlike the reveals,
    // the stem is not held at fraction 1.
    EXPECT_NEAR(rosetteLayout(TreeSpecies::sunflower, {}, 1).stem->height(), 56, 1e-9);
    EXPECT_NEAR(rosetteLayout(TreeSpecies::sunflower, {}, 1.5).stem->height(), 67.2, 1e-9);
}

TEST(YoungStages, LeanWithoutStrengthBendsButDoesNotSway)
{
    // The fields are time, strength and lean. Zero strength silences the sway even at a nonzero
    // time, which leaves the lean to be measured alone.
    const WindSample lean{7.7, 0, 6};
    const SaplingLayout calmTwig = saplingLayout(TreeSpecies::oak, {}, 1);
    const SaplingLayout leanTwig = saplingLayout(TreeSpecies::oak, lean, 1);
    for (size_t i = 0; i < calmTwig.parts.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(leanTwig.parts[i].angle, calmTwig.parts[i].angle);
    }
    // The shift is the lean times a weight for height, taken at 108 for this leaf, and it moves
    // the leaf without turning it.
    EXPECT_NEAR(youngPartCentre(leanTwig.parts[6]).x() - youngPartCentre(calmTwig.parts[6]).x(),
                6 * MatureFrame::leanWeight(108), 1e-9);
    EXPECT_EQ(leanTwig.trunk->wind.lean, 6);

    const SaplingLayout fir = saplingLayout(TreeSpecies::pine, lean, 1);
    // The calm tier stands at x = 0, so its position is the shift itself. Tiers take half the
    // lean, weighted here at height 98 rather than at the tier's base of 66.
    EXPECT_NEAR(fir.parts[0].placement.map(QPointF(0, 0)).x(), 0.5 * 6 * MatureFrame::leanWeight(98), 1e-9);
    EXPECT_NEAR(saplingLayout(TreeSpecies::palm, lean, 1).trunkBend, 6 * MatureFrame::leanWeight(60), 1e-9);
    EXPECT_NEAR(rosetteLayout(TreeSpecies::sunflower, lean, 1).stemBend, 6 * MatureFrame::leanWeight(60), 1e-9);

    // The stump and the rosette leaves stay where they are.
    const SaplingLayout stump = saplingLayout(TreeSpecies::baobab, lean, 1);
    const SaplingLayout calmStump = saplingLayout(TreeSpecies::baobab, {}, 1);
    for (size_t i = 0; i < stump.parts.size(); ++i)
        EXPECT_EQ(stump.parts[i].placement, calmStump.parts[i].placement);
    const RosetteLayout rosette = rosetteLayout(TreeSpecies::tulip, lean, 1);
    const RosetteLayout calmRosette = rosetteLayout(TreeSpecies::tulip, {}, 1);
    for (size_t i = 0; i < rosette.leaves.size(); ++i)
        EXPECT_EQ(rosette.leaves[i].placement, calmRosette.leaves[i].placement);

    // With strength the parts sway about their table angles.
    EXPECT_NE(saplingLayout(TreeSpecies::oak, {7.7, 1, 6}, 1).parts[0].angle, -38);
    // Sway can pass through zero, so these two checks depend on 7.7 being a moment when it does
    // not.
    EXPECT_NE(rosetteLayout(TreeSpecies::tulip, {7.7, 1, 6}, 1).leaves[0].angle, -64);
}

TEST(YoungStages, ElderTwigCarriesThreeDots)
{
    // The dots do not wait for the leaves: all three are there at fraction 0.
    const SaplingLayout elder = saplingLayout(TreeSpecies::elder, {}, 0);
    ASSERT_EQ(elder.dots.size(), 3u);
    EXPECT_EQ(elder.dots[0], QPointF(-16, -160));
    EXPECT_EQ(elder.dots[1], QPointF(0, -172));
    EXPECT_EQ(elder.dots[2], QPointF(16, -184));
    // `accent` is optional, and dereferencing it relies on the elder's palette having one.
    EXPECT_EQ(elder.dotColor, *palette(TreeSpecies::elder).accent);
}

class YoungStagesRender : public testing::TestWithParam<double>
{
};

TEST_P(YoungStagesRender, LeavesAppearWithTheFraction)
{
    const double dpr = GetParam();
    const Rgb mid = palette(TreeSpecies::oak).mid;
    // The wind is a fixed sample, not the current time, so repeated renders of one fraction can be
    // compared pixel for pixel.
    const auto render = [dpr](double fraction) {
        return renderArt({200, 200}, dpr, [fraction](QPainter& p) {
            paintSapling(p, {0, 0, 200, 200}, {TreeSpecies::oak, {12.5, 1, 6}, fraction});
        });
    };
    const QImage bare = render(0);
    EXPECT_FALSE(ImageProbe(bare).contains(mid.toQColor(), 12));
    // Something must be painted even without leaves, or an empty picture would pass the colour
    // check above.
    EXPECT_GT(ImageProbe(bare).countedPixels(), 0);
    const QImage leafy = render(1);
    EXPECT_TRUE(ImageProbe(leafy).contains(mid.toQColor(), 12));
    EXPECT_EQ(render(1), leafy);

    // The whole view stands on its bottom centre at 0.92 of its size: the top leaf's tip below 0.92 × 130.
    const QRectF box = ImageProbe(leafy).opaqueBox();
    EXPECT_NEAR(box.bottom(), 200, 1);
    // 0.92 × 130 = 119.6, so nothing opaque may reach above y = 80.4. The box is in logical units,
    // which lets the same bounds hold at both ratios.
    EXPECT_GT(box.top(), 200 - 0.92 * 130);

    const QImage rosette = renderArt({200, 200}, dpr, [](QPainter& p) {
        paintRosette(p, {0, 0, 200, 200}, {TreeSpecies::daisy, {}, 1});
    });
    // `trunkLight` is the colour of the daisy's first leaf, so finding it shows that leaves were
    // painted.
    EXPECT_TRUE(ImageProbe(rosette).contains(palette(TreeSpecies::daisy).trunkLight.toQColor(), 12));
}

INSTANTIATE_TEST_SUITE_P(Ratios, YoungStagesRender, testing::Values(1.0, 2.0));

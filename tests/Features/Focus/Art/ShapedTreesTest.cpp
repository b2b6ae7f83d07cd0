#include "support/ImageProbe.h"
#include "support/WrenTest.h"

#include "Features/Focus/Art/Baobab.h"
#include "Features/Focus/Art/Elder.h"
#include "Features/Focus/Art/Ground.h"
#include "Features/Focus/Art/IllustratedTree.h"
#include "Features/Focus/Art/MatureFrame.h"
#include "Features/Focus/Art/PineAndPalm.h"
#include "Features/Focus/Art/RenderArt.h"
#include "Features/Focus/Art/SpriteCache.h"
#include "Features/Focus/Art/TreeArt.h"
#include "Features/Focus/Art/TreePalette.h"
#include "Features/Focus/Art/WillowAndBirch.h"

#include <QPainter>

#include <array>
#include <cmath>
#include <functional>

using namespace wren;
using wren::test::ImageProbe;

namespace {

constexpr std::array<TreeSpecies, 6> shapedSpeciesUnderTest = {TreeSpecies::pine,   TreeSpecies::palm,
                                                               TreeSpecies::willow, TreeSpecies::birch,
                                                               TreeSpecies::baobab, TreeSpecies::elder};
constexpr WindSample shapedLeaning{3, 0, 6};
constexpr WindSample shapedWindy{12.5, 1, 6};

/// The mature drawing alone in its 200 × 200 frame, with room above and to the sides.
QImage renderShapedMature(const std::function<void(QPainter&, const QRectF&)>& paint, double dpr)
{
    return renderArt({240, 240}, dpr, [&](QPainter& p) { paint(p, {20, 40, 200, 200}); });
}

QImage renderShapedMature(const IllustratedTreeParams& params, double dpr)
{
    return renderShapedMature([&](QPainter& p, const QRectF& box) { paintIllustratedTree(p, box, params); }, dpr);
}

/// The plant view's frame with its bleed.
QImage renderShapedPlant(const TreeParams& params, double dpr)
{
    const QRectF bleed = TreeArt::bleedBounds;
    return renderArt(bleed.size(), dpr,
                     [&](QPainter& p) { paintTree(p, QRectF(-bleed.topLeft(), QSizeF(200, 200)), params); });
}

/// Opaque-enough pixels that pass `match` (straight 0...255 components).
int shapedPixelsWhere(const QImage& image, const std::function<bool(int, int, int)>& match)
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    int count = 0;
    for (int y = 0; y < argb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            if (qAlpha(line[x]) > 60 && match(qRed(line[x]), qGreen(line[x]), qBlue(line[x])))
                ++count;
        }
    }
    return count;
}

/// The runes' mint line and glow (green and blue both high; the moss and leaves are bluer-free or darker).
bool isRuneColour(int r, int g, int b)
{
    return g > 235 && b > 196 && r < 200;
}
/// The motes' gold (the elder's greens and bark have red at most 0.62).
bool isMoteColour(int r, int g, int b)
{
    return r > 200 && g > 160 && b < 170;
}

/// Where a ground point ends up under a crown transform, as a height above the ground.
double shapedHeightUnder(const QTransform& crown, QPointF ground)
{
    return -crown.map(ground).y();
}

bool shapedSameTrunk(const TrunkParams& a, const TrunkParams& b)
{
    return a.width == b.width && a.height == b.height && a.branches == b.branches && a.wind == b.wind &&
           a.thickness == b.thickness && a.palette == b.palette;
}

} // namespace

TEST(ShapedTrees, DispatchNamesEachBuilder)
{
    EXPECT_EQ(IllustratedTree::builder(TreeSpecies::pine), &paintPine);
    EXPECT_EQ(IllustratedTree::builder(TreeSpecies::palm), &paintPalm);
    EXPECT_EQ(IllustratedTree::builder(TreeSpecies::willow), &paintWillow);
    EXPECT_EQ(IllustratedTree::builder(TreeSpecies::birch), &paintBirch);
    EXPECT_EQ(IllustratedTree::builder(TreeSpecies::baobab), &paintBaobab);
    EXPECT_EQ(IllustratedTree::builder(TreeSpecies::elder), static_cast<MatureBuilder>(&paintElder));
}

TEST(PineAndPalm, CalmLeaningAndWilted)
{
    const LeafPalette pine = palette(TreeSpecies::pine);
    const PineLayout calm = pineLayout(pine, WindSample::calm(), {}, 0);
    const std::array<double, 4> flutter = {0.35, 0.35, 0.5366666666666666, 0.75};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const PineTierPlacement& tier = calm.tiers[size_t(i)];
        EXPECT_EQ(tier.box, Ground::box(156 - 32 * i, 70));
        EXPECT_EQ(tier.offset, QPointF(0, -(36 + 36 * i)));
        EXPECT_EQ(tier.rotation, 0);
        EXPECT_NEAR(tier.flutterFactor, flutter[size_t(i)], 1e-12);
    }
    EXPECT_EQ(calm.trunk.width, 18);
    EXPECT_EQ(calm.trunk.height, 52);
    EXPECT_FALSE(calm.trunk.branches);

    // A lean moves the upper tiers further than the lower ones, without turning them.
    const PineLayout leaning = pineLayout(pine, shapedLeaning, {}, 0);
    EXPECT_DOUBLE_EQ(leaning.tiers[3].offset.x(), 6 * 1.0916589666499894);
    EXPECT_DOUBLE_EQ(leaning.tiers[0].offset.x(), 6 * 0.22666059604000116);
    EXPECT_EQ(leaning.tiers[2].rotation, 0);
    // In the wind the tiers turn out of step, each by at most 0.5 · A.
    const PineLayout windy = pineLayout(pine, shapedWindy, {}, 0);
    for (const PineTierPlacement& tier : windy.tiers) {
        EXPECT_NEAR(tier.rotation, 0.5 * 3.6 * std::sin(2.4 * 12.5 - 0.9 * tier.index), 1e-12);
        EXPECT_LE(std::abs(tier.rotation), 0.5 * 3.6);
    }
    // The turn pivots on the tier's top centre.
    EXPECT_NEAR(windy.tiers[1].placement().map(QPointF(0, -70)).x(), windy.tiers[1].offset.x(), 1e-9);

    // Wilted: the lowest tier starts at 23.4 instead of 36; the trunk stays.
    const PineLayout dead = pineLayout(pine, WindSample::calm(), {}, 1);
    EXPECT_NEAR(shapedHeightUnder(dead.crown, dead.tiers[0].placement().map(QPointF(0, 0))), 23.4, 1e-9);
    EXPECT_TRUE(shapedSameTrunk(dead.trunk, calm.trunk));

    const LeafPalette palm = palette(TreeSpecies::palm);
    const PalmLayout still = palmLayout(palm, WindSample::calm(), 0);
    EXPECT_EQ(still.crownCentre, QPointF(30, -147));
    EXPECT_EQ(still.topLeft, QPointF(30, -136));
    EXPECT_EQ(still.topRight, QPointF(38, -134));
    EXPECT_EQ(still.trunk, QRectF(-20, -136, 60, 136));
    const std::array<double, 6> bases = {-168, -140, -112, -66, -38, -10};
    for (size_t i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(still.fronds[i].angle, bases[i]);
        EXPECT_EQ(still.fronds[i].color, i % 2 == 0 ? palm.mid : palm.dark);
        // The frond's box starts 2 left of C and reaches 90 right of it.
        EXPECT_EQ(still.fronds[i].box, QRectF(28, -160, 92, 26));
    }
    EXPECT_EQ(still.coconuts[0].center(), QPointF(24, -142));
    EXPECT_EQ(still.coconuts[2].center(), QPointF(30, -138));

    // A positive lean turns every frond clockwise by half the lean and moves the top by the lean at 134.
    const PalmLayout leaningPalm = palmLayout(palm, shapedLeaning, 0);
    const double b = 6 * 0.6672905751238146;
    EXPECT_DOUBLE_EQ(leaningPalm.bend, b);
    EXPECT_DOUBLE_EQ(leaningPalm.crownCentre.x(), 30 + b);
    EXPECT_DOUBLE_EQ(leaningPalm.topLeft.x(), 30 + b);
    for (size_t i = 0; i < 6; ++i)
        EXPECT_DOUBLE_EQ(leaningPalm.fronds[i].angle, bases[i] + 3);

    // Wilted: C comes down from 147 to 123.3, below the top of the trunk, which stays.
    const PalmLayout deadPalm = palmLayout(palm, WindSample::calm(), 1);
    EXPECT_NEAR(shapedHeightUnder(deadPalm.crown, deadPalm.crownCentre), 123.3, 1e-9);
    EXPECT_EQ(deadPalm.trunk, still.trunk);
}

TEST(WillowAndBirch, CalmLeaningAndWilted)
{
    const LeafPalette willow = palette(TreeSpecies::willow);
    const WillowLayout calm = willowLayout(willow, WindSample::calm(), {}, 0);
    // Strands hang straight from (x, top) and bow outward: left ones to the left, right ones to the right.
    EXPECT_EQ(calm.strands[0].top(), QPointF(-84, -118));
    EXPECT_EQ(calm.strands[0].foot(), QPointF(-89, -56));
    EXPECT_EQ(calm.strands[9].foot(), QPointF(89, -58));
    EXPECT_EQ(calm.strands[4].bend, -1);
    EXPECT_EQ(calm.strands[5].bend, 1);
    EXPECT_EQ(calm.clusters[4].centre, QPointF(0, -130));
    EXPECT_EQ(calm.trunk.width, 24);
    EXPECT_EQ(calm.trunk.height, 96);

    // A positive lean swings the strands' lower ends right of their tops and moves the tops by the lean there.
    const WillowLayout leaning = willowLayout(willow, shapedLeaning, {}, 0);
    for (size_t i = 0; i < leaning.strands.size(); ++i) {
        SCOPED_TRACE(i);
        const WillowStrandPlacement& strand = leaning.strands[i];
        EXPECT_NEAR(strand.top().x(), calm.strands[i].top().x() + 6 * MatureFrame::leanWeight(-strand.top().y()), 1e-9);
        EXPECT_GT(strand.foot().x() - strand.top().x(), calm.strands[i].foot().x() - calm.strands[i].top().x() + 1);
    }

    // Wilted: a strand hanging from 118 hangs from 97.2; the trunk stays.
    const WillowLayout dead = willowLayout(willow, WindSample::calm(), {}, 1);
    EXPECT_NEAR(shapedHeightUnder(dead.crown, dead.strands[0].top()), 97.2, 1e-9);
    EXPECT_TRUE(shapedSameTrunk(dead.trunk, calm.trunk));

    const LeafPalette birch = palette(TreeSpecies::birch);
    const BirchLayout upright = birchLayout(birch, WindSample::calm(), {}, 0);
    EXPECT_EQ(upright.dashes[0], QRectF(-4.5, -12 - 2.6, 7, 2.6));
    EXPECT_EQ(upright.dashes[7], QRectF(-1, -100 - 2.6, 4, 2.6));
    EXPECT_EQ(upright.clusters[6].centre, QPointF(-2, -180));
    EXPECT_EQ(upright.trunk.height, 118);
    EXPECT_EQ(upright.trunk.width, 14);
    // The dashes follow the lean at their own height.
    const BirchLayout leaningBirch = birchLayout(birch, shapedLeaning, {}, 0);
    EXPECT_DOUBLE_EQ(leaningBirch.dashes[5].left(), upright.dashes[5].left() + 6 * MatureFrame::leanWeight(76));
    // Wilted: the top cluster's centre drops from 180 to 153; trunk and dashes stay.
    const BirchLayout deadBirch = birchLayout(birch, WindSample::calm(), {}, 1);
    EXPECT_NEAR(shapedHeightUnder(deadBirch.crown, deadBirch.clusters[6].centre), 153, 1e-9);
    EXPECT_EQ(deadBirch.dashes, upright.dashes);
    EXPECT_TRUE(shapedSameTrunk(deadBirch.trunk, upright.trunk));
}

TEST(Baobab, CalmWindyAndWilted)
{
    const BaobabLayout calm = baobabLayout(WindSample::calm(), {}, 0);
    const std::array<double, 5> angles = {-64, -34, 0, 34, 64};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(calm.branches[i].angle, angles[i]);
        EXPECT_EQ(calm.branches[i].placement().map(QPointF(0, 0)), QPointF(0, -104));
    }
    EXPECT_EQ(calm.patch, QRectF(-52, -12, 104, 14));
    EXPECT_EQ(calm.trunk, QRectF(-42, -112, 84, 112));
    // The grooves: L = 58 + 9i, bottom at L/2 + 8; the last two reach above the trunk's top.
    EXPECT_EQ(calm.grooves[0], QRectF(-25.5, -95, 3, 58));
    EXPECT_EQ(calm.grooves[3].top(), -135.5);
    EXPECT_EQ(calm.clusters[4].centre, QPointF(0, -144));

    const BaobabLayout leaning = baobabLayout(shapedLeaning, {}, 0);
    EXPECT_DOUBLE_EQ(leaning.shift, 6 * 0.49193471627902163);
    EXPECT_DOUBLE_EQ(leaning.grooves[1].left(), calm.grooves[1].left() + 6 * MatureFrame::leanWeight(67 / 2.0));
    // In the wind the branches wave out of step, by at most 0.6 · A degrees.
    const BaobabLayout windy = baobabLayout(shapedWindy, {}, 0);
    for (size_t i = 0; i < 5; ++i)
        EXPECT_NEAR(windy.branches[i].angle - angles[i], 0.6 * 3.6 * std::sin(30 - 0.7 * double(i)), 1e-12);

    // Wilted: the branches spring from 84.6 instead of 104; patch, trunk and grooves stay.
    const BaobabLayout dead = baobabLayout(WindSample::calm(), {}, 1);
    EXPECT_NEAR(shapedHeightUnder(dead.crown, dead.branches[2].placement().map(QPointF(0, 0))), 84.6, 1e-9);
    EXPECT_EQ(dead.grooves, calm.grooves);
    EXPECT_EQ(dead.trunk, calm.trunk);
    EXPECT_EQ(dead.patch, calm.patch);
}

TEST(Elder, CalmLeaningAndWilted)
{
    const LeafPalette elder = palette(TreeSpecies::elder);
    const ElderLayout calm = elderLayout(elder, WindSample::calm(), {}, 0);
    EXPECT_EQ(calm.leftBough.angle, -30);
    EXPECT_EQ(calm.rightBough.angle, 26);
    EXPECT_EQ(calm.leftBough.placement().map(QPointF(0, 0)), QPointF(-10, -90));
    EXPECT_EQ(calm.rightBough.placement().map(QPointF(0, 0)), QPointF(10, -92));
    EXPECT_EQ(calm.roots, QRectF(-78, -23, 156, 28));
    EXPECT_EQ(calm.trunk, QRectF(-39, -104, 78, 104));
    EXPECT_EQ(calm.clusters[6].centre, QPointF(0, -120));
    ASSERT_EQ(calm.motes.size(), 14u);
    EXPECT_EQ(calm.motes[0].box, QRectF(-76, -128, 12, 12));
    ASSERT_EQ(calm.runes.size(), 5u);
    EXPECT_EQ(calm.runes[2].box, QRectF(-13.5, -70, 9, 14));
    EXPECT_EQ(calm.runes[3].kind, 3);
    EXPECT_EQ(calm.moss[6], QRectF(-58, -13, 20, 8));

    // A lean shifts the trunk's top by b and moves runes and moss with the lean at their heights.
    const ElderLayout leaning = elderLayout(elder, shapedLeaning, {}, 0);
    EXPECT_DOUBLE_EQ(leaning.shift, 6 * 0.37852793002103824);
    EXPECT_DOUBLE_EQ(leaning.runes[4].box.left(), calm.runes[4].box.left() + 6 * MatureFrame::leanWeight(84));
    EXPECT_DOUBLE_EQ(leaning.moss[0].left(), calm.moss[0].left() + 6 * MatureFrame::leanWeight(38));
    EXPECT_DOUBLE_EQ(leaning.leftBough.offset.x(), 6 * 0.37852793002103824 - 10);
    EXPECT_EQ(leaning.leftBough.angle, -30);

    // Wilted: no runes or motes; the left bough springs from 72; roots, trunk and moss stay.
    const ElderLayout dead = elderLayout(elder, WindSample::calm(), {}, 1);
    EXPECT_TRUE(dead.runes.empty());
    EXPECT_TRUE(dead.motes.empty());
    EXPECT_NEAR(shapedHeightUnder(dead.crown, dead.leftBough.placement().map(QPointF(0, 0))), 72, 1e-9);
    EXPECT_EQ(dead.moss, calm.moss);
    EXPECT_EQ(dead.roots, calm.roots);
    EXPECT_EQ(dead.trunk, calm.trunk);

    // Halfway through dying they fade with the death; a palette without an accent has no motes.
    const ElderLayout dying = elderLayout(elder, {7, 0, 0}, {}, 0.5);
    const ElderLayout living = elderLayout(elder, {7, 0, 0}, {}, 0);
    EXPECT_DOUBLE_EQ(dying.runes[1].opacity, 0.5 * living.runes[1].opacity);
    EXPECT_DOUBLE_EQ(dying.motes[9].opacity, 0.5 * living.motes[9].opacity);
    LeafPalette plain = elder;
    plain.accent.reset();
    EXPECT_TRUE(elderLayout(plain, WindSample::calm(), {}, 0).motes.empty());
    EXPECT_EQ(elderLayout(plain, WindSample::calm(), {}, 0).runes.size(), 5u);
}

TEST(Elder, PulsesRunInCalmAirWithinTheirRanges)
{
    const LeafPalette elder = palette(TreeSpecies::elder);
    const ElderLayout start = elderLayout(elder, WindSample::calm(), {}, 0);
    for (int i = 0; i < 5; ++i) {
        EXPECT_DOUBLE_EQ(start.runes[size_t(i)].pulse, 0.8 + 0.2 * std::sin(1.9 * i));
        EXPECT_DOUBLE_EQ(start.runes[size_t(i)].glowOpacity, 0.35 * start.runes[size_t(i)].pulse);
    }
    for (int i = 0; i < 14; ++i) {
        EXPECT_DOUBLE_EQ(start.motes[size_t(i)].pulse, 0.55 + 0.45 * std::sin(2.3 * i));
        EXPECT_DOUBLE_EQ(start.motes[size_t(i)].haloOpacity, 0.8 * start.motes[size_t(i)].pulse);
    }

    double runeLow = 1;
    double runeHigh = 0;
    double moteLow = 1;
    double moteHigh = 0;
    for (double t = 0; t < 60; t += 0.05) {
        const ElderLayout frame = elderLayout(elder, {t, 0, 0}, {}, 0);
        for (const ElderRune& rune : frame.runes) {
            runeLow = std::min(runeLow, rune.opacity);
            runeHigh = std::max(runeHigh, rune.opacity);
        }
        for (const ElderMote& mote : frame.motes) {
            moteLow = std::min(moteLow, mote.opacity);
            moteHigh = std::max(moteHigh, mote.opacity);
        }
        // Without strength nothing sways: the motes stay on their spots while they pulse.
        EXPECT_EQ(frame.motes[3].box, start.motes[3].box);
        EXPECT_EQ(frame.leftBough.angle, -30);
    }
    EXPECT_GE(runeLow, 0.82 - 1e-12);
    EXPECT_LE(runeHigh, 1.0 + 1e-12);
    EXPECT_LT(runeLow, 0.83);
    EXPECT_GT(runeHigh, 0.99);
    EXPECT_GE(moteLow, 0.64 - 1e-12);
    EXPECT_LE(moteHigh, 1.0 + 1e-12);
    EXPECT_LT(moteLow, 0.65);
    EXPECT_GT(moteHigh, 0.99);

    // In the wind the boughs swing by at most 0.5 · A and the motes flutter at factor 1.15 − 8/150.
    const ElderLayout windy = elderLayout(elder, shapedWindy, {}, 0);
    EXPECT_NEAR(windy.leftBough.angle, -30 + 0.5 * 3.6 * std::sin(30 - 0.4), 1e-12);
    EXPECT_NEAR(windy.rightBough.angle, 26 + 0.5 * 3.6 * std::sin(30 - 1.1), 1e-12);
    const QPointF flutter = shapedWindy.flutter(-70, 116, 30);
    EXPECT_NEAR(windy.motes[0].box.left() - (-76), 1.0966666666666667 * flutter.x() + 6 * MatureFrame::leanWeight(116),
                1e-9);
}

class ShapedTreesRender : public testing::TestWithParam<double>
{
};

TEST_P(ShapedTreesRender, SpeciesColoursCalmFramesAndRedraws)
{
    const double dpr = GetParam();
    for (TreeSpecies species : shapedSpeciesUnderTest) {
        SCOPED_TRACE(toString(species).toStdString());
        TreeParams grown;
        grown.species = species;
        grown.progress = 1;
        // The palm's mid only shows where its fronds' light-to-mid gradient ends, so a few levels of rounding.
        EXPECT_TRUE(ImageProbe(renderShapedPlant(grown, dpr)).contains(palette(species).mid.toQColor(), 6));

        // Calm frames do not depend on the time, except the elder's pulses; windy frames redraw byte for byte.
        const QImage early = renderShapedMature({species, {10, 0, 0}, 0, {}}, dpr);
        const QImage late = renderShapedMature({species, {11, 0, 0}, 0, {}}, dpr);
        if (species == TreeSpecies::elder)
            EXPECT_NE(early, late);
        else
            EXPECT_EQ(early, late);
        EXPECT_EQ(renderShapedMature({species, shapedWindy, 0.3, {0.9, 0.95}}, dpr),
                  renderShapedMature({species, shapedWindy, 0.3, {0.9, 0.95}}, dpr));
    }
}

TEST_P(ShapedTreesRender, DeadElderKeepsItsMossButNotItsRunesOrMotes)
{
    const double dpr = GetParam();
    const QImage alive = renderShapedMature({TreeSpecies::elder, {0, 0, 0}, 0, {}}, dpr);
    const QImage dead = renderShapedMature({TreeSpecies::elder, {0, 0, 0}, 1, {}}, dpr);
    EXPECT_GT(shapedPixelsWhere(alive, isRuneColour), 0);
    EXPECT_GT(shapedPixelsWhere(alive, isMoteColour), 0);
    EXPECT_EQ(shapedPixelsWhere(dead, isRuneColour), 0);
    EXPECT_EQ(shapedPixelsWhere(dead, isMoteColour), 0);

    // The moss patch at (−48, height 5) on the mound, outside trunk and crown, is drawn the same when dead.
    const QTransform ground = MatureFrame::groundTransform({20, 40, 200, 200});
    const QRectF moss = ground.mapRect(QRectF(-58, -13, 20, 8));
    const QRect pixels = QRectF(moss.topLeft() * dpr, moss.size() * dpr).toAlignedRect();
    EXPECT_EQ(alive.copy(pixels), dead.copy(pixels));
    EXPECT_TRUE(ImageProbe(alive.copy(pixels)).contains(palette(TreeSpecies::elder).mid.toQColor(), 40));

    // A palette without an accent: the same tree, no gold.
    LeafPalette plain = palette(TreeSpecies::elder);
    plain.accent.reset();
    const QImage noAccent = renderShapedMature(
        [&](QPainter& p, const QRectF& box) {
            p.save();
            p.setTransform(MatureFrame::groundTransform(box), true);
            paintElder(p, plain, {TreeSpecies::elder, {0, 0, 0}, 0, {}});
            p.restore();
        },
        dpr);
    EXPECT_EQ(shapedPixelsWhere(noAccent, isMoteColour), 0);
    EXPECT_GT(shapedPixelsWhere(noAccent, isRuneColour), 0);
}

// The pine's tiers come from the sprite cache: four sprites, reused when the wind turns and moves them.
TEST_P(ShapedTreesRender, PineTiersAreSpritesDrawnTheSameColdOrWarm)
{
    const double dpr = GetParam();
    TreeParams pine;
    pine.species = TreeSpecies::pine;
    pine.progress = 1;
    pine.wind = shapedWindy;
    SpriteCache::shared().clear();
    const std::uint64_t before = SpriteCache::shared().renders();
    const QImage cold = renderShapedPlant(pine, dpr);
    EXPECT_EQ(SpriteCache::shared().renders() - before, 4u);
    EXPECT_EQ(renderShapedPlant(pine, dpr), cold);
    pine.wind.t += 0.4;
    EXPECT_NE(renderShapedPlant(pine, dpr), cold);
    EXPECT_EQ(SpriteCache::shared().renders() - before, 4u);
}

INSTANTIATE_TEST_SUITE_P(Ratios, ShapedTreesRender, testing::Values(1.0, 2.0));

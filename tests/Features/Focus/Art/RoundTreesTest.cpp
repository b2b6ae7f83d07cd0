#include "support/ImageProbe.h"
#include "support/WrenTest.h"

#include "Features/Focus/Art/ColorMix.h"
#include "Features/Focus/Art/DeviceSpriteCache.h"
#include "Features/Focus/Art/IllustratedTree.h"
#include "Features/Focus/Art/RenderArt.h"
#include "Features/Focus/Art/RoundTrees.h"
#include "Features/Focus/Art/SpriteCache.h"
#include "Features/Focus/Art/SystemColors.h"
#include "Features/Focus/Art/TreeArt.h"
#include "Features/Focus/Art/TreePalette.h"

#include <QPainter>

#include <array>
#include <cmath>

using namespace wren;
using wren::test::ImageProbe;

namespace {

constexpr std::array<TreeSpecies, 6> roundSpeciesUnderTest = {TreeSpecies::oak,    TreeSpecies::cherry,
                                                              TreeSpecies::apple,  TreeSpecies::maple,
                                                              TreeSpecies::ginkgo, TreeSpecies::jacaranda};

double roundSmoothstep(double x)
{
    return x * x * (3 - 2 * x);
}

/// The mature drawing alone in its 200 × 200 frame, with room above and to the sides.
QImage renderRoundMature(const IllustratedTreeParams& params, double dpr)
{
    return renderArt({240, 240}, dpr, [&](QPainter& p) { paintIllustratedTree(p, {20, 40, 200, 200}, params); });
}

/// The plant view's frame with its bleed.
QImage renderRoundPlant(const TreeParams& params, double dpr)
{
    const QRectF bleed = TreeArt::bleedBounds;
    return renderArt(bleed.size(), dpr,
                     [&](QPainter& p) { paintTree(p, QRectF(-bleed.topLeft(), QSizeF(200, 200)), params); });
}

int roundPixelsNear(const QImage& image, const Rgb& color, int tolerance)
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    const QColor c = color.toQColor();
    int count = 0;
    for (int y = 0; y < argb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            if (qAlpha(line[x]) > 200 && std::abs(qRed(line[x]) - c.red()) <= tolerance &&
                std::abs(qGreen(line[x]) - c.green()) <= tolerance && std::abs(qBlue(line[x]) - c.blue()) <= tolerance)
                ++count;
        }
    }
    return count;
}

} // namespace

TEST(RoundTrees, CalmOakStandsOnItsTable)
{
    const RoundTreeLayout oak = roundLayout(TreeSpecies::oak, WindSample::calm(), {});
    const std::array<QPointF, 7> centres = {QPointF(-52, 108), QPointF(52, 112), QPointF(0, 160), QPointF(-34, 128),
                                            QPointF(36, 132),  QPointF(0, 112),  QPointF(-8, 158)};
    ASSERT_EQ(oak.clusters.size(), centres.size());
    for (size_t i = 0; i < centres.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(oak.clusters[i].centre, QPointF(centres[i].x(), -centres[i].y()));
        EXPECT_EQ(oak.clusters[i].scale, 1);
        EXPECT_EQ(oak.clusters[i].opacity, 1);
    }
    EXPECT_EQ(oak.shade, QRectF(-36, -82 - 24, 72, 24));
    EXPECT_EQ(oak.trunk.height, 100);
    EXPECT_EQ(oak.trunk.width, 22);
    EXPECT_TRUE(oak.trunk.branches);
    EXPECT_TRUE(oak.apples.empty() && oak.blossoms.empty() && oak.trumpets.empty() && oak.fans.empty() &&
                oak.mapleLeaves.empty());
    EXPECT_FALSE(oak.carpet || oak.fallenFans);

    // Half-grown: the late clusters 2 and 3 have not begun, the first is well on its way.
    const RoundTreeLayout young = roundLayout(TreeSpecies::oak, WindSample::calm(), {0.4, 1});
    EXPECT_EQ(young.clusters[2].opacity, 0);
    EXPECT_EQ(young.clusters[3].opacity, 0);
    EXPECT_DOUBLE_EQ(young.clusters[0].scale, roundSmoothstep(0.8));
    EXPECT_EQ(young.clusters[0].opacity, 1);

    // Lean only: every cluster moves by the lean at its height, and the shade by the lean at 82.
    const RoundTreeLayout leaning = roundLayout(TreeSpecies::oak, {3, 0, 6}, {});
    EXPECT_DOUBLE_EQ(leaning.shade.left(), -36 + 6 * 0.28954787548508665);
    EXPECT_DOUBLE_EQ(leaning.clusters[2].centre.x(), 6 * std::pow(160.0 / 170, 1.7));
    EXPECT_EQ(roundLayout(TreeSpecies::pine, {}, {}).clusters.size(), 0u);
}

TEST(RoundTrees, ExtrasGrowRipenAndFade)
{
    const LeafPalette apple = palette(TreeSpecies::apple);
    const RoundTreeLayout unripe = roundLayout(TreeSpecies::apple, {}, {0.3, 1});
    ASSERT_EQ(unripe.apples.size(), 6u);
    for (const RoundExtra& a : unripe.apples)
        EXPECT_EQ(a.scale, 0.001);
    EXPECT_EQ(unripe.apples[0].centre, QPointF(-40, -77));
    const RoundTreeLayout green = roundLayout(TreeSpecies::apple, {}, {0.55, 1});
    EXPECT_EQ(green.appleMid, apple.mid);
    EXPECT_EQ(green.appleLight, apple.light);
    EXPECT_EQ(green.appleDark, apple.dark);
    const RoundTreeLayout ripe = roundLayout(TreeSpecies::apple, {}, {0.95, 1});
    EXPECT_EQ(ripe.apples[0].scale, 1);
    EXPECT_EQ(ripe.appleMid, *apple.accent);
    EXPECT_EQ(ripe.appleDark, ColorMix::mix(*apple.accent, SystemColors::black, 0.35));

    // Without an accent the apple ripens to the system red, the cherry has no blossoms and the jacaranda's
    // trumpets and carpet take the light colour.
    LeafPalette plainApple = apple;
    plainApple.accent.reset();
    EXPECT_EQ(roundLayout(TreeSpecies::apple, plainApple, {}, {}).appleMid, SystemColors::red);
    EXPECT_EQ(roundLayout(TreeSpecies::cherry, {}, {}).blossoms.size(), 10u);
    LeafPalette plainCherry = palette(TreeSpecies::cherry);
    plainCherry.accent.reset();
    EXPECT_TRUE(roundLayout(TreeSpecies::cherry, plainCherry, {}, {}).blossoms.empty());
    const LeafPalette jacaranda = palette(TreeSpecies::jacaranda);
    EXPECT_EQ(roundLayout(TreeSpecies::jacaranda, {}, {}).bloomLight, *jacaranda.accent);
    LeafPalette plainJacaranda = jacaranda;
    plainJacaranda.accent.reset();
    EXPECT_EQ(roundLayout(TreeSpecies::jacaranda, plainJacaranda, {}, {}).bloomLight, jacaranda.light);

    const RoundTreeLayout faded = roundLayout(TreeSpecies::jacaranda, {}, {0.7, 1});
    ASSERT_EQ(faded.trumpets.size(), 20u);
    for (const RoundExtra& t : faded.trumpets)
        EXPECT_EQ(t.opacity, 0);
    EXPECT_TRUE(faded.carpet);
    EXPECT_EQ(faded.trumpets[2].angle, -31);
    EXPECT_EQ(faded.trumpets[19].angle, -32);
    EXPECT_EQ(RoundTrees::trumpetAngle(0), -35);
    EXPECT_EQ(RoundTrees::trumpetAngle(1), 2);
    EXPECT_EQ(RoundTrees::trumpetAngle(3), 6);

    // No strength: fans and maple leaves keep the table's angles, even with a lean.
    const RoundTreeLayout ginkgo = roundLayout(TreeSpecies::ginkgo, {7.3, 0, 5}, {});
    EXPECT_EQ(ginkgo.fans[0].angle, -35);
    EXPECT_EQ(ginkgo.fans[9].angle, 0);
    EXPECT_TRUE(ginkgo.fallenFans);
    const RoundTreeLayout maple = roundLayout(TreeSpecies::maple, {7.3, 0, 5}, {});
    EXPECT_EQ(maple.mapleLeaves[5].angle, 60);
    EXPECT_EQ(maple.mapleLeaves[5].opacity, 1);
    EXPECT_NE(roundLayout(TreeSpecies::maple, {7.3, 1, 5}, {}).mapleLeaves[5].angle, 60);
}

TEST(IllustratedTree, DispatchesTheRoundSpeciesAndDrawsNothingForAnimals)
{
    for (TreeSpecies species : roundSpeciesUnderTest)
        EXPECT_EQ(IllustratedTree::builder(species), &paintRound);
    const QImage animal = renderRoundMature({TreeSpecies::bunny, {}, 0, {}}, 1);
    EXPECT_EQ(ImageProbe(animal).countedPixels(), 0);
}

class RoundTreesRender : public testing::TestWithParam<double>
{
};

TEST_P(RoundTreesRender, SpeciesColoursRipeningAndWilting)
{
    const double dpr = GetParam();
    for (TreeSpecies species : roundSpeciesUnderTest) {
        SCOPED_TRACE(toString(species).toStdString());
        EXPECT_TRUE(
            ImageProbe(renderRoundMature({species, {}, 0, {}}, dpr)).contains(palette(species).mid.toQColor(), 4));
    }

    const Rgb red = *palette(TreeSpecies::apple).accent;
    EXPECT_EQ(roundPixelsNear(renderRoundMature({TreeSpecies::apple, {}, 0, {0.5, 1}}, dpr), red, 12), 0);
    EXPECT_GT(roundPixelsNear(renderRoundMature({TreeSpecies::apple, {}, 0, {1, 1}}, dpr), red, 12), 20 * dpr * dpr);

    // The dead oak in the plant view: grey, its crown lower by 0.92 (0.1 h + 9) at its top, its trunk in place.
    TreeParams alive;
    alive.progress = 1;
    TreeParams dead = alive;
    dead.deadness = 1;
    const ImageProbe aliveProbe(renderRoundPlant(alive, dpr), 90);
    const ImageProbe deadProbe(renderRoundPlant(dead, dpr), 90);
    EXPECT_LT(deadProbe.meanSaturation(), 0.1);
    const double top = 197; // cluster 2: centre 160, radius 37
    EXPECT_NEAR(deadProbe.opaqueBox().top() - aliveProbe.opaqueBox().top(), 0.92 * (0.1 * top + 9), 1.5);
    const double foot = TreeArt::bleedTop + 200;
    const QRectF trunkBand(0, foot - 30, TreeArt::bleedBounds.width(), 29);
    EXPECT_EQ(deadProbe.opaqueBox(trunkBand), aliveProbe.opaqueBox(trunkBand));

    // A lean with no strength moves the crown right; calm frames do not depend on the time.
    const ImageProbe calm(renderRoundMature({TreeSpecies::oak, {}, 0, {}}, dpr));
    const ImageProbe leaning(renderRoundMature({TreeSpecies::oak, {0, 0, 6}, 0, {}}, dpr));
    EXPECT_GT(leaning.centroid()->x(), calm.centroid()->x() + 1);
    EXPECT_EQ(renderRoundMature({TreeSpecies::cherry, {10, 0, 0}, 0, {}}, dpr),
              renderRoundMature({TreeSpecies::cherry, {9999, 0, 0}, 0, {}}, dpr));
}

TEST_P(RoundTreesRender, GrowsThroughTheLaterStagesAndRedrawsIdentically)
{
    const double dpr = GetParam();
    double lastTop = 1e9;
    QImage last;
    for (double progress : {0.5, 0.7, 0.9}) {
        SCOPED_TRACE(progress);
        TreeParams params;
        params.progress = progress;
        const QImage image = renderRoundPlant(params, dpr);
        const double top = ImageProbe(image, 90).opaqueBox().top();
        EXPECT_LT(top, lastTop);
        EXPECT_NE(image, last);
        lastTop = top;
        last = image;
    }

    TreeParams windy;
    windy.progress = 1;
    windy.species = TreeSpecies::jacaranda;
    windy.wind = {12.5, 1, 6};
    EXPECT_EQ(renderRoundPlant(windy, dpr), renderRoundPlant(windy, dpr));
}

// The cluster sprites: an empty cache and a warm one draw the same bytes.
TEST_P(RoundTreesRender, ColdAndWarmSpriteCachesDrawTheSame)
{
    const double dpr = GetParam();
    TreeParams oak;
    oak.progress = 1;
    oak.wind = {12.5, 1, 6};
    SpriteCache::shared().clear();
    const std::uint64_t before = SpriteCache::shared().renders();
    const QImage cold = renderRoundPlant(oak, dpr);
    // Seven clusters; the first two, and the fourth and fifth, share size and lightness.
    EXPECT_EQ(SpriteCache::shared().renders() - before, 5u);
    EXPECT_EQ(renderRoundPlant(oak, dpr), cold);
    EXPECT_EQ(SpriteCache::shared().renders() - before, 5u);
}

// A session's growth steps move the tree by a fraction of a pixel at a time: the trunk and the shade are drawn
// afresh only when their own drawing moves by a device pixel (a few dozen times over most of two stages), not at
// every step as when their keys held the growing sizes in points; and the tree drawn from a warm cache stands where
// a cold one does.
TEST_P(RoundTreesRender, GrowthStepsRedrawOnlyWhatMovesAPixel)
{
    const double dpr = GetParam();
    DeviceSpriteCache& cache = DeviceSpriteCache::forThisThread();
    cache.clear();
    TreeParams oak;
    oak.wind = {12.5, 0.6, 3};
    QImage warm;
    const std::uint64_t before = cache.renders();
    constexpr int steps = 120;
    for (int step = 0; step <= steps; ++step) {
        oak.progress = 0.62 + 0.16 * step / steps;
        warm = renderRoundPlant(oak, dpr);
    }
    EXPECT_LE(double(cache.renders() - before), steps * dpr / 3);
    cache.clear();
    const QRectF cold = ImageProbe(renderRoundPlant(oak, dpr), 128).opaqueBox();
    const QRectF grown = ImageProbe(warm, 128).opaqueBox();
    EXPECT_NEAR(grown.top(), cold.top(), 1.0);
    EXPECT_NEAR(grown.left(), cold.left(), 1.0);
    EXPECT_NEAR(grown.right(), cold.right(), 1.0);
    EXPECT_NEAR(grown.bottom(), cold.bottom(), 1.0);
}

INSTANTIATE_TEST_SUITE_P(Ratios, RoundTreesRender, testing::Values(1.0, 2.0));

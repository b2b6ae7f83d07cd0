#include "support/ImageProbe.h"
#include "support/WrenTest.h"

#include "Features/Focus/Art/ColorMix.h"
#include "Features/Focus/Art/Ground.h"
#include "Features/Focus/Art/LeafCluster.h"
#include "Features/Focus/Art/MatureFrame.h"
#include "Features/Focus/Art/RenderArt.h"
#include "Features/Focus/Art/SpriteCache.h"
#include "Features/Focus/Art/TreePalette.h"
#include "Features/Focus/Art/Trunk.h"

#include <QPainter>

#include <cmath>

using namespace wren;
using wren::test::ImageProbe;

TEST(MatureFrame, LeanWeightRampAndWilt)
{
    EXPECT_EQ(MatureFrame::leanWeight(0), 0);
    EXPECT_EQ(MatureFrame::leanWeight(-5), 0);
    EXPECT_DOUBLE_EQ(MatureFrame::leanWeight(170), 1);
    EXPECT_DOUBLE_EQ(MatureFrame::leanWeight(82), 0.28954787548508665);
    EXPECT_DOUBLE_EQ(MatureFrame::leanWeight(200), 1.3182197870024388);
    EXPECT_EQ(MatureFrame::leanWeight(300), MatureFrame::leanWeight(200));

    EXPECT_EQ(MatureFrame::ramp(0.3, 0.55, 0.95), 0);
    EXPECT_EQ(MatureFrame::ramp(0.75, 0.55, 0.95), 0.5);
    EXPECT_EQ(MatureFrame::ramp(1.2, 0.55, 0.95), 1);

    // A dead crown drops 10 and is squashed to 0.9 about the ground point: height h ends at 0.9 (h − 10).
    EXPECT_NEAR(MatureFrame::wilt(1).map(Ground::point(5, 118)).y(), -97.2, 1e-9);
    EXPECT_NEAR(MatureFrame::wilt(1).map(Ground::point(5, 118)).x(), 5, 1e-12);
    EXPECT_NEAR(MatureFrame::wiltedHeight(118, 1), 97.2, 1e-9);
    EXPECT_TRUE(MatureFrame::wilt(0).isIdentity());
    EXPECT_NEAR(MatureFrame::wiltedHeight(100, 0.5), 95 * 0.95, 1e-9);
}

TEST(MatureFrame, SwayFlutterShrinksWithSizeAndLeansWithHeight)
{
    // Calm air with a lean: only the lean at the part's height.
    const WindSample leaning{40, 0, 6};
    EXPECT_EQ(MatureFrame::sway(leaning, 10, 82, 70, 3), QPointF(6 * 0.28954787548508665, 0));

    const WindSample windy{12.5, 1, 0};
    for (double size : {10.0, 60.0, 150.0}) {
        SCOPED_TRACE(size);
        const double k = std::max(1.15 - size / 150, 0.35);
        const QPointF flutter = windy.flutter(-20, 120, 4);
        const QPointF sway = MatureFrame::sway(windy, -20, 120, size, 4);
        EXPECT_DOUBLE_EQ(sway.x(), k * flutter.x());
        EXPECT_DOUBLE_EQ(sway.y(), k * flutter.y());
    }
}

TEST(Trunk, BendsWithTheLeanAtItsHeightAndThinsWithThickness)
{
    const LeafPalette oak = palette(TreeSpecies::oak);
    struct Row
    {
        double height;
        double bend;
    };
    for (const Row& row : {Row{170, 6}, Row{85, 6 * std::pow(0.5, 1.7)}, Row{300, 6 * 1.3182197870024388},
                           Row{200, 6 * 1.3182197870024388}}) {
        SCOPED_TRACE(row.height);
        EXPECT_NEAR(Trunk::layout({oak, 22, row.height, true, {0, 0, 6}, 1}).bend, row.bend, 1e-9);
    }
    EXPECT_NEAR(Trunk::layout({oak, 22, 85, true, {0, 0, 6}, 1}).bend, 1.85, 0.01);

    // Upright: the branches' feet sit at −0.1 w and 0.12 w, half-way and 0.62 of the way up.
    const TrunkLayout upright = Trunk::layout({oak, 20, 100, true, {}, 1});
    EXPECT_EQ(upright.bend, 0);
    EXPECT_EQ(upright.leftBranchPlacement.map(QPointF(0, 0)), QPointF(-2, -50));
    EXPECT_EQ(upright.rightBranchPlacement.map(QPointF(0, 0)), QPointF(2.4, -62));
    // The left branch leans left (anticlockwise), the right one right.
    EXPECT_LT(upright.leftBranchPlacement.map(upright.leftBranch.topLeft()).x(), -2);
    EXPECT_GT(upright.rightBranchPlacement.map(upright.rightBranch.topRight()).x(), 2.4);

    const TrunkLayout thin = Trunk::layout({oak, 20, 100, true, {}, 0.6});
    EXPECT_EQ(thin.stem.size(), QSizeF(12, 100));
    EXPECT_DOUBLE_EQ(thin.topWidth, 0.55 * 12);
    EXPECT_DOUBLE_EQ(thin.leftBranch.width(), 0.3 * 12);
    EXPECT_EQ(thin.leftBranch.height(), 42);
}

TEST(Trunk, TaperedOutlineKeepsItsFootAndMovesItsTop)
{
    // Qt stores each quadratic curve as a cubic: its first control point lies 2/3 of the way to the quadratic's.
    const auto firstControl = [](QPointF from, QPointF control) { return from + 2.0 / 3 * (control - from); };
    const auto near = [](QPointF a, QPointF b) {
        return std::abs(a.x() - b.x()) < 1e-9 && std::abs(a.y() - b.y()) < 1e-9;
    };

    // A rectangle away from the origin: the control points stay 0.6 of the height below its top.
    const QRectF rect(-11, -100, 22, 100);
    const QPainterPath upright = TaperedTrunk::path(rect, 12, 0);
    ASSERT_GE(upright.elementCount(), 8);
    EXPECT_TRUE(near(upright.elementAt(0), {-11, 0}));
    EXPECT_TRUE(near(upright.elementAt(1), firstControl({-11, 0}, {-11 + 1.2 * 5, -40})));
    EXPECT_TRUE(near(upright.elementAt(3), {-6, -100}));
    EXPECT_TRUE(near(upright.elementAt(4), {6, -100}));
    EXPECT_TRUE(near(upright.elementAt(7), {11, 0}));
    EXPECT_NEAR(upright.boundingRect().center().x(), 0, 1e-9);

    // The top moves by the bend, the foot stays; the control points move a quarter as far.
    const QPainterPath bent = TaperedTrunk::path(rect, 12, 4);
    EXPECT_TRUE(near(bent.elementAt(0), {-11, 0}));
    EXPECT_TRUE(near(bent.elementAt(1), firstControl({-11, 0}, {-11 + 1.2 * 5 + 1, -40})));
    EXPECT_TRUE(near(bent.elementAt(3), {-2, -100}));
    EXPECT_TRUE(near(bent.elementAt(4), {10, -100}));
    EXPECT_TRUE(near(bent.elementAt(7), {11, 0}));
}

TEST(LeafCluster, ColorsAndReveal)
{
    const LeafPalette oak = palette(TreeSpecies::oak);
    const LeafCluster::Colors flat = LeafCluster::colors(oak, 0);
    EXPECT_EQ(flat.base, oak.mid);
    EXPECT_EQ(flat.lit, ColorMix::mix(oak.light, oak.mid, 0.25));
    EXPECT_EQ(LeafCluster::colors(oak, 0.5).lit, ColorMix::mix(oak.light, oak.mid, 0.175));
    const LeafCluster::Colors back = LeafCluster::colors(oak, -1);
    EXPECT_EQ(back.base, ColorMix::mix(oak.mid, oak.dark, 0.6));
    EXPECT_EQ(back.lit, ColorMix::mix(oak.light, back.base, 0.4));

    struct Row
    {
        double reveal;
        double scale;
        double opacity;
    };
    for (const Row& row : {Row{0, 0.001, 0}, Row{0.25, 0.25, 0.5}, Row{0.5, 0.5, 1}, Row{1, 1, 1}}) {
        SCOPED_TRACE(row.reveal);
        const LeafCluster::Reveal r = LeafCluster::revealed(row.reveal);
        EXPECT_EQ(r.scale, row.scale);
        EXPECT_EQ(r.opacity, row.opacity);
    }
    // From maturity 1 every cluster is whole, whatever its delay.
    for (qint64 index : {0, 3, 1000}) {
        EXPECT_EQ(LeafCluster::reveal(index, 1).scale, 1);
        EXPECT_EQ(LeafCluster::reveal(index, 1).opacity, 1);
    }
}

namespace {

QImage renderSpriteCluster(const LeafPalette& palette, double dpr, double maturity, SpriteCache& cache)
{
    return renderArt({100, 110}, dpr, [&](QPainter& p) {
        paintLeafCluster(p, {10, 10, 80, 80}, {palette, 80, 0.2, 0, maturity}, cache);
    });
}

} // namespace

// A sprite shown for an input it was not drawn from would show stale colours or a blurry picture.
TEST(SpriteCache, EveryInputOfTheSpriteIsInItsKey)
{
    SpriteCache cache;
    const LeafPalette oak = palette(TreeSpecies::oak);
    const QImage cold = renderSpriteCluster(oak, 1, 1, cache);
    EXPECT_EQ(cache.renders(), 1u);
    EXPECT_EQ(renderSpriteCluster(oak, 1, 1, cache), cold);
    EXPECT_EQ(cache.renders(), 1u);
    // A cluster growing in reuses its full-size sprite.
    renderSpriteCluster(oak, 1, 0.3, cache);
    EXPECT_EQ(cache.renders(), 1u);

    LeafPalette darker = oak;
    darker.dark = {0.05, 0.2, 0.1};
    const QImage other = renderSpriteCluster(darker, 1, 1, cache);
    EXPECT_EQ(cache.renders(), 2u);
    EXPECT_NE(other, cold);

    // Another pixel ratio renders anew; a cold cache draws what the warm one does.
    const QImage sharp = renderSpriteCluster(oak, 2, 1, cache);
    EXPECT_EQ(cache.renders(), 3u);
    SpriteCache fresh;
    EXPECT_EQ(renderSpriteCluster(oak, 2, 1, fresh), sharp);
    EXPECT_TRUE(ImageProbe(sharp).contains(oak.mid.toQColor(), 4));

    // A painter without antialiasing gets a sprite of its own.
    renderArt({100, 110}, 1, [&](QPainter& p) {
        p.setRenderHint(QPainter::Antialiasing, false);
        paintLeafCluster(p, {10, 10, 80, 80}, {oak, 80, 0.2, 0, 1}, cache);
    });
    EXPECT_EQ(cache.renders(), 4u);
}

// A sprite drawn smaller is resampled to each device size it is shown at, and found again at that size: a
// growing cluster never shows the pixels of another size.
TEST(SpriteCache, AResampledSpriteFollowsTheSizeItIsShownAt)
{
    SpriteCache warm;
    const LeafPalette oak = palette(TreeSpecies::oak);
    for (const double maturity : {1.0, 0.3, 0.31, 0.3101, 0.5, 0.3, 1.0}) {
        SCOPED_TRACE(maturity);
        SpriteCache cold;
        EXPECT_EQ(renderSpriteCluster(oak, 1, maturity, warm), renderSpriteCluster(oak, 1, maturity, cold));
    }
    EXPECT_EQ(warm.renders(), 1u);
}

TEST(SpriteCache, ResolutionStepsAndByteBudget)
{
    EXPECT_EQ(SpriteCache::resolutionFor(1), 1);
    EXPECT_EQ(SpriteCache::resolutionFor(1.84), 2);
    EXPECT_EQ(SpriteCache::resolutionFor(2.0000000001), 2);
    EXPECT_EQ(SpriteCache::resolutionFor(0.01), 0.25);
    EXPECT_EQ(SpriteCache::resolutionFor(std::nan("")), 0.25);

    // A budget for about two sprites keeps the two most recently used.
    SpriteCache small(2 * 100 * 110 * 4);
    const LeafPalette oak = palette(TreeSpecies::oak);
    LeafPalette b = oak;
    b.dark = {0, 0, 0};
    LeafPalette c = oak;
    c.light = {1, 1, 1};
    renderSpriteCluster(oak, 1, 1, small);
    renderSpriteCluster(b, 1, 1, small);
    renderSpriteCluster(c, 1, 1, small);
    EXPECT_EQ(small.count(), 2u);
    EXPECT_LE(small.bytes(), std::size_t(2 * 100 * 110 * 4));
    renderSpriteCluster(c, 1, 1, small);
    EXPECT_EQ(small.renders(), 3u);
    renderSpriteCluster(oak, 1, 1, small);
    EXPECT_EQ(small.renders(), 4u);
}

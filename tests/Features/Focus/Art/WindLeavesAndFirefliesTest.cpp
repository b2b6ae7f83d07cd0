#include "support/ImageProbe.h"
#include "support/WrenTest.h"

#include "Features/Focus/Art/Fireflies.h"
#include "Features/Focus/Art/Magic.h"
#include "Features/Focus/Art/RenderArt.h"
#include "Features/Focus/Art/TreeArt.h"
#include "Features/Focus/Art/TreePalette.h"
#include "Features/Focus/Art/Wind.h"
#include "Features/Focus/Art/WindLeaves.h"

#include <QPainter>
#include <QPainterPath>
#include <QTransform>

#include <cmath>

using namespace wren;
using wren::test::ImageProbe;

namespace {

constexpr double windMoment = 789'000'000;
constexpr QSizeF windLeavesScene{600, 320};

/// The wind scale that makes the strength at `windMoment` exactly `strength`.
double windScaleFor(double strength)
{
    return strength / Wind::strength(windMoment);
}

QImage renderWindLeaves(double t, double windScale, const LeafPalette& leaves = palette(TreeSpecies::oak))
{
    return renderArt(windLeavesScene, 1, [&](QPainter& p) {
        WindLeavesParams params;
        params.t = t;
        params.windScale = windScale;
        params.palette = leaves;
        paintWindLeaves(p, QRectF(QPointF(0, 0), windLeavesScene), params);
    });
}

QImage renderFireflies(int count, double t = windMoment)
{
    return renderArt({200, 200}, 1, [&](QPainter& p) {
        paintFireflies(p, QRectF(0, 0, 200, 200), {t, count, Rgb{1, 0.8, 0.2}});
    });
}

} // namespace

TEST(WindLeaves, NothingUpToHalfStrengthAndInvisibleBelowItsRamp)
{
    EXPECT_EQ(windLeavesFrame(windMoment, windLeavesScene, windScaleFor(0.5)).count, 0);
    EXPECT_EQ(ImageProbe(renderWindLeaves(windMoment, windScaleFor(0.45))).countedPixels(), 0);
    // Between 0.5 and 0.55 the frame is worked out but every leaf's alpha is 0, so none is drawn.
    EXPECT_EQ(windLeavesFrame(windMoment, windLeavesScene, windScaleFor(0.53)).count, 0);
    EXPECT_EQ(ImageProbe(renderWindLeaves(windMoment, windScaleFor(0.53))).countedPixels(), 0);
    // A negative or NaN wind scale is calm.
    EXPECT_EQ(windLeavesFrame(windMoment, windLeavesScene, -3).count, 0);
    EXPECT_EQ(windLeavesFrame(windMoment, windLeavesScene, std::nan("")).count, 0);
    // The cap: a doubled strong wind stays at 1.8.
    EXPECT_EQ(WindLeaves::strength(windMoment, windScaleFor(1.5) * 2), 1.8);
}

TEST(WindLeaves, FullStrengthLeavesCrossTheSceneInPaletteColours)
{
    const LeafPalette oak = palette(TreeSpecies::oak);
    // Over a stretch of strong wind every visible leaf is at 0.9, or fading at the ends of its crossing.
    int framesWithLeaves = 0;
    for (double t = windMoment; t < windMoment + 60; t += 0.5) {
        const WindLeavesFrame frame = windLeavesFrame(t, windLeavesScene, 1.0 / Wind::strength(t));
        ASSERT_LE(frame.count, 9);
        framesWithLeaves += frame.count > 0;
        for (int n = 0; n < frame.count; ++n) {
            const WindLeaf& leaf = frame.leaves[static_cast<std::size_t>(n)];
            ASSERT_GT(leaf.alpha, 0.02);
            ASSERT_LE(leaf.alpha, 0.9 + 1e-12);
            const double phase = (leaf.position.x() / windLeavesScene.width() + 0.1) / 1.2;
            if (phase > 0.08 && phase < 0.92) {
                ASSERT_NEAR(leaf.alpha, 0.9, 1e-12);
            }
            ASSERT_GE(leaf.position.x(), -0.1 * windLeavesScene.width());
            ASSERT_LE(leaf.position.x(), 1.1 * windLeavesScene.width());
            ASSERT_GE(leaf.size, 0.7);
            ASSERT_LE(leaf.size, 1.3);
        }
    }
    EXPECT_EQ(framesWithLeaves, 120);

    const double strong = windScaleFor(1.0);
    const WindLeavesFrame frame = windLeavesFrame(windMoment, windLeavesScene, strong);
    ASSERT_GE(frame.count, 1);
    const ImageProbe probe(renderWindLeaves(windMoment, strong));
    EXPECT_GT(probe.countedPixels(), 0);
    // Each visible leaf is a flat blob of its palette colour about its centre (when it is on the scene).
    for (int n = 0; n < frame.count; ++n) {
        const WindLeaf& leaf = frame.leaves[static_cast<std::size_t>(n)];
        if (!QRectF(QPointF(4, 4), windLeavesScene - QSizeF(8, 8)).contains(leaf.position))
            continue;
        const QRectF around(leaf.position - QPointF(3, 3), QSizeF(6, 6));
        EXPECT_GT(ImageProbe(probe.image().copy(around.toRect())).countedPixels(), 20) << n;
    }
    const Rgb colours[] = {oak.light, oak.mid, oak.dark};
    bool anyColour = false;
    for (const Rgb& colour : colours)
        anyColour = anyColour || probe.contains(colour.toQColor(), 3);
    EXPECT_TRUE(anyColour);
}

TEST(WindLeaves, EdgeFadesAndPhaseForNegativeTimes)
{
    EXPECT_DOUBLE_EQ(WindLeaves::edge(0.04), 0.5);
    EXPECT_DOUBLE_EQ(WindLeaves::edge(0.96), 0.5);
    EXPECT_EQ(WindLeaves::edge(0.5), 1);
    EXPECT_EQ(WindLeaves::edge(0.0), 0);
    // Before 2001 the phase is still taken in 0...1: the leaves stay on their crossing.
    for (double t = -400; t < -300; t += 1) {
        const WindLeavesFrame frame = windLeavesFrame(t, windLeavesScene, 1.5 / Wind::strength(t));
        for (int n = 0; n < frame.count; ++n) {
            const double x = frame.leaves[static_cast<std::size_t>(n)].position.x();
            ASSERT_GE(x, -0.1 * windLeavesScene.width());
            ASSERT_LE(x, 1.1 * windLeavesScene.width());
        }
    }
}

// Leaves inside the clip's whole pixels are drawn unclipped, the rest through the outline: the picture must be the
// one clipping every leaf to the outline gives, at whole and fractional scales and places.
TEST(WindLeaves, LeavesClippedOnlyAtTheOutlineDrawWhatAllClippedOnesDo)
{
    // On whole device pixels or not: the straight sides are clipped by the card's rectangle on whole ones.
    for (const QRectF& card : {QRectF(3.5, 2, 590, 314), QRectF(4, 2, 590, 314)}) {
        QPainterPath outline;
        outline.addRoundedRect(card, 22, 22);
        for (const double ratio : {1.0, 2.0, 1.25}) {
            SCOPED_TRACE(testing::Message() << "ratio " << ratio << ", left " << card.left());
            // The device pixels well inside the straight part of the outline.
            const QRect whole = QTransform::fromScale(ratio, ratio)
                                    .mapRect(card.adjusted(3, 24, -3, -24))
                                    .toRect()
                                    .adjusted(1, 1, -1, -1);
            const QRectF pixels = QTransform::fromScale(ratio, ratio).mapRect(card);
            const QRect box = pixels == QRectF(pixels.toRect()) ? pixels.toRect() : QRect();
            int framesCut = 0;
            // Strong wind over half a minute: the leaves enter and leave across the card's sides.
            for (double t = windMoment; t < windMoment + 30; t += 3) {
                SCOPED_TRACE(t - windMoment);
                WindLeavesParams params;
                params.t = t;
                params.windScale = 1.5 / Wind::strength(t);
                params.palette = palette(TreeSpecies::oak);
                const auto render = [&](int clipping) {
                    return renderArt(windLeavesScene, ratio, [&](QPainter& p) {
                        const EdgeClip clip{outline, whole, box, int(std::ceil(22 * ratio)) + 1};
                        if (clipping == 2)
                            p.setClipPath(outline);
                        paintWindLeaves(p, card, params, clipping == 1 ? &clip : nullptr);
                    });
                };
                const QImage split = render(1);
                ASSERT_GT(ImageProbe(split).countedPixels(), 0);
                ASSERT_EQ(split, render(2));
                framesCut += split != render(0) ? 1 : 0;
            }
            EXPECT_GT(framesCut, 0) << "no leaf reached the outline";
        }
    }
}

TEST(Fireflies, CountIsClampedToFourteenAndNoneBelowZero)
{
    EXPECT_EQ(ImageProbe(renderFireflies(0)).countedPixels(), 0);
    EXPECT_EQ(ImageProbe(renderFireflies(-1)).countedPixels(), 0);
    EXPECT_EQ(renderFireflies(20), renderFireflies(14));
    EXPECT_NE(renderFireflies(13), renderFireflies(14));
}

TEST(Fireflies, EachHasAWhiteCoreInAHaloOfItsColour)
{
    const QImage image = renderFireflies(1);
    const Firefly fly = Magic::firefly(0, windMoment);
    const QPointF centre(100 + fly.x, 200 - fly.y);
    const QColor core = image.pixelColor(centre.toPoint());
    EXPECT_GT(core.alphaF(), 0.55);
    EXPECT_GT(core.blueF(), 0.5); // white over a yellow halo, not the halo alone
    // The halo reaches 3.4 · size and no further.
    const QRectF box = ImageProbe(image, 1).opaqueBox();
    EXPECT_LE(box.width(), 2 * 3.4 * fly.size + 1);
    EXPECT_NEAR(box.center().x(), centre.x(), 1);
    EXPECT_NEAR(box.center().y(), centre.y(), 1);
}

TEST(Fireflies, ThePlantViewShowsThemOverAnAmbientLivingElderFromHalfGrown)
{
    const QRectF bleed = TreeArt::bleedBounds;
    const auto render = [&](double progress, bool ambient, double deadness) {
        TreeParams params;
        params.species = TreeSpecies::elder;
        params.progress = progress;
        params.ambient = ambient;
        params.deadness = deadness;
        params.wind = {windMoment, 0, 0};
        return renderArt(bleed.size(), 1,
                         [&](QPainter& p) { paintTree(p, QRectF(-bleed.topLeft(), QSizeF(200, 200)), params); });
    };
    struct Row
    {
        double progress;
        int count;
    };
    for (const Row& row : {Row{0.49, 0}, Row{0.5, 5}, Row{0.75, 9}, Row{1.0, 14}}) {
        SCOPED_TRACE(row.progress);
        const QImage lit = render(row.progress, true, 0);
        const QImage plain = render(row.progress, false, 0);
        if (row.count == 0) {
            EXPECT_EQ(lit, plain);
            continue;
        }
        // Every firefly's core, scaled with the tree about its foot, is brighter than the plain elder there.
        const double scale = TreeStage::treeScale(row.progress);
        const QPointF foot = -bleed.topLeft() + QPointF(100, 200);
        for (int i = 0; i < row.count; ++i) {
            const Firefly fly = Magic::firefly(i, windMoment);
            const QPoint at = (foot + QPointF(fly.x, -fly.y) * scale).toPoint();
            const QColor withFly = lit.pixelColor(at);
            const QColor without = plain.pixelColor(at);
            EXPECT_GT(withFly.lightnessF() * withFly.alphaF(), without.lightnessF() * without.alphaF() + 0.05) << i;
        }
    }
    EXPECT_EQ(render(1.0, true, 1), render(1.0, false, 1));
}

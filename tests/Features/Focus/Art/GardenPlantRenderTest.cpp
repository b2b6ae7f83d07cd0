/*
 * Renders the flowers and kitchen-garden plants and judges them by their pixels. Most tests draw
 * through paintIllustratedTree into one fixed frame and then either compare whole images, measure
 * the box of opaque pixels, or count pixels of a given colour inside a region.
 * renderGardenWithPalette goes round that entry point to use a palette of its own, and so repeats
 * the frame's mapping by hand. The last test compares the plant view with the mature drawing
 * scaled by the test itself.
 */
#include "support/ImageProbe.h"
#include "support/WrenTest.h"

#include "Features/Focus/Art/IllustratedTree.h"
#include "Features/Focus/Art/KitchenGarden.h"
#include "Features/Focus/Art/RenderArt.h"
#include "Features/Focus/Art/SystemColors.h"
#include "Features/Focus/Art/TreeArt.h"
#include "Features/Focus/Art/TreePalette.h"

#include <QPainter>

#include <array>
#include <cmath>

using namespace wren;
using wren::test::ImageProbe;

namespace {

constexpr std::array<TreeSpecies, 9> gardenSpeciesUnderTest = {
    TreeSpecies::daisy,  TreeSpecies::tulip,   TreeSpecies::sunflower, TreeSpecies::lavender,  TreeSpecies::tomato,
    TreeSpecies::carrot, TreeSpecies::pumpkin, TreeSpecies::grapevine, TreeSpecies::strawberry};

/// The 200 × 200 frame at (20, 40) in a 240 × 280 canvas: a ground point (x, height) lands at
/// (120 + 0.92·x, 240 − 0.92·height).
constexpr QRectF gardenFrame{20, 40, 200, 200};

QImage renderGardenCanvas(const std::function<void(QPainter&)>& paint)
{
    // Renders at two device pixels per unit, so the image is 480 × 560 pixels and pixel counts are
    // four times the area in canvas units.
    return renderArt({240, 280}, 2, paint);
}

QImage renderGardenPlant(const IllustratedTreeParams& params)
{
    return renderGardenCanvas([&](QPainter& p) { paintIllustratedTree(p, gardenFrame, params); });
}

/// The canvas rectangle of a ground rectangle from x0 to x1 and heights h0 to h1.
QRectF gardenRegion(double x0, double x1, double h0, double h1)
{
    // Heights grow upwards and canvas y downwards, so the greater height h1 gives the rectangle's
    // top edge.
    return QRectF(QPointF(120 + 0.92 * x0, 240 - 0.92 * h1), QPointF(120 + 0.92 * x1, 240 - 0.92 * h0));
}

template <class Test> int countGardenPixels(const QImage& image, const QRectF& region, Test test)
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    const double ratio = image.devicePixelRatio();
    // The region is in canvas units and is scaled to device pixels, rounded outwards, then cut to
    // the image so that the scan lines are never read past their ends. The strict alpha test that
    // follows leaves out soft edges.
    const QRect pixels = QRectF(region.topLeft() * ratio, region.size() * ratio).toAlignedRect() & argb.rect();
    int count = 0;
    for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = pixels.left(); x <= pixels.right(); ++x)
            if (qAlpha(line[x]) > 240 && test(QColor(line[x])))
                ++count;
    }
    return count;
}

// The limits on green and blue keep out white, pink and orange tones that also have a strong red.
bool isRipeRed(const QColor& c)
{
    return c.red() > 150 && c.green() < 90 && c.blue() < 110;
}

QImage renderGardenWithPalette(TreeSpecies species, const LeafPalette& colours)
{
    return renderGardenCanvas([&](QPainter& p) {
        p.save();
        // The same mapping as the frame's: the foot goes to (120, 240) and a unit becomes 0.92.
        // Only the grapevine has a branch of its own; any other species passed in is drawn as a
        // tomato.
        p.translate(120, 240);
        p.scale(0.92, 0.92);
        if (species == TreeSpecies::grapevine)
            paintGrapevinePlant(p, grapevineLayout(colours, WindSample::calm(), {}), 0);
        else
            paintTomatoPlant(p, tomatoLayout(colours, WindSample::calm(), {}), 0);
        p.restore();
    });
}

} // namespace

TEST(GardenPlantRender, WiltedPlantIsTheCalmDrawingDroppedAndSquashed)
{
    for (TreeSpecies species : gardenSpeciesUnderTest) {
        SCOPED_TRACE(speciesName(species).toStdString());
        const QRectF calm = ImageProbe(renderGardenPlant({species, WindSample::calm(), 0, {}})).opaqueBox();
        const QRectF wilted = ImageProbe(renderGardenPlant({species, WindSample::calm(), 1, {}})).opaqueBox();
        ASSERT_FALSE(calm.isEmpty());
        // Heights H above the ground become 0.9·(H − 10); sideways nothing changes.
        const auto wiltedY = [](double y) { return 240 - 0.92 * 0.9 * ((240 - y) / 0.92 - 10); };
        // For example, a calm top at y = 148 is a height of 100; it drops to 90, shrinks to 81 and
        // lands at 240 − 74.52 = 165.48.
        EXPECT_NEAR(wilted.top(), wiltedY(calm.top()), 0.75);
        EXPECT_NEAR(wilted.bottom(), wiltedY(calm.bottom()), 0.75);
        EXPECT_NEAR(wilted.left(), calm.left(), 0.5);
        EXPECT_NEAR(wilted.right(), calm.right(), 0.5);
    }
}

TEST(GardenPlantRender, WindMovesThePlantAndEveryFrameRendersAlike)
{
    const WindSample windy{12.5, 1, 6};
    for (TreeSpecies species : gardenSpeciesUnderTest) {
        SCOPED_TRACE(speciesName(species).toStdString());
        const QImage calm = renderGardenPlant({species, WindSample::calm(), 0, {0.7, 1}});
        // Each pose is drawn twice and must match exactly, so a drawing may depend on nothing but
        // its parameters.
        EXPECT_EQ(calm, renderGardenPlant({species, WindSample::calm(), 0, {0.7, 1}}));
        const QImage swaying = renderGardenPlant({species, windy, 0, {0.7, 1}});
        EXPECT_NE(swaying, calm);
        EXPECT_EQ(swaying, renderGardenPlant({species, windy, 0, {0.7, 1}}));
    }
}

TEST(GardenPlantRender, TomatoesAndStrawberriesTurnRedOnlyWhenRipe)
{
    const QRectF everywhere(0, 0, 240, 280);
    for (TreeSpecies species : {TreeSpecies::tomato, TreeSpecies::strawberry}) {
        SCOPED_TRACE(speciesName(species).toStdString());
        const QImage half = renderGardenPlant({species, WindSample::calm(), 0, {0.5, 1}});
        const QImage ripe = renderGardenPlant({species, WindSample::calm(), 0, {1, 1}});
        // Half-grown fruit must not have a single ripe red pixel, while a ripe plant needs more
        // than 400 device pixels, about 100 square units.
        EXPECT_EQ(countGardenPixels(half, everywhere, isRipeRed), 0);
        EXPECT_GT(countGardenPixels(ripe, everywhere, isRipeRed), 400);
    }
}

TEST(GardenPlantRender, StrawberryFlowersShowUntilTheBerriesGrowIn)
{
    const auto whitePetal = [](const QColor& c) { return c.red() > 235 && c.green() > 235 && c.blue() > 215; };
    struct Case
    {
        double maturity;
        bool visible;
    };
    // 0.3 and 0.65 bracket the change: the flowers must still be there at the first and be gone
    // without a trace at the second. Maturities in between are left open.
    for (const Case& c : {Case{0.2, true}, Case{0.3, true}, Case{0.65, false}, Case{1, false}}) {
        SCOPED_TRACE(c.maturity);
        const QImage image = renderGardenPlant({TreeSpecies::strawberry, WindSample::calm(), 0, {c.maturity, 1}});
        // The two flowers are looked for in squares of 16 units around x = −26 and x = 30, at
        // heights from 52 to 68. Moving a flower in the drawing means moving these too.
        for (double x : {-26.0, 30.0}) {
            const int petals = countGardenPixels(image, gardenRegion(x - 8, x + 8, 52, 68), whitePetal);
            if (c.visible) {
                EXPECT_GT(petals, 40) << x;
            } else {
                EXPECT_EQ(petals, 0) << x;
            }
        }
    }
}

TEST(GardenPlantRender, PalettesWithoutAnAccentGiveBrownWood)
{
    const auto brown = SystemColors::brown.toQColor();
    const auto isBrown = [&](const QColor& c) {
        return std::abs(c.red() - brown.red()) <= 2 && std::abs(c.green() - brown.green()) <= 2 &&
               std::abs(c.blue() - brown.blue()) <= 2;
    };
    const QRectF everywhere(0, 0, 240, 280);
    for (TreeSpecies species : {TreeSpecies::grapevine, TreeSpecies::tomato}) {
        SCOPED_TRACE(speciesName(species).toStdString());
        LeafPalette plain = palette(species);
        // Takes the accent from a copy, so the species' own palette stays whole for the comparison
        // two lines on.
        plain.accent.reset();
        EXPECT_GT(countGardenPixels(renderGardenWithPalette(species, plain), everywhere, isBrown), 400);
        // Zero brown with the normal palette shows that the count above comes from the missing
        // accent and not from some other part of the plant.
        EXPECT_EQ(countGardenPixels(renderGardenWithPalette(species, palette(species)), everywhere, isBrown), 0);
    }
}

TEST(GardenPlantRender, YoungTomatoIsItsMatureDrawingAtHalfScale)
{
    // The plant view at progress 0.4 (the young stage) against the mature drawing at maturity 0.35, scaled by the
    // tree scale 0.5 about the foot; the ground shadow below the foot is left out of the comparison.
    const QRectF bleed = TreeArt::bleedBounds;
    // Shifts the frame so that the bleed area's top-left corner falls on the image's origin,
    // leaving room for what is drawn outside the 200 × 200 frame.
    const QRectF frame(-bleed.topLeft(), QSizeF(200, 200));
    TreeParams young;
    young.species = TreeSpecies::tomato;
    young.progress = 0.4;
    const QImage view = renderArt(bleed.size(), 2, [&](QPainter& p) { paintTree(p, frame, young); });
    const QImage mature = renderArt(bleed.size(), 2, [&](QPainter& p) {
        const QPointF foot(frame.center().x(), frame.bottom());
        // Moving the foot to the origin, scaling and moving back keeps the foot in place: a point
        // 100 above it ends up 50 above.
        p.translate(foot);
        p.scale(0.5, 0.5);
        p.translate(-foot);
        paintIllustratedTree(p, frame, {TreeSpecies::tomato, WindSample::calm(), 0, {0.35, 0.6}});
    });
    // Stops 16 units above the frame's bottom, so both boxes end at the same cut and a shadow
    // under the foot cannot widen either of them.
    const QRectF aboveShadow(0, 0, bleed.width(), frame.bottom() - 16);
    const QRectF expected = ImageProbe(mature).opaqueBox(aboveShadow);
    ASSERT_FALSE(expected.isEmpty());
    // The outlines must agree to the pixel; colours inside the box are not compared.
    EXPECT_EQ(ImageProbe(view).opaqueBox(aboveShadow), expected);
}

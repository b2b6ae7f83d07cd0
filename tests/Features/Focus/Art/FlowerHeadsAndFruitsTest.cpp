/*
 * Pins the proportions of flower heads and fruits as numbers, then checks the drawn colours on
 * rendered images. The layout checks need no painter: they compare rectangles with values worked
 * out by hand for one sample size. For colours, renderHeadPart draws one part into its own image
 * and an ImageProbe searches it for the expected colour. Petals, discs and lavender rows are
 * measured from the middle of the head, but fruits from the top left corner of their frame, so the
 * two kinds of numbers must not be mixed.
 */
#include "support/ImageProbe.h"
#include "support/WrenTest.h"

#include "Features/Focus/Art/ColorMix.h"
#include "Features/Focus/Art/FlowerHeads.h"
#include "Features/Focus/Art/FlowerPlants.h"
#include "Features/Focus/Art/Fruits.h"
#include "Features/Focus/Art/RenderArt.h"
#include "Features/Focus/Art/SystemColors.h"
#include "Features/Focus/Art/TreePalette.h"

#include <QPainter>

#include <cmath>

using namespace wren;
using wren::test::ImageProbe;

namespace {

double flowerHeadDistance(QPointF p)
{
    return std::hypot(p.x(), p.y());
}

/// One part drawn alone, centred in a box of `size` with a margin.
QImage renderHeadPart(QSizeF size, const std::function<void(QPainter&, const QRectF&)>& paint)
{
    // Ten points stay free on each side because a part may reach past its frame: the strawberry's
    // crown starts 5.2 above it and would be cut off without the margin.
    const QSizeF canvas = size + QSizeF(20, 20);
    return renderArt(canvas, 2, [&](QPainter& p) { paint(p, QRectF(QPointF(10, 10), size)); });
}

} // namespace

TEST(FlowerHeads, PetalsAndDiscsFollowTheSize)
{
    // A daisy of 40: petals 8 × 20 centred 10.8 out, reaching from 0.8 to 20.8; a 15.2 disc.
    const QRectF daisyPetal = FlowerHeadLayout::daisyPetal(40);
    EXPECT_DOUBLE_EQ(daisyPetal.width(), 8);
    EXPECT_DOUBLE_EQ(daisyPetal.height(), 20);
    EXPECT_DOUBLE_EQ(flowerHeadDistance(daisyPetal.center()), 10.8);
    // The layout gives the petal that points up, and y grows downward, so its bottom edge is the
    // end nearest the centre: -10.8 + 20 / 2 = -0.8. The subtraction can be off in the last bits,
    // hence a tolerance.
    EXPECT_NEAR(-daisyPetal.bottom(), 0.8, 1e-12);
    EXPECT_DOUBLE_EQ(FlowerHeadLayout::daisyDisc(40).width(), 15.2);
    EXPECT_EQ(FlowerHeadLayout::daisyDisc(40).center(), QPointF(0, 0));

    // A sunflower of 74: 18 petals 14.8 × 34.04 from 4.44 to 38.48 out; a 37 disc whose gradient runs 22.2 out.
    const QRectF sunPetal = FlowerHeadLayout::sunflowerPetal(74);
    EXPECT_DOUBLE_EQ(sunPetal.width(), 14.8);
    EXPECT_DOUBLE_EQ(sunPetal.height(), 34.04);
    EXPECT_NEAR(-sunPetal.bottom(), 4.44, 1e-12);
    EXPECT_NEAR(-sunPetal.top(), 38.48, 1e-12);
    // Count times turn must make exactly one circle, here 18 petals at 20 degrees. Changing one
    // without the other would break the even ring.
    EXPECT_EQ(FlowerHeadLayout::sunflowerPetalCount * FlowerHeadLayout::sunflowerPetalTurn, 360);
    EXPECT_EQ(FlowerHeadLayout::daisyPetalCount * FlowerHeadLayout::daisyPetalTurn, 360);
    EXPECT_DOUBLE_EQ(FlowerHeadLayout::sunflowerDisc(74).width(), 37);
    // This is 0.3 of the size and lies beyond the disc's own radius, 37 / 2 = 18.5, so it can't be
    // replaced by half the disc's width.
    EXPECT_DOUBLE_EQ(FlowerHeadLayout::sunflowerDiscGradientRadius(74), 22.2);

    // The tulip's frame is 10 % taller than wide; the highlight is narrower and shorter than the cup.
    EXPECT_EQ(FlowerHeadLayout::tulipFrame(40), QSizeF(40, 44));
    EXPECT_LT(FlowerHeadLayout::tulipHighlight(40).width(), FlowerHeadLayout::tulipCup(40).width());
    EXPECT_LT(FlowerHeadLayout::tulipHighlight(40).height(), FlowerHeadLayout::tulipCup(40).height());
}

TEST(FlowerHeads, LavenderRowsStackCentredAndNarrowDownward)
{
    // At this size an ellipse is 7.5 by 8.5 and rows overlap by 2, so each row starts 6.5 below
    // the last. Six rows take 8.5 + 5 * 6.5 = 41, which is 1.64 * s.
    const double s = 25;
    const QSizeF frame = FlowerHeadLayout::lavenderFrame(s);
    EXPECT_EQ(frame, QSizeF(25, 45));
    // The 1.64·s stack sits centred in the 1.8·s frame: 0.08·s of room above and below.
    const QRectF top = FlowerHeadLayout::lavenderRow(s, 0);
    const QRectF bottom = FlowerHeadLayout::lavenderRow(s, FlowerHeadLayout::lavenderRowCount - 1);
    // Rows are measured from the frame's centre, so half the height is added to get the room
    // above: -20.5 + 22.5 = 2.
    EXPECT_NEAR(top.top() + frame.height() / 2, 0.08 * s, 1e-12);
    EXPECT_NEAR(frame.height() / 2 - bottom.bottom(), 0.08 * s, 1e-12);
    EXPECT_NEAR(bottom.bottom() - top.top(), 1.64 * s, 1e-12);
    for (int row = 0; row < FlowerHeadLayout::lavenderRowCount; ++row) {
        SCOPED_TRACE(row);
        const QRectF left = FlowerHeadLayout::lavenderEllipse(s, row, 0);
        const QRectF right = FlowerHeadLayout::lavenderEllipse(s, row, 1);
        // The size is the same in each row: the narrowing is a separate factor, lavenderRowScale,
        // and is not part of these rectangles.
        EXPECT_EQ(left.size(), QSizeF(0.3 * s, 0.34 * s));
        EXPECT_NEAR(left.right() - right.left(), 0.1 * s, 1e-12);
        EXPECT_NEAR(right.right() - left.left(), 0.5 * s, 1e-12);
        if (row > 0) {
            EXPECT_NEAR(FlowerHeadLayout::lavenderRow(s, row - 1).bottom() - left.top(), 0.08 * s, 1e-12);
        }
    }
    EXPECT_DOUBLE_EQ(FlowerHeadLayout::lavenderRowScale(0), 1);
    EXPECT_DOUBLE_EQ(FlowerHeadLayout::lavenderRowScale(5), 0.7);
}

TEST(FlowerHeads, PalettesWithoutAnAccentTakeTheSystemColoursForTheCentre)
{
    struct Case
    {
        TreeSpecies species;
        Rgb fallback;
    };
    for (const Case& c : {Case{TreeSpecies::daisy, SystemColors::yellow}, Case{TreeSpecies::sunflower, SystemColors::brown}}) {
        SCOPED_TRACE(speciesName(c.species).toStdString());
        LeafPalette plain = palette(c.species);
        plain.accent.reset();
        const QImage withFallback = renderHeadPart({74, 74}, [&](QPainter& p, const QRectF& box) {
            FlowerPlants::paintHead(p, box, c.species, plain, 74);
        });
        EXPECT_TRUE(ImageProbe(withFallback).contains(c.fallback.toQColor(), 6));
        const QImage withAccent = renderHeadPart({74, 74}, [&](QPainter& p, const QRectF& box) {
            FlowerPlants::paintHead(p, box, c.species, palette(c.species), 74);
        });
        // Without this check, a head that ignored its accent and always used the system colour
        // would pass. It needs a palette accent that differs clearly from the fallback.
        EXPECT_FALSE(ImageProbe(withAccent).contains(c.fallback.toQColor(), 6));
    }
}

TEST(Fruits, FramesSeedsLobesAndGrapesFollowTheirSizes)
{
    // A strawberry of 26: 26 × 29.9, seeds 1.82 across in two rows, a 13-point crown lifted 5.2.
    EXPECT_EQ(FruitLayout::strawberryFrame(26), QSizeF(26, 26 * 1.15));
    EXPECT_DOUBLE_EQ(FruitLayout::strawberryFrame(26).height(), 29.9);
    const std::array<QPointF, 6> seedCentres = {QPointF(-0.22, 0.3), QPointF(0, 0.3),   QPointF(0.22, 0.3),
                                                QPointF(-0.12, 0.58), QPointF(0.1, 0.58), QPointF(0.32, 0.58)};
    for (int i = 0; i < FruitLayout::strawberrySeedCount; ++i) {
        SCOPED_TRACE(i);
        const QRectF seed = FruitLayout::strawberrySeed(26, i);
        EXPECT_NEAR(seed.width(), 1.82, 1e-12);
        // The x is the seed's centre, measured from the frame's middle line at 13, while the y is
        // its top edge. Seed 0 is centred at 13 - 0.22 * 26 = 7.28 and starts at 0.3 * 26 = 7.8.
        EXPECT_NEAR(seed.center().x() - 13, seedCentres[size_t(i)].x() * 26, 1e-12);
        EXPECT_NEAR(seed.top(), seedCentres[size_t(i)].y() * 26, 1e-12);
    }
    EXPECT_EQ(FruitLayout::strawberryCrown(26), QRectF(6.5, -5.2, 13, 13));

    // A pumpkin of 60: 60 × 57; lobes 33, 48, 60 wide and 48 tall on the frame's bottom, the widest last; the
    // stalk from 0.74·s to 0.94·s above the bottom.
    EXPECT_EQ(FruitLayout::pumpkinFrame(60), QSizeF(60, 57));
    const std::array<double, 3> lobeWidths = {33, 48, 60};
    for (int i = 0; i < FruitLayout::pumpkinLobeCount; ++i) {
        SCOPED_TRACE(i);
        const QRectF lobe = FruitLayout::pumpkinLobe(60, i);
        EXPECT_NEAR(lobe.width(), lobeWidths[size_t(i)], 1e-12);
        EXPECT_NEAR(lobe.height(), 48, 1e-12);
        EXPECT_NEAR(lobe.bottom(), 57, 1e-12);
        EXPECT_NEAR(lobe.center().x(), 30, 1e-12);
    }
    const QRectF stalk = FruitLayout::pumpkinStem(60);
    // The stalk spans y from 0.6 to 12.6. The lobes start at 57 - 48 = 9, so its lowest 3.6 points
    // overlap them and no gap opens.
    EXPECT_NEAR(57 - stalk.bottom(), 0.74 * 60, 1e-12);
    EXPECT_NEAR(57 - stalk.top(), 0.94 * 60, 1e-12);
    EXPECT_NEAR(stalk.width(), 6, 1e-12);

    // The bunch: rows of 4, 3, 2, 1 grapes of 11, centred, 3 of overlap across and 4 down, 35 × 32 in all.
    QRectF all;
    // Uniting with a null QRectF gives the other rectangle, so the box starts from the first
    // grape. Four across take 4 * 11 - 3 * 3 = 35, four rows down 4 * 11 - 3 * 4 = 32.
    for (int i = 0; i < FruitLayout::grapeCount; ++i)
        all |= FruitLayout::grape(i);
    EXPECT_EQ(all, QRectF(0, 0, 35, 32));
    EXPECT_EQ(FruitLayout::grape(0), QRectF(0, 0, 11, 11));
    EXPECT_EQ(FruitLayout::grape(1).left(), 8);
    // Grapes are numbered row by row, so rows begin at 0, 4, 7 and 9. The second row is 3 * 11 - 2
    // * 3 = 27 wide, which indents it by (35 - 27) / 2 = 4; each later row moves in 4 more.
    EXPECT_EQ(FruitLayout::grape(4), QRectF(4, 7, 11, 11));
    EXPECT_EQ(FruitLayout::grape(6).right(), 31);
    EXPECT_EQ(FruitLayout::grape(7), QRectF(8, 14, 11, 11));
    EXPECT_EQ(FruitLayout::grape(9), QRectF(12, 21, 11, 11));
}

TEST(Fruits, RipenessMovesTheColoursFromTheUnripeGreensToThePalette)
{
    const LeafPalette berry = palette(TreeSpecies::strawberry);
    const LeafPalette pumpkin = palette(TreeSpecies::pumpkin);
    const LeafPalette grapes = palette(TreeSpecies::grapevine);
    const auto strawberryAt = [&](double r) {
        return StrawberryBerryParams{berry.light, berry.mid, berry.dark, berry.trunkDark, *berry.accent, r, 26};
    };
    const auto pumpkinAt = [&](double r) {
        return PumpkinFruitParams{pumpkin.light, pumpkin.mid, pumpkin.dark, pumpkin.trunkDark, r, 60};
    };
    const auto grapesAt = [&](double r) {
        return GrapeBunchParams{grapes.light, grapes.mid, grapes.dark, grapes.trunkLight, r};
    };

    const Rgb su = FruitLayout::strawberryUnripe;
    const Rgb pu = FruitLayout::pumpkinUnripe;
    using Stops = std::array<Rgb, 3>;
    // The comparisons are exact, so the colour functions must return their end colours without
    // rounding, as ColorMix::mix does at 0 and 1.
    EXPECT_EQ(FruitLayout::strawberryColors(strawberryAt(0)),
              (Stops{su, su, ColorMix::mix(su, SystemColors::black, 0.2)}));
    EXPECT_EQ(FruitLayout::pumpkinColors(pumpkinAt(0)), (Stops{pu, pu, ColorMix::mix(pu, SystemColors::black, 0.3)}));
    EXPECT_EQ(FruitLayout::grapeColors(grapesAt(0)), (Stops{grapes.trunkLight, grapes.trunkLight, grapes.trunkLight}));
    EXPECT_EQ(FruitLayout::strawberryColors(strawberryAt(1)), (Stops{berry.light, berry.mid, berry.dark}));
    EXPECT_EQ(FruitLayout::pumpkinColors(pumpkinAt(1)), (Stops{pumpkin.light, pumpkin.mid, pumpkin.dark}));
    EXPECT_EQ(FruitLayout::grapeColors(grapesAt(1)), (Stops{grapes.light, grapes.mid, grapes.dark}));

    // Drawn: the first stop shows at each gradient's centre; the stalk keeps its colour at every ripeness.
    struct Case
    {
        const char* name;
        QSizeF size;
        std::function<void(QPainter&, const QRectF&, double)> paint;
        Rgb unripe;
        Rgb ripe;
    };
    // When ripe, the strawberry is searched for its middle stop, the other two for their first.
    // Unripe, the strawberry's first two stops are the same green, so one colour serves for both.
    const std::array<Case, 3> cases = {{
        {"strawberry", FruitLayout::strawberryFrame(26),
         [&](QPainter& p, const QRectF& b, double r) { paintStrawberryBerry(p, b, strawberryAt(r)); }, su, berry.mid},
        {"pumpkin", FruitLayout::pumpkinFrame(60),
         [&](QPainter& p, const QRectF& b, double r) { paintPumpkinFruit(p, b, pumpkinAt(r)); }, pu, pumpkin.light},
        {"grapes", FruitLayout::grapeBunchFrame,
         [&](QPainter& p, const QRectF& b, double r) { paintGrapeBunch(p, b, grapesAt(r)); }, grapes.trunkLight,
         grapes.light},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ImageProbe green(renderHeadPart(c.size, [&](QPainter& p, const QRectF& b) { c.paint(p, b, 0); }));
        const ImageProbe ripe(renderHeadPart(c.size, [&](QPainter& p, const QRectF& b) { c.paint(p, b, 1); }));
        EXPECT_TRUE(green.contains(c.unripe.toQColor(), 4));
        EXPECT_FALSE(green.contains(c.ripe.toQColor(), 4));
        EXPECT_TRUE(ripe.contains(c.ripe.toQColor(), 4));
        EXPECT_FALSE(ripe.contains(c.unripe.toQColor(), 4));
        // Ripeness may change colours only: a fruit that grew or shifted as it ripened would move
        // this box.
        EXPECT_EQ(green.opaqueBox(), ripe.opaqueBox());
    }
}

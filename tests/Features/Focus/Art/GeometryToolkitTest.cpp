/*
 * Checks the drawing helpers of the art code with points and numbers worked out by hand: transform
 * order, gradient stops, easing curves, the clock and the basic shapes. The tests share no state
 * and can run in any order. Coordinates follow the painter's convention with y growing downwards,
 * so heights above a foot are negative and a positive angle turns clockwise.
 */
#include "support/WrenTest.h"

#include "Features/Focus/Art/ArtTime.h"
#include "Features/Focus/Art/ArtTransform.h"
#include "Features/Focus/Art/Easing.h"
#include "Features/Focus/Art/Gradients.h"
#include "Features/Focus/Art/Shapes.h"
#include "Features/Focus/Art/SystemColors.h"

#include <QGradientStops>

using namespace wren;

TEST(ArtTransform, TheFirstListedModifierActsFirst)
{
    // Offset, then rotate about the centre: the offset itself swings round (a petal radiating out).
    const QPointF swung = ArtTransform().offset(0, -4).rotate(90, {0, 0}).map({0, 0});
    // The offset gives (0, -4), and a clockwise quarter turn sends (x, y) to (-y, x), hence (4,
    // 0). With the order reversed the point would end at (0, -4).
    EXPECT_NEAR(swung.x(), 4, 1e-9);
    EXPECT_NEAR(swung.y(), 0, 1e-9);
    // Rotate about its own centre, then offset: the centre simply moves.
    const QPointF moved = ArtTransform().rotate(90, {0, -2}).offset(20, 2).map({0, -2});
    // The rotation leaves its own centre (0, -2) in place, so only the offset counts: (0 + 20, -2
    // + 2).
    EXPECT_NEAR(moved.x(), 20, 1e-9);
    EXPECT_NEAR(moved.y(), 0, 1e-9);
    // Scale about a foot leaves the foot where it is; positive angles turn clockwise on screen.
    EXPECT_EQ(ArtTransform().scale(0.3, {100, 200}).map({100, 200}), QPointF(100, 200));
    const QPointF turned = ArtTransform().rotate(90, {0, 0}).map({1, 0});
    EXPECT_NEAR(turned.y(), 1, 1e-9);
}

TEST(Gradients, RadialStopsStartAtTheStartRadiusAndLinearOnesSpanTheBox)
{
    const QRadialGradient radial =
        Gradients::radial({100, 197}, 2, 80, {SystemColors::black.withOpacity(0.28), SystemColors::clear});
    EXPECT_EQ(radial.radius(), 80);
    EXPECT_EQ(radial.center(), QPointF(100, 197));
    const QGradientStops stops = radial.stops();
    ASSERT_EQ(stops.size(), 2);
    // Qt measures stops from the centre as fractions of the outer radius, so a start radius of 2
    // in 80 puts the first colour at 0.025 instead of 0.
    EXPECT_DOUBLE_EQ(stops[0].first, 2.0 / 80);
    EXPECT_DOUBLE_EQ(stops[1].first, 1.0);
    // The tolerance leaves room for alpha rounded to 8 bits, which can be off by half a step,
    // 1/510 ≈ 0.00196.
    EXPECT_NEAR(stops[0].second.alphaF(), 0.28, 0.002);

    const QLinearGradient diagonal = Gradients::linear(QRectF(10, 20, 16, 11), {0, 0}, {1, 1},
                                                       {SystemColors::white, SystemColors::red, SystemColors::black});
    EXPECT_EQ(diagonal.start(), QPointF(10, 20));
    // The unit points scale with the box: (10 + 16, 20 + 11).
    EXPECT_EQ(diagonal.finalStop(), QPointF(26, 31));
    ASSERT_EQ(diagonal.stops().size(), 3);
    EXPECT_DOUBLE_EQ(diagonal.stops()[1].first, 0.5);
}

TEST(Easing, CurvesMeetTheirEndsAndTheSpringSettlesAtOneAndAHalfSeconds)
{
    for (auto curve : {&Easing::easeIn, &Easing::easeOut, &Easing::easeInOut}) {
        EXPECT_EQ(curve(0), 0);
        EXPECT_EQ(curve(1), 1);
        EXPECT_EQ(curve(-1), 0);
        // NaN has to read as the start, because it would otherwise pass through the arithmetic
        // into the drawing.
        EXPECT_EQ(curve(std::nan("")), 0);
        double previous = 0;
        for (int i = 1; i <= 100; ++i) {
            const double value = curve(i / 100.0);
            EXPECT_GE(value, previous);
            previous = value;
        }
    }
    EXPECT_NEAR(Easing::easeInOut(0.5), 0.5, 1e-9);
    EXPECT_LT(Easing::easeIn(0.5), 0.35);
    EXPECT_GT(Easing::easeOut(0.5), 0.65);

    // Response 0.9 s, damping 0.75: it overshoots a little, then lands exactly.
    EXPECT_EQ(Easing::spring(0.9, 0.75, 0), 0);
    double peak = 0;
    for (int i = 1; i < 150; ++i)
        peak = std::max(peak, Easing::spring(0.9, 0.75, i / 100.0));
    // An ideal spring with this damping overshoots by exp(-0.75π / √(1 - 0.75²)) ≈ 0.028, a peak
    // near 1.028.
    EXPECT_GT(peak, 1.0);
    EXPECT_LT(peak, 1.05);
    // Just before the settle time the curve must already be within 0.001 of its target, so the
    // switch to exactly 1 makes no visible jump.
    EXPECT_NEAR(Easing::spring(0.9, 0.75, 1.49), 1, 1e-3);
    EXPECT_EQ(Easing::spring(0.9, 0.75, Easing::springSettleSeconds), 1);
}

TEST(ArtTime, CountsDoubleSecondsFromTheReferenceDate)
{
    EXPECT_EQ(ArtTime::t(Instant::fromReferenceSeconds(0)), 0);
    // 2026-01-01 00:00:00.25 UTC keeps its quarter second: a float would not.
    EXPECT_EQ(ArtTime::t(Instant(1767225600.25)), 788918400.25);
}

TEST(Shapes, CapsulesAndLeafGlyphsFillTheirBoxes)
{
    const QRectF stem(-2.5, -40, 5, 40);
    EXPECT_EQ(Shapes::capsule(stem).boundingRect(), stem);
    EXPECT_TRUE(Shapes::capsule(stem).contains(QPointF(0, -20)));
    // The end cap has radius 2.5 about (0, -37.5), and this point is about 3.4 away from that
    // centre.
    EXPECT_FALSE(Shapes::capsule(stem).contains(QPointF(-2.4, -39.9))); // the rounded corner

    const QRectF box(100, 50, 48, 48);
    const QRectF glyph = Shapes::leafGlyph(box).boundingRect();
    EXPECT_TRUE(box.contains(glyph));
    EXPECT_GT(glyph.width(), 30);
    // The rib is cut out along the diagonal.
    EXPECT_TRUE(Shapes::leafGlyphBlade(box).contains(QPointF(100 + 2 * 9, 50 + 2 * 15)));
    // (118, 80) lies on the box's diagonal from bottom left to top right. The blade contains it
    // and the glyph does not, so the gap comes from the cut; (118, 76), just above, is still leaf.
    EXPECT_FALSE(Shapes::leafGlyph(box).contains(QPointF(100 + 2 * 9, 50 + 2 * 15)));
    EXPECT_TRUE(Shapes::leafGlyph(box).contains(QPointF(100 + 2 * 9, 50 + 2 * 13)));
    const QRectF sparkle = Shapes::sparkle(QRectF(0, 0, 20, 20)).boundingRect();
    EXPECT_NEAR(sparkle.width(), 20, 1e-9);
    // (3, 3) is 9.9 from the centre, so a disc filling the box would contain it; the sparkle must
    // leave that corner empty.
    EXPECT_FALSE(Shapes::sparkle(QRectF(0, 0, 20, 20)).contains(QPointF(3, 3)));
}

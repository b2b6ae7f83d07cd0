#include "support/WrenTest.h"

#include "Features/Focus/Art/PlantShapes.h"

#include <QPainterPath>

#include <cmath>
#include <functional>

using namespace wren;

namespace {

QPointF elementPoint(const QPainterPath& path, int i)
{
    return QPointF(path.elementAt(i).x, path.elementAt(i).y);
}

/// The path mirrored about the vertical line x = axis.
QPainterPath mirrored(const QPainterPath& path, double axis)
{
    return QTransform(-1, 0, 0, 1, 2 * axis, 0).map(path);
}

/// Whether two outlines cover the same area, sampled on a grid over `area`.
bool sameCoverage(const QPainterPath& a, const QPainterPath& b, const QRectF& area)
{
    for (double y = area.top() + 0.25; y < area.bottom(); y += 0.5) {
        for (double x = area.left() + 0.25; x < area.right(); x += 0.5) {
            if (a.contains(QPointF(x, y)) != b.contains(QPointF(x, y)))
                return false;
        }
    }
    return true;
}

/// Whether an open outline is its own mirror image: the curve read backwards point by point.
bool openCurveIsMirrored(const QPainterPath& path, double axis)
{
    const QPainterPath flipped = mirrored(path, axis);
    for (double t = 0; t <= 1.0; t += 0.05) {
        const QPointF p = path.pointAtPercent(t);
        const QPointF q = flipped.pointAtPercent(t);
        if (std::abs(p.x() - q.x()) > 1e-9 || std::abs(p.y() - q.y()) > 1e-9)
            return false;
    }
    return true;
}

} // namespace

TEST(PlantShapes, PalmTrunkUsesPointOffsetsNotFractions)
{
    const QPainterPath trunk = PlantShapes::palmTrunk(QRectF(0, 0, 60, 136), 0);
    // Qt stores each quadratic as a cubic of three elements: the first ends at element 3, the line is element 4,
    // the second quadratic ends at element 7.
    EXPECT_EQ(elementPoint(trunk, 0), QPointF(12, 136));
    EXPECT_EQ(elementPoint(trunk, 3), QPointF(50, 0));
    EXPECT_EQ(elementPoint(trunk, 4), QPointF(58, 2));
    EXPECT_EQ(elementPoint(trunk, 7), QPointF(30, 136));
    // A bend moves the top, not the foot.
    const QPainterPath bent = PlantShapes::palmTrunk(QRectF(0, 0, 60, 136), 7);
    EXPECT_EQ(elementPoint(bent, 0), QPointF(12, 136));
    EXPECT_EQ(elementPoint(bent, 3), QPointF(57, 0));
}

TEST(PlantShapes, ElderRootsStartAndEndAtAboutFifteenPercentOfTheHeight)
{
    const QRectF frame(0, 0, 156, 28);
    const QPainterPath roots = PlantShapes::elderRoots(frame);
    ASSERT_EQ(roots.elementCount(), 1 + 49 + 1 + 1);
    EXPECT_EQ(elementPoint(roots, 0), QPointF(0, 28));
    const double lift = 0.151 * 28;
    EXPECT_NEAR(28 - elementPoint(roots, 1).y(), lift, 0.01 * 28);
    EXPECT_NEAR(28 - elementPoint(roots, 49).y(), lift, 0.01 * 28);
    // The humps at t = 1/3 and 2/3 and the middle.
    EXPECT_NEAR(28 - elementPoint(roots, 1 + 16).y(), 0.910 * 28, 0.002 * 28);
    EXPECT_NEAR(28 - elementPoint(roots, 1 + 24).y(), 0.900 * 28, 0.002 * 28);
    EXPECT_NEAR(28 - elementPoint(roots, 1 + 12).y(), 0.357 * 28, 0.002 * 28);
}

TEST(PlantShapes, TrunksAndStemsAreSymmetricAtBendZeroExceptTheElderAndPalm)
{
    const QRectF box(0, 0, 84, 112);
    const double axis = box.center().x();
    EXPECT_TRUE(sameCoverage(PlantShapes::baobabTrunk(box, 0), mirrored(PlantShapes::baobabTrunk(box, 0), axis),
                             box.adjusted(-10, 0, 10, 0)));
    EXPECT_TRUE(openCurveIsMirrored(PlantShapes::willowStrand(box, 0), axis));
    EXPECT_TRUE(openCurveIsMirrored(PlantShapes::flowerStem(box, 0), axis));
    EXPECT_FALSE(sameCoverage(PlantShapes::elderTrunk(box, 0), mirrored(PlantShapes::elderTrunk(box, 0), axis), box));
    EXPECT_FALSE(sameCoverage(PlantShapes::palmTrunk(box, 0), mirrored(PlantShapes::palmTrunk(box, 0), axis), box));
    // With a bend the tops move right, the willow's foot five times as far.
    EXPECT_NEAR(PlantShapes::flowerStem(box, 10).pointAtPercent(1).x(), axis + 10, 1e-9);
    EXPECT_NEAR(PlantShapes::willowStrand(box, 1).pointAtPercent(1).x(), axis + 5, 1e-9);
    // The baobab's bulging flanks are pulled by control points outside its rectangle.
    EXPECT_NEAR(PlantShapes::baobabTrunk(box, 0).controlPointRect().left(), -0.04 * 84, 1e-9);
}

TEST(PlantShapes, OutlinesKeepTheirDesignedEdgesAndSeams)
{
    // The leaf fills its box as a lens 0.8 of its height; it returns to its start without a closing segment.
    const QPainterPath leaf = PlantShapes::leafShape(QRectF(0, 0, 30, 15));
    EXPECT_NEAR(leaf.boundingRect().height(), 0.8 * 15, 1e-6);
    EXPECT_EQ(leaf.elementCount(), 7);
    EXPECT_EQ(elementPoint(leaf, 6), elementPoint(leaf, 0));

    // The pine tier's scallops bottom out 1 point above maxY.
    const QPainterPath tier = PlantShapes::pineTier(QRectF(0, 0, 156, 70));
    EXPECT_NEAR(tier.boundingRect().bottom(), 69, 1e-6);
    EXPECT_NEAR(tier.boundingRect().top(), 0, 1e-9);

    // Three veins of nothing but lines: filled, they cover no area.
    const QPainterPath veins = PlantShapes::fanVeins(QRectF(0, 0, 18, 15));
    EXPECT_EQ(veins.elementCount(), 6);
    EXPECT_EQ(veins.toSubpathPolygons().size(), 3);
    EXPECT_FALSE(veins.contains(QPointF(9, 10)));

    // The tulip cup and the berry take some control points at absolute multiples of maxY and midY, so moving their
    // rectangle away from the origin changes their shape, not only their place.
    const QPainterPath cup = PlantShapes::tulipCup(QRectF(0, 0, 20, 22));
    const QPainterPath movedCup = PlantShapes::tulipCup(QRectF(0, 100, 20, 22)).translated(0, -100);
    EXPECT_GT(cup.boundingRect().right(), 20); // the sides bow out past the top corners
    EXPECT_FALSE(sameCoverage(cup, movedCup, QRectF(-2, 0, 24, 22)));
    EXPECT_EQ(elementPoint(cup, cup.elementCount() - 1), elementPoint(cup, 0));
    const QPainterPath berry = PlantShapes::berryShape(QRectF(0, 0, 20, 24));
    const QPainterPath movedBerry = PlantShapes::berryShape(QRectF(50, 0, 20, 24)).translated(-50, 0);
    EXPECT_FALSE(sameCoverage(berry, movedBerry, QRectF(0, 0, 20, 24)));
    EXPECT_EQ(elementPoint(berry, berry.elementCount() - 1), elementPoint(berry, 0));
}

TEST(PlantShapes, FrondMidribArchesThenDroops)
{
    const QRectF box(0, 0, 92, 26);
    const QPainterPath frond = PlantShapes::frondShape(box);
    // Leaflet i ends 3 below the midrib at x = w·i/6.
    const double expected[] = {-0.2153, -0.3508, -0.3625, -0.2342, 0.0181, 0.35};
    for (int i = 1; i <= 6; ++i) {
        SCOPED_TRACE(i);
        const QPointF end = elementPoint(frond, 3 * i);
        EXPECT_NEAR(end.x(), 92.0 * i / 6, 1e-9);
        EXPECT_NEAR((end.y() - 3 - 13) / 26, expected[i - 1], 1e-4);
    }
}

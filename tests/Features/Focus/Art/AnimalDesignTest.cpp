/*
 * Pins the data and geometry behind the animal drawings: the design records, the seeds, the
 * lookups made while painting, and the outlines and shading. The cases share no state and call
 * static functions directly; painting goes into an image, so no window is shown. Three of them
 * walk allAnimalKinds rather than a list of their own, so a newly listed kind is checked too. Such
 * a kind has to be given a design row or be counted among those with their own drawing, and it
 * needs an expected seed.
 */
#include "support/WrenTest.h"

#include "Features/Focus/Art/AnimalDesign.h"
#include "Features/Focus/Art/AnimalShapes.h"
#include "Features/Focus/Art/AnimalView.h"
#include "Features/Focus/Art/ColorMix.h"
#include "Features/Focus/Art/SystemColors.h"

#include <QImage>
#include <QPainter>

#include <map>
#include <set>

namespace wren {

namespace {

/// The control point of the quadratic curve that ends at element `i + 2` of `path` (Qt stores a quadratic as a
/// cubic whose first control point lies 2/3 of the way from the start to the quadratic's control point).
QPointF animalQuadControl(const QPainterPath& path, int i)
{
    // Here `i` is the index of the cubic's first control point, so the element before it is the
    // start point and `i` must be at least 1.
    const QPointF start = path.elementAt(i - 1);
    const QPointF first = path.elementAt(i);
    // Undoes the 2/3 step by multiplying by 3/2. For the ear below, the start (0, 20) and the
    // control (1, 9) are stored with a first control near (0.667, 12.667); 1.5 times the
    // difference is (1, -11), which leads back to (1, 9).
    return start + 1.5 * (first - start);
}

} // namespace

TEST(AnimalDesign, EachFourLeggedKindHasExactlyItsRow)
{
    // The rows below are filled by position: five colours, six numbers ending in the scale, four
    // styles, then three flags that begin with grumpy and block. Reordering the fields of
    // AnimalDesign would shift values between them, in places without a compile error, so the rows
    // must change along with the struct.
    constexpr Rgb white = SystemColors::white;
    // clang-format off
    const std::map<AnimalKind, AnimalDesign> rows = {
        {AnimalKind::bunny,
         {{0.96, 0.93, 0.88}, white, {0.98, 0.78, 0.8},
          white, {0.95, 0.55, 0.62},
          80, 62, 18, 16, 28, 0.95,
          EarStyle::tall, TailStyle::pom, Marking::none, Accessory::none,
          false, false, true}},
        {AnimalKind::blackCat,
         {{0.16, 0.15, 0.19}, {0.22, 0.21, 0.26}, {0.85, 0.5, 0.55},
          {0.24, 0.23, 0.28}, {0.85, 0.5, 0.55},
          86, 46, 28, 12, 27, 1,
          EarStyle::pointy, TailStyle::longTail, Marking::none, Accessory::none,
          false, false, true}},
        {AnimalKind::gingerCat,
         {{0.95, 0.6, 0.24}, {1, 0.88, 0.7}, {0.98, 0.7, 0.68},
          {1, 0.9, 0.76}, {0.9, 0.5, 0.5},
          88, 48, 27, 12, 27, 1,
          EarStyle::pointy, TailStyle::longTail, Marking::tabby, Accessory::none,
          false, false, true}},
        {AnimalKind::grumpyCat,
         {{0.78, 0.76, 0.74}, {0.96, 0.94, 0.9}, {0.88, 0.62, 0.62},
          {0.96, 0.94, 0.9}, {0.7, 0.45, 0.45},
          112, 74, 16, 17, 34, 1,
          EarStyle::pointy, TailStyle::stub, Marking::tabby, Accessory::none,
          true, false, true}},
        {AnimalKind::foxTerrier,
         {{0.98, 0.97, 0.95}, white, {0.2, 0.17, 0.16},
          white, {0.16, 0.12, 0.12},
          92, 50, 32, 13, 27, 1,
          EarStyle::folded, TailStyle::stub, Marking::terrierPatches, Accessory::none,
          false, false, false}},
        {AnimalKind::goldenRetriever,
         {{0.9, 0.68, 0.3}, {0.97, 0.84, 0.55}, {0.8, 0.56, 0.22},
          {0.97, 0.84, 0.55}, {0.16, 0.12, 0.12},
          112, 62, 30, 17, 33, 1,
          EarStyle::floppy, TailStyle::plume, Marking::none, Accessory::none,
          false, false, false}},
        {AnimalKind::royalChihuahua,
         {{0.88, 0.7, 0.48}, {0.96, 0.86, 0.7}, {0.94, 0.74, 0.62},
          {0.96, 0.86, 0.7}, {0.16, 0.12, 0.12},
          68, 40, 24, 10, 27, 0.9,
          EarStyle::large, TailStyle::curl, Marking::none, Accessory::royal,
          false, false, false}},
        {AnimalKind::capybara,
         {{0.62, 0.45, 0.3}, {0.74, 0.58, 0.4}, {0.5, 0.35, 0.24},
          {0.7, 0.52, 0.36}, {0.2, 0.14, 0.12},
          124, 70, 18, 20, 31, 1,
          EarStyle::small, TailStyle::none, Marking::none, Accessory::none,
          false, true, false}},
    };
    // clang-format on

    std::set<AnimalKind> royal, block, grumpy, stub, tailless, small;
    // Compares each design with its row and also sorts the kinds by their special traits, taken
    // from the returned design. The sets checked after the loop then state which kinds carry a
    // trait, so a changed row can't alter that unnoticed.
    for (AnimalKind kind : allAnimalKinds) {
        SCOPED_TRACE(toString(kind).toStdString());
        const std::optional<AnimalDesign> design = AnimalDesign::of(kind);
        const auto row = rows.find(kind);
        // A kind without a row must yield no design at all, not a default one.
        if (row == rows.end()) {
            // The bee, the parrot and the yorkie have drawings of their own.
            EXPECT_EQ(design, std::nullopt);
            continue;
        }
        ASSERT_TRUE(design.has_value());
        EXPECT_EQ(*design, row->second);
        EXPECT_EQ(AnimalDesign::of(kind), design); // the same record on every call
        if (design->accessory == Accessory::royal)
            royal.insert(kind);
        if (design->block)
            block.insert(kind);
        if (design->grumpy)
            grumpy.insert(kind);
        if (design->tail == TailStyle::stub)
            stub.insert(kind);
        if (design->tail == TailStyle::none)
            tailless.insert(kind);
        if (design->scale < 1)
            small.insert(kind);
    }
    // A map drops a repeated key without complaint, so the size confirms that the eight rows are
    // for eight different kinds.
    EXPECT_EQ(rows.size(), 8u);
    EXPECT_EQ(royal, std::set{AnimalKind::royalChihuahua});
    EXPECT_EQ(block, std::set{AnimalKind::capybara});
    EXPECT_EQ(grumpy, std::set{AnimalKind::grumpyCat});
    // The extra parentheses keep the macro from splitting its arguments at the comma inside the
    // braces; the sets with one element don't need them.
    EXPECT_EQ(stub, (std::set{AnimalKind::grumpyCat, AnimalKind::foxTerrier}));
    EXPECT_EQ(tailless, std::set{AnimalKind::capybara});
    EXPECT_EQ(small, (std::set{AnimalKind::bunny, AnimalKind::royalChihuahua}));
}

// A seed is the kind's position times 0.37, counted from 0: bunny at 1 gives 0.37 and capybara at
// 10 gives 3.7. Reordering the kinds therefore changes their seeds.
TEST(AnimalView, SeedsFollowTheKindOrderAndNeverRepeat)
{
    const std::map<AnimalKind, double> expected = {{AnimalKind::bee, 0},
                                                   {AnimalKind::bunny, 0.37},
                                                   {AnimalKind::parrot, 0.74},
                                                   {AnimalKind::blackCat, 1.11},
                                                   {AnimalKind::gingerCat, 1.48},
                                                   {AnimalKind::grumpyCat, 1.85},
                                                   {AnimalKind::yorkie, 2.22},
                                                   {AnimalKind::foxTerrier, 2.59},
                                                   {AnimalKind::goldenRetriever, 2.96},
                                                   {AnimalKind::royalChihuahua, 3.33},
                                                   {AnimalKind::capybara, 3.7}};
    std::set<double> seen;
    for (AnimalKind kind : allAnimalKinds) {
        // A product such as 3 * 0.37 may differ from the literal 1.11 in its last bits, hence the
        // tolerance. The exact comparison for capybara further down repeats the multiplication
        // instead.
        EXPECT_NEAR(AnimalView::seed(kind), expected.at(kind), 1e-12) << toString(kind).toStdString();
        seen.insert(AnimalView::seed(kind));
    }
    EXPECT_EQ(AnimalView::seed(AnimalKind::bee), 0.0);
    EXPECT_EQ(AnimalView::seed(AnimalKind::capybara), 10 * 0.37);
    // The set keeps distinct values, so equal sizes mean that no two kinds share a seed.
    EXPECT_EQ(seen.size(), allAnimalKinds.size());
}

TEST(AnimalView, OnlyTheFourLeggedKindsLookUpTheirDesignOncePerDraw)
{
    // Larger than the 200 by 200 drawing area at (30, 30), leaving 30 pixels free on the left, top
    // and right and 50 below.
    QImage image(260, 280, QImage::Format_ARGB32_Premultiplied);
    for (AnimalKind kind : allAnimalKinds) {
        SCOPED_TRACE(toString(kind).toStdString());
        std::vector<AnimalKind> asked;
        // Notes each kind asked for and passes on the real design, so the drawing proceeds as
        // usual while the lookups are counted.
        const AnimalView::DesignLookup counting = [&asked](AnimalKind k) {
            asked.push_back(k);
            return AnimalDesign::of(k);
        };
        // A new QImage has undefined pixels, and this one is reused for the next kind.
        image.fill(Qt::transparent);
        QPainter painter(&image);
        AnimalView::paint(painter, QRectF(30, 30, 200, 200), {kind, 1, 800'000'000.0, 0}, counting);
        painter.end();
        const bool ownDrawing = kind == AnimalKind::bee || kind == AnimalKind::parrot || kind == AnimalKind::yorkie;
        // Comparing the whole list checks number and kind together: a second lookup would add an
        // entry, and a lookup for another kind would differ.
        EXPECT_EQ(asked, ownDrawing ? std::vector<AnimalKind>{} : std::vector<AnimalKind>{kind});
    }
}

TEST(AnimalShapes, OutlinesFillTheirRectangles)
{
    const QPainterPath ear = AnimalShapes::pointedEarPath(QRectF(0, 0, 10, 20));
    // One move, two cubics of three elements and one line make 1 + 3 + 3 + 1 = 8. The curves
    // therefore end at elements 3 and 6, and their first controls are elements 1 and 4.
    ASSERT_EQ(ear.elementCount(), 8); // move, two quadratics (as cubics), the closing line
    EXPECT_EQ(QPointF(ear.elementAt(0)), QPointF(0, 20));
    EXPECT_EQ(QPointF(ear.elementAt(3)), QPointF(5, 0));
    EXPECT_EQ(QPointF(ear.elementAt(6)), QPointF(10, 20));
    const QPointF leftControl = animalQuadControl(ear, 1);
    const QPointF rightControl = animalQuadControl(ear, 4);
    EXPECT_NEAR(leftControl.x(), 1, 1e-9);
    EXPECT_NEAR(leftControl.y(), 9, 1e-9);
    EXPECT_NEAR(rightControl.x(), 9, 1e-9);
    EXPECT_NEAR(rightControl.y(), 9, 1e-9);
    // The controls sit at 0.9 × the absolute mid y: moving the rectangle moves them by 0.9 of the shift.
    EXPECT_NEAR(animalQuadControl(AnimalShapes::pointedEarPath(QRectF(0, 100, 10, 20)), 1).y(), 0.9 * 110, 1e-9);

    const QPainterPath crown = AnimalShapes::crownPath(QRectF(0, 0, 100, 60));
    // For a height of 60, the outer tips lie at 15, a quarter of the way down, the valleys at 33,
    // or 0.55 of it, and the middle tip at the top edge.
    const std::vector<QPointF> corners = {{0, 60}, {0, 15}, {25, 33}, {50, 0}, {75, 33}, {100, 15}, {100, 60}};
    // A lower bound, since closing the path may add an element after the seven corners.
    ASSERT_GE(crown.elementCount(), int(corners.size()));
    for (size_t i = 0; i < corners.size(); ++i) {
        EXPECT_NEAR(crown.elementAt(int(i)).x, corners[i].x(), 1e-9) << i;
        EXPECT_NEAR(crown.elementAt(int(i)).y, corners[i].y(), 1e-9) << i;
    }
    EXPECT_EQ(QPointF(crown.currentPosition()), QPointF(0, 60)); // closed

    for (const bool frown : {false, true}) {
        SCOPED_TRACE(frown);
        const QPainterPath arc = AnimalShapes::smileArcPath(QRectF(0, 0, 40, 16), frown);
        // Y grows downwards, so a smile has its ends on the top edge and a frown on the bottom
        // one. In both cases the middle lies at half the height, 8 of 16, which makes the first
        // sag and the second arch.
        const double endY = frown ? 16 : 0;
        EXPECT_EQ(arc.elementCount(), 4); // one open curve, never closed
        EXPECT_EQ(QPointF(arc.elementAt(0)), QPointF(0, endY));
        EXPECT_EQ(QPointF(arc.elementAt(3)), QPointF(40, endY));
        EXPECT_NEAR(arc.pointAtPercent(0.5).x(), 20, 1e-9);
        EXPECT_NEAR(arc.pointAtPercent(0.5).y(), 8, 1e-9);
    }
}

TEST(AnimalShapes, SoftFillIsLitFromTheUpperLeftOfItsShape)
{
    // The radius is 0.8 of the 56, with the 20 playing no part; a 10 by 10 shape gives 8.
    EXPECT_DOUBLE_EQ(AnimalShapes::blobRadius({20, 56}), 44.8);
    EXPECT_DOUBLE_EQ(AnimalShapes::blobRadius({10, 10}), 8);

    const Rgb coat{0.9, 0.68, 0.3};
    const QRadialGradient soft = AnimalShapes::soft(coat, 30, QRectF(10, 20, 100, 50));
    // The centre lies 35% across and 28% down the rectangle, measured from its own corner: 0.35 *
    // 100 = 35 and 0.28 * 50 = 14, so (45, 34). The nonzero origin would expose a centre that
    // ignored the rectangle's position.
    EXPECT_EQ(soft.center(), QPointF(10 + 35, 20 + 14));
    EXPECT_EQ(soft.focalPoint(), soft.center());
    EXPECT_EQ(soft.radius(), 30);
    // Pad carries the outermost colour on past the radius. That matters here, as the right edge at
    // x = 110 is 65 from the centre while the radius is 30.
    EXPECT_EQ(soft.spread(), QGradient::PadSpread);
    const QGradientStops stops = soft.stops();
    ASSERT_EQ(stops.size(), 3);
    EXPECT_EQ(stops[0].first, 0);
    EXPECT_EQ(stops[1].first, 0.5);
    EXPECT_EQ(stops[2].first, 1);
    // The coat is mixed with white at the centre, plain halfway out and mixed with black at the
    // rim, which gives the lit look. The two amounts differ, 0.28 and 0.24, so swapping them would
    // fail.
    EXPECT_EQ(stops[0].second, ColorMix::mix(coat, SystemColors::white, 0.28).toQColor());
    EXPECT_EQ(stops[1].second, coat.toQColor());
    EXPECT_EQ(stops[2].second, ColorMix::mix(coat, SystemColors::black, 0.24).toQColor());
}

} // namespace wren

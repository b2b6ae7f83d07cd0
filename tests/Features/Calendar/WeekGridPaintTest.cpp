/*
 * Paints hand-made week grid scenes into images and judges the pixels. Blocks go into a bare
 * one-column scene, which paintWeekGrid draws on a white canvas. The shape tests compare that
 * canvas with the same block drawn through QPainter's antialiased paths, at several sizes and
 * device scales. The text test makes the block colours transparent and looks for ink inside and
 * outside the area the title may use.
 */
#include "support/WrenTest.h"

#include "Features/Calendar/WeekGrid.h"
#include "Features/Shared/TextStyle.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

using namespace wren;

namespace {

constexpr int weekGridCanvasSide = 300;

/// One column holding `blocks` and nothing else to see: no hour labels, no rules, not today.
WeekGridScene weekGridBlocksScene(const QList<WeekGridBlock>& blocks)
{
    // Twelve pixels an hour make a day 288 high, so the whole column fits the 300 px canvas. The
    // rule colour has zero alpha, which keeps grid lines out of the pixel comparison.
    WeekGridScene scene;
    scene.size = QSizeF(weekGridCanvasSide, weekGridCanvasSide);
    scene.hourHeight = 12;
    WeekGridColumn column;
    column.rect = QRectF(40, 0, 200, 24 * 12);
    column.blocks = blocks;
    scene.columns = {column};
    scene.colors.rule = QColor(0, 0, 0, 0);
    scene.colors.text = Qt::black;
    scene.colors.secondary = Qt::black;
    return scene;
}

WeekGridBlock weekGridShapeBlock(const QRectF& frame)
{
    WeekGridBlock block;
    block.frame = frame;
    block.top = frame.top();
    // The frame is one pixel shorter than the block's height, the same relation the built scenes
    // have.
    block.height = frame.height() + 1;
    block.fill = QColor(20, 110, 220, 89); // 0.35
    block.stripe = QColor(200, 40, 30);
    return block;
}

QImage weekGridCanvas(double scale)
{
    const int side = static_cast<int>(weekGridCanvasSide * scale);
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    // With the ratio set, painters keep using logical coordinates while the image holds more
    // pixels: at scale 1.5 the 300 px canvas is 450 device pixels wide.
    image.setDevicePixelRatio(scale);
    // An opaque white ground gives translucent fills the same colour to blend with in the drawn
    // and the expected image.
    image.fill(Qt::white);
    return image;
}

QImage weekGridPainted(const QList<WeekGridBlock>& blocks, double scale = 1)
{
    QImage image = weekGridCanvas(scale);
    QPainter painter(&image);
    paintWeekGrid(painter, QRectF(0, 0, weekGridCanvasSide, weekGridCanvasSide), weekGridBlocksScene(blocks));
    return image;
}

/// Whether any pixel of `area` (in device pixels) is darker than the paper.
bool weekGridHasInk(const QImage& image, const QRect& area)
{
    // QRect's bottom and right are the last row and column inside it, hence the inclusive loops.
    // The area must lie within the image.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            // Pixels of grey 200 and lighter are passed over, so a faint antialiased fringe does
            // not count as ink.
            if (qGray(image.pixel(x, y)) < 200)
                return true;
        }
    }
    return false;
}

/// The leading 3 px of a rounded rectangle's outline, its arcs cut where they cross the stripe's edge.
QPainterPath weekGridStripeOutline(const QRectF& frame)
{
    // A frame narrower than two radii gets its horizontal radius cut to half its width, as
    // addRoundedRect does for the expected shape. Without this the stripe's arcs would not follow
    // the block's corners.
    const double rx = std::min(WeekGridScene::blockRadius, frame.width() / 2);
    const double ry = WeekGridScene::blockRadius;
    // The angle at which the corner arc crosses x = left + stripe width.
    const double crossing = std::acos((WeekGridScene::stripeWidth - rx) / rx) * 180 / std::numbers::pi;
    // A point on the corner arc lies at left + rx + rx * cos(angle), and setting that to left +
    // stripeWidth gives the angle above. For a stripe of 3 and rx of 3.25 the cosine is -0.077 and
    // the angle about 94.4 degrees. The frame must be at least as wide as the stripe, or acos has
    // no result.
    QPainterPath stripe;
    const QRectF topArc(frame.left(), frame.top(), 2 * rx, 2 * ry);
    const QRectF bottomArc(frame.left(), frame.bottom() - 2 * ry, 2 * rx, 2 * ry);
    // Qt counts angles counterclockwise from three o'clock. The path starts at the crossing, runs
    // over the top corner to 180 degrees, down the left edge and round the bottom corner to the
    // mirrored crossing; closing it draws the stripe's straight right edge.
    stripe.arcMoveTo(topArc, crossing);
    stripe.arcTo(topArc, crossing, 180 - crossing);
    stripe.arcTo(bottomArc, 180, 180 - crossing);
    stripe.closeSubpath();
    return stripe;
}

struct WeekGridShapeCase
{
    // Becomes the test's name suffix, so it must be unique in the suite and hold just letters,
    // digits or underscores.
    const char* name;
    QRectF frame;
    double scale;
};

class WeekGridShapeTest : public ::testing::TestWithParam<WeekGridShapeCase>
{
};

} // namespace

TEST_P(WeekGridShapeTest, ABlockLooksLikeItsAntialiasedRoundedShapeAndStripe)
{
    const WeekGridShapeCase& c = GetParam();
    const WeekGridBlock block = weekGridShapeBlock(c.frame);
    const QImage drawn = weekGridPainted({block}, c.scale);

    QImage expected = weekGridCanvas(c.scale);
    {
        // The inner scope ends this painter before the image is read below.
        QPainter painter(&expected);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        shape.addRoundedRect(block.frame, WeekGridScene::blockRadius, WeekGridScene::blockRadius);
        painter.fillPath(shape, block.fill);
        // The opaque stripe goes on after the translucent fill, so the fill does not tint it.
        painter.fillPath(weekGridStripeOutline(block.frame), block.stripe);
    }

    int worst = 0;
    QPoint where;
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x) {
            const QRgb a = drawn.pixel(x, y);
            const QRgb b = expected.pixel(x, y);
            // The largest of the three channel differences counts, so an error in one channel is
            // not averaged away.
            const int difference =
                std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
            if (difference > worst) {
                worst = difference;
                where = QPoint(x, y);
            }
        }
    }
    // The outline's own antialiasing strays up to about a tenth of a pixel's area from the exact share along the
    // arcs, which the opaque stripe shows as some 30 levels; a corner or edge a pixel off differs by far more.
    EXPECT_LE(worst, 32) << "at " << where.x() << ", " << where.y();
}

// Fractional edges make partly covered pixels: a left edge at 49.37 covers 0.63 of pixel column
// 49. The last two cases move the edges to other fractions, since 49.37 becomes 98.74 at scale 2
// and 74.055 at scale 1.5.
INSTANTIATE_TEST_SUITE_P(Shapes, WeekGridShapeTest,
                         ::testing::Values(WeekGridShapeCase{"Wide", QRectF(49.37, 100.2, 60.6, 47.8), 1},
                                           WeekGridShapeCase{"Shortest", QRectF(48.5, 30.8, 44, 17), 1},
                                           WeekGridShapeCase{"TallerThanABand", QRectF(41.75, 10.2, 136, 240.6), 1},
                                           WeekGridShapeCase{"NarrowerThanTwoRadii", QRectF(50.3, 150.4, 6.5, 40), 1},
                                           WeekGridShapeCase{"DoubleScale", QRectF(49.37, 100.2, 60.6, 47.8), 2},
                                           WeekGridShapeCase{"FractionalScale", QRectF(49.37, 100.2, 12.3, 47.8), 1.5}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WeekGridPaintTest, TextsAreCutAtTheBlocksEdgeAndBelowTheSecondTitleLine)
{
    WeekGridBlock single = weekGridShapeBlock(QRectF(41, 20, 40, 30));
    single.title = QStringLiteral("WWWWWWWWWWWWWWWWWWWWWWWW");
    WeekGridBlock wrapped = weekGridShapeBlock(QRectF(120, 20, 50, 200));
    wrapped.titleLines = 2;
    wrapped.title = QStringLiteral("aa bb cc dd ee ff gg hh ii jj kk ll mm nn oo pp");
    // With fill and stripe transparent, the ink found below can come from the titles alone.
    for (WeekGridBlock* block : {&single, &wrapped}) {
        block->fill = QColor(0, 0, 0, 0);
        block->stripe = QColor(0, 0, 0, 0);
    }
    const QImage image = weekGridPainted({single, wrapped});

    // The single line runs up to the block's edge and no further.
    EXPECT_TRUE(weekGridHasInk(image, QRect(74, 23, 7, 14)));
    // The single block spans x 41 to 81, so column 81 is the first one outside it.
    EXPECT_FALSE(weekGridHasInk(image, QRect(81, 20, 20, 30)));

    const double line = QFontMetricsF(TextStyle(TextStyle::caption, QFont::DemiBold).font()).height();
    // Line positions come from the font's own metrics, because the height of a text line depends
    // on the fonts installed.
    const int secondLine = static_cast<int>(20 + WeekGridScene::blockInset + line);
    EXPECT_TRUE(weekGridHasInk(image, QRect(126, secondLine, 40, static_cast<int>(line) - 2)));
    // Rounding up and adding a row keeps the lower fringe of line two out of the check. The
    // checked area ends at row 199, still inside the block, which reaches to 220, so a third line
    // would be caught although the block has room for it.
    const int belowTwoLines = static_cast<int>(std::ceil(20 + WeekGridScene::blockInset + 2 * line)) + 1;
    EXPECT_FALSE(weekGridHasInk(image, QRect(121, belowTwoLines, 48, 200 - belowTwoLines)));
}

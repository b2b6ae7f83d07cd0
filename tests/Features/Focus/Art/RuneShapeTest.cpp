#include "support/WrenTest.h"

#include "Features/Focus/Art/RuneShape.h"

#include <QLineF>
#include <QPainterPath>

#include <climits>
#include <vector>

using namespace wren;

namespace {

struct RuneSubpath
{
    QPointF first;
    QPointF last;
    bool closed() const { return QLineF(first, last).length() < 1e-9; }
};

std::vector<RuneSubpath> runeSubpaths(const QPainterPath& path)
{
    std::vector<RuneSubpath> subpaths;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if (e.isMoveTo())
            subpaths.push_back({e, e});
        else if (!subpaths.empty())
            subpaths.back().last = e;
    }
    return subpaths;
}

struct RuneKindRow
{
    int kind;
    int glyph;
};

class RuneKinds : public testing::TestWithParam<RuneKindRow>
{
};

} // namespace

// The remainder is C++'s truncating one: negative kinds select glyph 4, not 4 − |r|, and the extremes of int are
// plain kinds (no abs() that overflows at INT_MIN).
TEST_P(RuneKinds, SelectGlyphByTruncatingRemainder)
{
    const RuneKindRow row = GetParam();
    EXPECT_EQ(RuneShape::runeGlyph(row.kind), row.glyph);
    const QRectF box(3, 4, 9, 14);
    EXPECT_EQ(RuneShape::runePath(row.kind, box), RuneShape::runePath(row.glyph, box));
}

INSTANTIATE_TEST_SUITE_P(Kinds, RuneKinds,
                         testing::Values(RuneKindRow{0, 0}, RuneKindRow{1, 1}, RuneKindRow{2, 2}, RuneKindRow{3, 3},
                                         RuneKindRow{4, 4}, RuneKindRow{5, 0}, RuneKindRow{10, 0}, RuneKindRow{-5, 0},
                                         RuneKindRow{9, 4}, RuneKindRow{-1, 4}, RuneKindRow{-2, 4}, RuneKindRow{-3, 4},
                                         RuneKindRow{-4, 4}, RuneKindRow{INT_MIN, 4}, RuneKindRow{INT_MAX, 2}));

TEST(RuneShape, GlyphsAreStrokesOfTheirOwnShape)
{
    struct Row
    {
        int glyph;
        std::vector<bool> closed;
        double bottom;
    };
    const QRectF box(0, 0, 9, 14);
    for (const Row& row : {Row{0, {false, false, false}, 14}, Row{1, {true, false}, 14}, Row{2, {false}, 14},
                           Row{3, {true, false}, 14}, Row{4, {true, false}, 0.85 * 14}}) {
        SCOPED_TRACE(row.glyph);
        const QPainterPath path = RuneShape::runePath(row.glyph, box);
        const std::vector<RuneSubpath> subpaths = runeSubpaths(path);
        ASSERT_EQ(subpaths.size(), row.closed.size());
        for (size_t i = 0; i < subpaths.size(); ++i)
            EXPECT_EQ(subpaths[i].closed(), row.closed[i]) << "subpath " << i;
        // Every glyph touches the top edge; all but glyph 4 the bottom one too.
        EXPECT_NEAR(path.boundingRect().top(), 0, 1e-9);
        EXPECT_NEAR(path.boundingRect().bottom(), row.bottom, 1e-9);
    }

    // In the elder's 9 × 14 box: glyph 2 runs from x 0.9 to 8.1, glyph 4's bar lies at y 7.7.
    const QRectF zigzag = RuneShape::runePath(2, box).boundingRect();
    EXPECT_NEAR(zigzag.left(), 0.9, 1e-9);
    EXPECT_NEAR(zigzag.right(), 8.1, 1e-9);
    const std::vector<RuneSubpath> triangle = runeSubpaths(RuneShape::runePath(4, box));
    EXPECT_NEAR(triangle[1].first.y(), 7.7, 1e-9);
    EXPECT_NEAR(triangle[1].last.y(), 7.7, 1e-9);
    EXPECT_NEAR(triangle[1].first.x(), 1.8, 1e-9);
    EXPECT_NEAR(triangle[1].last.x(), 7.2, 1e-9);

    // The loop of glyph 3 is the ellipse in (0.15, 0)–(0.85, 0.55), placed in the rectangle, not at the origin.
    const QRectF loop = RuneShape::runePath(3, QRectF(10, 20, 9, 14)).boundingRect();
    EXPECT_NEAR(loop.left(), 10 + 0.15 * 9, 1e-9);
    EXPECT_NEAR(loop.right(), 10 + 0.85 * 9, 1e-9);
    EXPECT_NEAR(loop.top(), 20, 1e-9);
    EXPECT_NEAR(loop.bottom(), 34, 1e-9);
}

/*
 * Works out where each part of a willow or birch stands for one wind sample, then paints it. The
 * layout functions turn the constant tables into placements without touching a painter, and the
 * paint functions draw those placements from back to front. Heights in the tables count upwards
 * while the painter's y grows downwards, hence the negated values. The wilt is a single transform
 * applied around the crown alone, after the trunk has been painted.
 */
#include "Features/Focus/Art/WillowAndBirch.h"

#include "Features/Focus/Art/ArtTransform.h"
#include "Features/Focus/Art/Gradients.h"
#include "Features/Focus/Art/Ground.h"
#include "Features/Focus/Art/MatureFrame.h"
#include "Features/Focus/Art/PlantShapes.h"
#include "Features/Focus/Art/Shapes.h"
#include "Features/Focus/Art/TreePalette.h"

#include <QPainter>

#include <cmath>

namespace wren {

namespace {

constexpr std::array<LeafCluster::Site, 6> willowClusters = {{
    {-58, 118, 70, -0.7},
    {58, 120, 70, -0.7},
    {-28, 150, 80, -0.2},
    {30, 152, 80, -0.2},
    {0, 130, 96, 0.3},
    {-6, 170, 56, 0.7},
}};

struct WillowStrandRow
{
    double x;
    double top;
    double length;
    double width;
};
// The row number sets a strand's phase in the sway, so inserting or reordering rows changes how
// the others move. The number of rows must match `WillowLayout::strands`, which the layout loop
// fills by the same index.
constexpr std::array<WillowStrandRow, 10> willowStrands = {{
    {-84, 118, 62, 6},
    {-70, 112, 80, 7},
    {-52, 104, 90, 7},
    {-34, 100, 76, 6},
    {-16, 98, 58, 6},
    {14, 98, 60, 6},
    {32, 100, 80, 6},
    {50, 104, 92, 7},
    {68, 112, 82, 7},
    {84, 118, 60, 6},
}};

struct BirchMarkRow
{
    double y;
    double w;
    double dx;
};
constexpr std::array<BirchMarkRow, 8> birchMarks = {{
    {12, 7, -1},
    {24, 5, 2},
    {36, 8, 0},
    {50, 5, -2},
    {62, 7, 1},
    {76, 5, 0},
    {88, 6, -1},
    {100, 4, 1},
}};

constexpr std::array<LeafCluster::Site, 7> birchClusters = {{
    {-22, 112, 48, -0.7},
    {24, 116, 48, -0.7},
    {-14, 138, 52, -0.4},
    {16, 142, 52, -0.4},
    {-6, 120, 56, 0.1},
    {4, 160, 50, 0.4},
    {-2, 180, 38, 0.8},
}};

constexpr double birchDashHeight = 2.6;

// N ties the table to the result, so a table whose size differs from the layout's array does not
// compile. The row number goes to `LeafCluster::place` with the site, which makes the order of
// rows part of the input.
template <size_t N>
std::array<LeafCluster::Placement, N> willowBirchPlaced(const std::array<LeafCluster::Site, N>& table,
                                                        const WindSample& wind, double maturity)
{
    std::array<LeafCluster::Placement, N> placed;
    for (size_t i = 0; i < N; ++i)
        placed[i] = LeafCluster::place(table[i], qint64(i), wind, maturity);
    return placed;
}

} // namespace

QTransform WillowStrandPlacement::placement() const
{
    // The pivot is given in the box's own coordinates, so the turn has to come before the move.
    // The strand then swings from its upper end, and that end stays where the offset puts it.
    return ArtTransform().rotate(rotation, QPointF(box.center().x(), box.top())).offset(offset).transform();
}

QPointF WillowStrandPlacement::top() const
{
    return placement().map(QPointF(box.center().x(), box.top()));
}

QPointF WillowStrandPlacement::foot() const
{
    // The foot is taken 5 points outward of the centre on the bottom edge, then turned and moved
    // with the strand.
    return placement().map(QPointF(box.center().x() + 5 * bend, box.bottom()));
}

WillowLayout willowLayout(const LeafPalette& palette, const WindSample& wind, const PlantContext& context, double wilt)
{
    WillowLayout layout;
    layout.trunk = {palette, 24, 96, true, wind, context.trunkThickness};
    layout.clusters = willowBirchPlaced(willowClusters, wind, context.maturity);
    // At strength 0.5 this is 2.3, a swing of up to 2.99 degrees either way.
    const double amplitude = 1 + 2.6 * wind.strength;
    for (size_t i = 0; i < willowStrands.size(); ++i) {
        const WillowStrandRow& row = willowStrands[i];
        WillowStrandPlacement& strand = layout.strands[i];
        strand.index = int(i);
        strand.box = Ground::box(WillowAndBirch::strandBoxWidth, row.length);
        strand.bend = row.x < 0 ? -1 : 1;
        strand.width = row.width;
        // The amplitude is still 1 at strength 0, so the test is what holds the strands still in
        // calm air. Each strand lags its left neighbour by 0.55 radians, which sends the sway
        // across the curtain as a wave.
        const double swing = wind.strength > 0 ? 1.3 * amplitude * std::sin(2.4 * wind.t - 0.55 * double(i)) : 0;
        // The minus sign turns the foot to the right for a positive lean, the same way the offset
        // below shifts the strand.
        strand.rotation = -(0.35 * wind.lean + swing);
        // The first strand is 62 long and hangs from 118: its box top starts at −62, and the
        // offset of −56 brings it to −118.
        strand.offset = {row.x + wind.lean * MatureFrame::leanWeight(row.top), row.length - row.top};
    }
    layout.crown = MatureFrame::wilt(wilt);
    return layout;
}

BirchLayout birchLayout(const LeafPalette& palette, const WindSample& wind, const PlantContext& context, double wilt)
{
    BirchLayout layout;
    layout.trunk = {palette, 14, 118, true, wind, context.trunkThickness};
    for (size_t i = 0; i < birchMarks.size(); ++i) {
        const BirchMarkRow& mark = birchMarks[i];
        // Each dash takes the lean weight of its own height, so the marks shift separately instead
        // of as one block. The first, without lean, has its bottom edge at −12 and its top at
        // −14.6.
        layout.dashes[i] = Ground::box(mark.w, birchDashHeight)
                               .translated(mark.dx + wind.lean * MatureFrame::leanWeight(mark.y), -mark.y);
    }
    layout.clusters = willowBirchPlaced(birchClusters, wind, context.maturity);
    layout.crown = MatureFrame::wilt(wilt);
    return layout;
}

void paintWillow(QPainter& ground, const IllustratedTreeParams& params)
{
    const LeafPalette p = palette(params.species);
    const WillowLayout layout = willowLayout(p, params.wind, params.context, params.wilt);
    paintTrunk(ground, Ground::box(layout.trunk.width, layout.trunk.height), layout.trunk);

    ground.save();
    ground.setTransform(layout.crown, true);
    for (const LeafCluster::Placement& cluster : layout.clusters)
        LeafCluster::paintPlaced(ground, p, cluster);
    // `drawPath` fills as well as strokes, so a brush left set would fill the bow of each strand.
    ground.setBrush(Qt::NoBrush);
    for (const WillowStrandPlacement& strand : layout.strands) {
        // Saved for each strand, so its placement combines with the crown's transform and not with
        // the previous strand's.
        ground.save();
        ground.setTransform(strand.placement(), true);
        const QPainterPath curve = PlantShapes::willowStrand(strand.box, strand.bend);
        // The gradient is laid out in the strand's own box, so it turns and moves with the strand,
        // from mid at the top to dark at the foot.
        ground.setPen(QPen(QBrush(Gradients::topToBottom(strand.box, {p.mid, p.dark})), strand.width, Qt::SolidLine,
                           Qt::RoundCap, Qt::RoundJoin));
        ground.drawPath(curve);
        ground.setPen(
            QPen(p.light.withOpacity(0.5).toQColor(), 0.3 * strand.width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // The highlight is drawn second, one point to the left on top of the wider stroke; a
        // strand 6 wide gets one of 1.8.
        ground.drawPath(curve.translated(-1, 0));
        ground.restore();
    }
    ground.restore();
}

void paintBirch(QPainter& ground, const IllustratedTreeParams& params)
{
    const LeafPalette p = palette(params.species);
    const BirchLayout layout = birchLayout(p, params.wind, params.context, params.wilt);
    paintTrunk(ground, Ground::box(layout.trunk.width, layout.trunk.height), layout.trunk);

    const QColor dash = WillowAndBirch::barkDash.toQColor();
    // Painted before the crown's transform is set, so wilting leaves the dashes on the trunk, and
    // before the clusters, so leaves can cover them.
    for (const QRectF& box : layout.dashes)
        ground.fillPath(Shapes::capsule(box), dash);

    ground.save();
    ground.setTransform(layout.crown, true);
    for (const LeafCluster::Placement& cluster : layout.clusters)
        LeafCluster::paintPlaced(ground, p, cluster);
    ground.restore();
}

} // namespace wren

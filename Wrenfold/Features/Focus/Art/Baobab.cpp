/*
 * Lays out and paints the baobab. `baobabLayout` turns wind, maturity and wilt into boxes, angles
 * and one crown transform without drawing, and `paintBaobab` paints that layout from back to
 * front. Trunk top and branch feet share one shift, so they stay joined as the tree leans, while
 * the clusters take the wind through `LeafCluster::place`.
 */
#include "Features/Focus/Art/Baobab.h"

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

// Angles are degrees from upright, negative to the left. A row's position also sets its phase in
// the sway and its turn in the painting.
struct BaobabBranchRow
{
    double angle;
    double length;
    double width;
};
constexpr std::array<BaobabBranchRow, 5> baobabBranches = {{
    {-64, 38, 12},
    {-34, 40, 12},
    {0, 34, 12},
    {34, 40, 12},
    {64, 38, 12},
}};

// Later rows are painted over earlier ones, and the row number is passed on to
// `LeafCluster::place`.
constexpr std::array<LeafCluster::Site, 6> baobabClusters = {{
    {-56, 134, 52, -0.6},
    {56, 136, 52, -0.6},
    {-28, 152, 58, -0.2},
    {30, 154, 58, -0.2},
    {0, 144, 66, 0.3},
    {0, 166, 44, 0.6},
}};

constexpr std::array<double, 4> baobabGrooveX = {-24, -10, 6, 20};

} // namespace

QTransform BaobabBranchPlacement::placement() const
{
    // Turning about the foot before moving keeps the foot at `offset` whatever the angle; the
    // other order would swing the branch about a point it has already left.
    return ArtTransform().rotate(angle, QPointF(box.center().x(), box.bottom())).offset(offset).transform();
}

BaobabLayout baobabLayout(const WindSample& wind, const PlantContext& context, double wilt)
{
    BaobabLayout layout;
    const double b = wind.lean * MatureFrame::leanWeight(112);
    layout.shift = b;
    layout.patch = Ground::box(104, 14).translated(0, 2);
    layout.trunk = Ground::box(84, 112);
    for (size_t i = 0; i < baobabGrooveX.size(); ++i) {
        // Gives 58, 67, 76 and 85 from left to right. Each groove takes the lean at half its
        // length and shifts as a rigid piece.
        const double length = 58 + 9 * double(i);
        layout.grooves[i] = Ground::box(3, length).translated(
            baobabGrooveX[i] + wind.lean * MatureFrame::leanWeight(length / 2), -(length / 2 + 8));
    }
    const double amplitude = 1 + 2.6 * wind.strength;
    for (size_t i = 0; i < baobabBranches.size(); ++i) {
        const BaobabBranchRow& row = baobabBranches[i];
        BaobabBranchPlacement& branch = layout.branches[i];
        branch.index = int(i);
        branch.box = Ground::box(row.width, row.length);
        // At strength 1 the amplitude is 3.6, a swing of 2.16° either way. Each branch trails the
        // one before by 0.7 radians, about 0.29 s, so the sway runs across the fan. Without wind
        // the table's angles hold exactly, whatever `wind.t` is.
        branch.angle = row.angle + (wind.strength > 0 ? 0.6 * amplitude * std::sin(2.4 * wind.t - 0.7 * double(i)) : 0);
        branch.offset = {b, -104};
    }
    for (size_t i = 0; i < baobabClusters.size(); ++i)
        layout.clusters[i] = LeafCluster::place(baobabClusters[i], qint64(i), wind, context.maturity);
    layout.crown = MatureFrame::wilt(wilt);
    return layout;
}

void paintBaobab(QPainter& ground, const IllustratedTreeParams& params)
{
    const LeafPalette p = palette(params.species);
    const BaobabLayout layout = baobabLayout(params.wind, params.context, params.wilt);

    ground.save();
    ground.setPen(Qt::NoPen);
    ground.setBrush(p.trunkDark.withOpacity(0.45).toQColor());
    ground.drawEllipse(layout.patch);
    ground.fillPath(PlantShapes::baobabTrunk(layout.trunk, layout.shift),
                    Gradients::linear(layout.trunk, {0, 0.5}, {1, 0.5}, {p.trunkLight, p.trunkDark}));
    const QColor groove = p.trunkDark.withOpacity(0.3).toQColor();
    for (const QRectF& box : layout.grooves)
        ground.fillPath(Shapes::capsule(box), groove);

    // Set only after patch, trunk and grooves, so wilting leaves them standing. Each branch
    // placement below goes in front of it: a branch is first placed, then drooped with the crown.
    ground.setTransform(layout.crown, true);
    for (const BaobabBranchPlacement& branch : layout.branches) {
        ground.save();
        ground.setTransform(branch.placement(), true);
        ground.fillPath(Shapes::capsule(branch.box),
                        Gradients::linear(branch.box, {0, 0.5}, {1, 0.5}, {p.trunkLight, p.trunkDark}));
        ground.restore();
    }
    for (const LeafCluster::Placement& cluster : layout.clusters)
        LeafCluster::paintPlaced(ground, p, cluster);
    ground.restore();
}

} // namespace wren

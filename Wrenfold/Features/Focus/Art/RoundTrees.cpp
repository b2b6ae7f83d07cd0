/*
 * Lays out and paints the trees with a round canopy from fixed tables per species. roundLayout
 * turns a species' table, the wind and the maturity into plain numbers, and paintRound draws those
 * from back to front: ground layers, trunk, shade, leaf clusters, extras. Spot heights in the
 * tables count upward from the ground while painter y grows downward, so the layout step negates
 * them. A species without a table yields no clusters, and paintRound then draws nothing.
 */
#include "Features/Focus/Art/RoundTrees.h"

#include "Features/Focus/Art/BandedFill.h"
#include "Features/Focus/Art/ColorMix.h"
#include "Features/Focus/Art/DeviceSpriteCache.h"
#include "Features/Focus/Art/Gradients.h"
#include "Features/Focus/Art/Ground.h"
#include "Features/Focus/Art/Leaf.h"
#include "Features/Focus/Art/MatureFrame.h"
#include "Features/Focus/Art/PlantPartViews.h"
#include "Features/Focus/Art/SystemColors.h"
#include "Features/Focus/Art/TreePalette.h"
#include "WrenCore/Focus/TreeStage.h"

#include <QPainter>

#include <array>
#include <cmath>
#include <cstdint>

namespace wren {

namespace {

using ClusterRow = LeafCluster::Site;

// The row order matters in each cluster table: paintRound draws the clusters in this order, so
// later rows cover earlier ones, and the row index is also handed to LeafCluster::place.
constexpr std::array<ClusterRow, 7> oakClusters = {{
    {-52, 108, 70, -0.8},
    {52, 112, 70, -0.8},
    {0, 160, 74, -0.6},
    {-34, 128, 82, 0},
    {36, 132, 82, 0},
    {0, 112, 90, 0.4},
    {-8, 158, 62, 0.8},
}};
constexpr std::array<ClusterRow, 6> cherryClusters = {{
    {-56, 104, 66, -0.8},
    {56, 108, 66, -0.8},
    {-30, 142, 78, -0.2},
    {32, 146, 78, -0.2},
    {0, 116, 92, 0.4},
    {0, 168, 62, 0.7},
}};
constexpr std::array<ClusterRow, 5> appleClusters = {{
    {-34, 80, 54, -0.8},
    {34, 82, 54, -0.8},
    {0, 112, 62, -0.2},
    {-14, 98, 66, 0.3},
    {16, 124, 46, 0.8},
}};
constexpr std::array<ClusterRow, 6> mapleClusters = {{
    {-50, 106, 68, -0.8},
    {50, 110, 68, -0.8},
    {0, 172, 60, -0.4},
    {-28, 138, 80, 0},
    {30, 140, 80, 0},
    {0, 116, 84, 0.5},
}};
constexpr std::array<ClusterRow, 6> ginkgoClusters = {{
    {-44, 110, 70, -0.8},
    {44, 114, 70, -0.8},
    {-22, 140, 76, -0.3},
    {24, 144, 76, -0.3},
    {0, 116, 88, 0.3},
    {0, 160, 60, 0.7},
}};
constexpr std::array<ClusterRow, 7> jacarandaClusters = {{
    {-62, 116, 66, -0.8},
    {62, 118, 66, -0.8},
    {-38, 142, 72, -0.3},
    {40, 144, 72, -0.3},
    {0, 120, 88, 0.3},
    {0, 160, 62, 0.7},
    {-72, 98, 40, -0.6},
}};

struct RoundSpot
{
    double x;
    double y;
};
struct RoundAngledSpot
{
    double x;
    double y;
    double angle;
};

// Each spot is an x from the trunk's middle line and a height above the ground. The row index
// feeds the sway seed, so reordering rows changes how each extra moves.
constexpr std::array<RoundSpot, 10> blossomSpots = {{
    {-48, 118},
    {-20, 150},
    {12, 176},
    {42, 140},
    {60, 112},
    {-2, 128},
    {26, 112},
    {-38, 92},
    {-60, 104},
    {18, 156},
}};
constexpr std::array<RoundSpot, 6> appleSpots = {{
    {-40, 70},
    {38, 76},
    {-10, 92},
    {22, 104},
    {-24, 112},
    {6, 128},
}};
// The third value is the resting angle in degrees, to which the layout adds the flap in the wind.
constexpr std::array<RoundAngledSpot, 6> mapleLeafSpots = {{
    {-44, 120, -30},
    {40, 150, 20},
    {-10, 176, 10},
    {58, 112, 45},
    {6, 130, -15},
    {-60, 98, 60},
}};
constexpr std::array<RoundAngledSpot, 10> ginkgoFanSpots = {{
    {-52, 116, -35},
    {-30, 150, -15},
    {-8, 172, 5},
    {18, 160, 20},
    {40, 138, 35},
    {58, 112, 55},
    {-6, 134, -10},
    {26, 120, 15},
    {-40, 100, -50},
    {8, 112, 0},
}};
constexpr std::array<RoundSpot, 20> jacarandaBloomSpots = {{
    {-66, 112}, {-50, 134}, {-34, 112}, {-24, 150}, {-10, 128}, {4, 172},  {16, 146},  {30, 124}, {44, 150},  {58, 130},
    {66, 110},  {-56, 98},  {-2, 108},  {24, 168},  {-40, 160}, {38, 104}, {-18, 176}, {50, 118}, {-72, 100}, {10, 128},
}};

// The flags are positional, in the order blossoms, leaves, fans, trumpets, carpet, apples, so a
// field inserted among them in RoundTreeSpec would silently shift the meaning of these lists. The
// cluster spans point into the tables above, which last as long as the program.
constexpr RoundTreeSpec oakRound{oakClusters, 100, 22};
constexpr RoundTreeSpec cherryRound{cherryClusters, 92, 22, true};
constexpr RoundTreeSpec appleRound{appleClusters, 78, 18, false, false, false, false, false, true};
constexpr RoundTreeSpec mapleRound{mapleClusters, 96, 22, false, true};
constexpr RoundTreeSpec ginkgoRound{ginkgoClusters, 100, 20, false, false, true};
constexpr RoundTreeSpec jacarandaRound{jacarandaClusters, 92, 18, false, false, false, true, true};

/// The extras are small: their flutter is taken at size 10.
constexpr double roundExtraSwaySize = 10;

/// An extra whose layout box of `box` has its bottom edge at height y, at (x, y) of its spot, swayed with `seed`.
RoundExtra roundExtraAt(int index, double x, double y, QSizeF box, const WindSample& wind, double seed)
{
    // The sway is sampled at the spot itself, not at the centre of the box. For a blossom at
    // height 118 in a box 8 high, the centre lies at y = -(118 + 4) = -122 before the sway is
    // added.
    const QPointF sway = MatureFrame::sway(wind, x, y, roundExtraSwaySize, seed);
    return {index, QPointF(x + sway.x(), -(y + box.height() / 2) + sway.y()), 0, 1, 1};
}

double roundFlap(const WindSample& wind, double amplitude, int index)
{
    // Still air gives no flap at all, and the negated test sends a NaN strength the same way.
    if (!(wind.strength > 0))
        return 0;
    // Wind widens the swing: an amplitude of 2.5 at strength 1 gives up to 2.5 × 3.6 = 9 degrees.
    // The index shifts the phase by one radian per row, so neighbouring rows do not flap in step.
    return amplitude * (1 + 2.6 * wind.strength) * std::sin(2.4 * wind.t - index);
}

/// A box of `size` centred on the origin.
QRectF roundCentredBox(QSizeF size)
{
    return {-size.width() / 2, -size.height() / 2, size.width(), size.height()};
}

/// Paints `paint` in a box of `size` centred on the extra, turned and scaled about its centre.
template <class Paint> void paintRoundExtra(QPainter& ground, const RoundExtra& extra, QSizeF size, Paint paint)
{
    // An extra that is fully faded, or whose opacity is NaN, is skipped before the painter is
    // touched.
    if (!(extra.opacity > 0))
        return;
    ground.save();
    ground.translate(extra.centre);
    if (extra.angle != 0)
        ground.rotate(extra.angle);
    if (extra.scale != 1)
        ground.scale(extra.scale, extra.scale);
    // The opacity is multiplied into the painter's own, so an extra stays faint when the whole
    // plant is drawn faint. The cap keeps an extra from becoming more opaque than its surroundings
    // allow.
    ground.setOpacity(ground.opacity() * std::min(extra.opacity, 1.0));
    paint(roundCentredBox(size));
    ground.restore();
}

} // namespace

namespace RoundTrees {

const RoundTreeSpec* desc(TreeSpecies species)
{
    switch (species) {
    case TreeSpecies::oak:
        return &oakRound;
    case TreeSpecies::cherry:
        return &cherryRound;
    case TreeSpecies::apple:
        return &appleRound;
    case TreeSpecies::maple:
        return &mapleRound;
    case TreeSpecies::ginkgo:
        return &ginkgoRound;
    case TreeSpecies::jacaranda:
        return &jacarandaRound;
    default:
        // roundLayout relies on this null to tell that the species belongs to another family.
        return nullptr;
    }
}

double trumpetAngle(int index)
{
    // Spreads the turns without a random source, so a trumpet keeps its angle from frame to frame:
    // indices 0, 1, 2 and 3 give -35, 2, -31 and 6 degrees. As 37 and 70 share no factor, the 20
    // trumpets get 20 different angles, within -35 to 34.
    return double((37 * index) % 70) - 35;
}

} // namespace RoundTrees

RoundTreeLayout roundLayout(TreeSpecies species, const WindSample& wind, const PlantContext& context)
{
    return roundLayout(species, palette(species), wind, context);
}

RoundTreeLayout roundLayout(TreeSpecies species, const LeafPalette& p, const WindSample& wind,
                            const PlantContext& context)
{
    RoundTreeLayout layout;
    const RoundTreeSpec* desc = RoundTrees::desc(species);
    if (!desc)
        return layout;
    const double m = context.maturity;
    const double h = desc->trunkHeight;

    layout.trunk = {p, desc->trunkWidth, h, true, wind, context.trunkThickness};
    layout.carpet = desc->carpet;
    layout.bloomLight = p.accent.value_or(p.light);
    layout.fallenFans = desc->fans;

    const double shadeBottom = h - 18;
    // The rectangle's top is the shade's upper edge, hence the extra -24. For the oak, with a
    // trunk height of 100, it spans y = -106 to -82.
    layout.shade = QRectF(-36 + wind.lean * MatureFrame::leanWeight(shadeBottom), -shadeBottom - 24, 72, 24);

    layout.clusters.reserve(desc->clusters.size());
    for (size_t i = 0; i < desc->clusters.size(); ++i)
        layout.clusters.push_back(LeafCluster::place(desc->clusters[i], qint64(i), wind, m));

    if (desc->apples) {
        const double ripe = MatureFrame::ramp(m, 0.55, 0.95);
        // The floor keeps the scale above zero, since a scale of 0 would make the painter's
        // transform singular. At 0.001 an apple is 0.014 points wide, too small to see.
        const double growth = std::max(MatureFrame::ramp(m, 0.3, 0.65), 0.001);
        const Rgb a = p.accent.value_or(SystemColors::red);
        // Each stop is a shade of the accent mixed toward its matching leaf colour by 1 - ripe. At
        // ripe = 0 the apple has exactly the leaf's light, mid and dark colours; at 1 it has the
        // lit, plain and shaded accent.
        layout.appleLight = ColorMix::mix(ColorMix::mix(a, SystemColors::white, 0.3), p.light, 1 - ripe);
        layout.appleMid = ColorMix::mix(a, p.mid, 1 - ripe);
        layout.appleDark = ColorMix::mix(ColorMix::mix(a, SystemColors::black, 0.35), p.dark, 1 - ripe);
        for (size_t i = 0; i < appleSpots.size(); ++i) {
            const int index = int(i);
            RoundExtra apple = roundExtraAt(index, appleSpots[i].x, appleSpots[i].y,
                                            {RoundTrees::appleDiameter, RoundTrees::appleDiameter}, wind, index + 70);
            apple.scale = growth;
            layout.apples.push_back(apple);
        }
    }

    // The other extras appear by fading in; the apples above grow in by scale instead and keep
    // full opacity.
    const double fade = TreeStage::extrasOpacity(m);
    // Blossoms need an accent because they are painted with it directly, without the fallback to
    // another colour that the apples and trumpets have.
    if (desc->blossoms && p.accent) {
        for (size_t i = 0; i < blossomSpots.size(); ++i) {
            const int index = int(i);
            RoundExtra blossom =
                roundExtraAt(index, blossomSpots[i].x, blossomSpots[i].y, RoundTrees::blossomBox, wind, index + 20);
            blossom.opacity = fade;
            layout.blossoms.push_back(blossom);
        }
    }
    if (desc->trumpets) {
        for (size_t i = 0; i < jacarandaBloomSpots.size(); ++i) {
            const int index = int(i);
            RoundExtra trumpet = roundExtraAt(index, jacarandaBloomSpots[i].x, jacarandaBloomSpots[i].y,
                                              RoundTrees::trumpetBox, wind, index + 20);
            trumpet.angle = RoundTrees::trumpetAngle(index);
            trumpet.opacity = fade;
            layout.trumpets.push_back(trumpet);
        }
    }
    if (desc->fans) {
        for (size_t i = 0; i < ginkgoFanSpots.size(); ++i) {
            const int index = int(i);
            const RoundAngledSpot& spot = ginkgoFanSpots[i];
            RoundExtra fan = roundExtraAt(index, spot.x, spot.y, RoundTrees::fanBox, wind, index + 60);
            // The flap is added to the table's angle on each layout rather than accumulated, so
            // the fan returns to its resting angle when the wind drops.
            fan.angle = spot.angle + roundFlap(wind, 2.5, index);
            fan.opacity = fade;
            layout.fans.push_back(fan);
        }
    }
    if (desc->leaves) {
        for (size_t i = 0; i < mapleLeafSpots.size(); ++i) {
            const int index = int(i);
            const RoundAngledSpot& spot = mapleLeafSpots[i];
            RoundExtra leaf = roundExtraAt(index, spot.x, spot.y, RoundTrees::mapleLeafBox, wind, index + 40);
            leaf.angle = spot.angle + roundFlap(wind, 2, index);
            leaf.opacity = fade;
            layout.mapleLeaves.push_back(leaf);
        }
    }
    return layout;
}

namespace {

/// The sprite kind of the shade under a round canopy ("shade").
constexpr std::uint64_t roundShadeSpriteKind = 0x7368616465;
/// The shade follows the lean in quarters of a device pixel, so its few placements come back from the sprite cache.
constexpr double roundShadeSteps = 4;

/// The soft shade under the canopy in `shade`: a sprite, as its radial gradient costs far more than its pixels.
void paintRoundShade(QPainter& ground, const QRectF& shade)
{
    const QTransform device = ground.deviceTransform();
    QPointF centre = shade.center();
    // The centre is rounded in device pixels and mapped back, which needs an inverse; without one
    // the exact centre is used. A device x of 10.3 becomes round(41.2) / 4 = 10.25.
    if (device.isInvertible()) {
        const QPointF at = device.map(centre);
        const QPointF stepped(std::round(at.x() * roundShadeSteps) / roundShadeSteps,
                              std::round(at.y() * roundShadeSteps) / roundShadeSteps);
        // A position that is not finite would spoil the translation below, so the exact centre is
        // kept in that case.
        if (std::isfinite(stepped.x()) && std::isfinite(stepped.y()))
            centre = device.inverted().map(stepped);
    }
    ground.save();
    ground.translate(centre);
    // The ellipse is described about the origin, since the translation already carries its place.
    // The sprite's drawing therefore depends on the size alone.
    const QRectF local(-shade.width() / 2, -shade.height() / 2, shade.width(), shade.height());
    // The key holds just the width and height. Should the colours or the gradient radius ever
    // vary, they must join the key, or the cache would return a sprite painted with other values.
    // The box is one point larger on each side than the ellipse, which leaves room for its
    // smoothed edge.
    DeviceSpriteCache::forThisThread().paint(
        ground, local.adjusted(-1, -1, 1, 1), SpriteKey(roundShadeSpriteKind).add(shade.width()).add(shade.height()),
        [&local](QPainter& p) {
            // Drawn afresh at each growth step: in bands that Qt keeps on this thread.
            BandedFill::paint(p, local.adjusted(-1, -1, 1, 1), [&local](QPainter& band) {
                band.setPen(Qt::NoPen);
                // The gradient is a circle of radius 32 inside an ellipse of 36 by 12. It fades
                // out fully before the left and right ends, while the ellipse cuts it off at the
                // top and bottom.
                band.setBrush(Gradients::radial(
                    QPointF(0, 0), 0, 32, {SystemColors::black.withOpacity(0.22), SystemColors::black.withOpacity(0)}));
                band.drawEllipse(local);
            });
        });
    ground.restore();
}

} // namespace

void paintRound(QPainter& ground, const IllustratedTreeParams& params)
{
    const RoundTreeLayout layout = roundLayout(params.species, params.wind, params.context);
    // This is also how another family's species ends here, before the ground layers and an empty
    // trunk could be drawn.
    if (layout.clusters.empty())
        return;
    // The palette is read back from the layout, so the painting uses the very colours the layout
    // was computed with. The reference is valid as long as layout is.
    const LeafPalette& p = layout.trunk.palette;

    // The ground layers and the trunk stay put when the plant dies.
    if (layout.carpet)
        paintPetalCarpet(ground, Ground::box(150, 22), {p.mid, layout.bloomLight});
    if (layout.fallenFans)
        paintFallenFanLeaves(ground, Ground::box(13, 11), {p.light, p.mid, p.dark});
    paintTrunk(ground, Ground::box(layout.trunk.width, layout.trunk.height), layout.trunk);

    ground.save();
    // Passing true combines the wilt with the current transform; without it the caller's placement
    // of the plant would be replaced. The restore at the end undoes it for whatever is drawn next.
    ground.setTransform(MatureFrame::wilt(params.wilt), true);

    ground.setPen(Qt::NoPen);
    paintRoundShade(ground, layout.shade);

    for (const LeafCluster::Placement& cluster : layout.clusters)
        LeafCluster::paintPlaced(ground, p, cluster);

    const QSizeF appleSize(RoundTrees::appleDiameter, RoundTrees::appleDiameter);
    for (const RoundExtra& apple : layout.apples) {
        // The callback draws on the same painter that paintRoundExtra has just moved and scaled,
        // so the box is centred on the origin and the gradient shrinks along with a young apple.
        // For the 14-point box the light spot lies at (-2.1, -2.8), up and to the left.
        paintRoundExtra(ground, apple, appleSize, [&](const QRectF& box) {
            ground.setPen(Qt::NoPen);
            ground.setBrush(Gradients::radial(QPointF(box.left() + 0.35 * box.width(), box.top() + 0.3 * box.height()),
                                              0, 10, {layout.appleLight, layout.appleMid, layout.appleDark}));
            ground.drawEllipse(box);
        });
    }
    // The accent is optional, and this check must stay ahead of the dereference below.
    if (p.accent) {
        for (const RoundExtra& blossom : layout.blossoms)
            paintRoundExtra(ground, blossom, RoundTrees::blossomBox, [&](const QRectF& box) {
                paintBlossom(ground, box, {*p.accent, p.dark});
            });
    }
    const Rgb trumpetLight = p.accent.value_or(p.light);
    for (const RoundExtra& trumpet : layout.trumpets)
        paintRoundExtra(ground, trumpet, RoundTrees::trumpetBox, [&](const QRectF& box) {
            paintTrumpetBloom(ground, box, {trumpetLight, p.mid, p.dark});
        });
    for (const RoundExtra& fan : layout.fans)
        paintRoundExtra(ground, fan, RoundTrees::fanBox, [&](const QRectF& box) {
            paintFanLeaf(ground, box, {p.light, p.mid, p.dark});
        });
    for (const RoundExtra& leaf : layout.mapleLeaves)
        paintRoundExtra(ground, leaf, RoundTrees::mapleLeafBox,
                        [&](const QRectF& box) { paintLeaf(ground, box, {p.dark}); });
    ground.restore();
}

} // namespace wren

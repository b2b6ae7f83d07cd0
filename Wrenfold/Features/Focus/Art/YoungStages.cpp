/*
 * Lays out and paints the young stages of plants: four sapling looks and the leaf rosette. Each
 * layout function turns species, wind and stage fraction into boxes, colours and ready transforms
 * without touching a painter. The matching paint function moves the painter to ground coordinates,
 * where up is negative y, and draws those parts in list order. Parts appear in turn because each
 * has its own reveal start within the stage, and the wind enters through a lean that depends on
 * height and a sway angle per part.
 */
#include "Features/Focus/Art/YoungStages.h"

#include "Features/Focus/Art/ArtTransform.h"
#include "Features/Focus/Art/BandedFill.h"
#include "Features/Focus/Art/ColorMix.h"
#include "Features/Focus/Art/Gradients.h"
#include "Features/Focus/Art/Ground.h"
#include "Features/Focus/Art/Leaf.h"
#include "Features/Focus/Art/MatureFrame.h"
#include "Features/Focus/Art/PlantPartViews.h"
#include "Features/Focus/Art/PlantShapes.h"
#include "Features/Focus/Art/Rosette.h"
#include "Features/Focus/Art/Sapling.h"
#include "Features/Focus/Art/SystemColors.h"
#include "Features/Focus/Art/TreePalette.h"

#include <QPainter>
#include <QPen>

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

namespace wren {

namespace {

// One leaf of the twig: x is measured from the stem and y upwards from the ground, both in points,
// the angle in degrees. `size` is the leaf's width; its height is 0.55 of that.
struct TwigLeafRow
{
    double x;
    double y;
    double angle;
    double size;
};
// Listed from the lowest leaf to the tip. The position in the table sets the reveal order, the
// sway phase and the colour, so reordering rows changes all three.
constexpr std::array<TwigLeafRow, 7> twigLeafRows = {{
    {-17, 42, -38, 26},
    {17, 50, 38, 26},
    {-13, 66, -30, 24},
    {14, 76, 32, 24},
    {-6, 92, -52, 22},
    {7, 98, 50, 22},
    {0, 108, 0, 26},
}};

// Degrees from pointing right, so −90 is straight up; the fan is symmetric about it.
constexpr std::array<double, 5> palmlingFrondAngles = {-160, -122, -90, -58, -20};

struct StumpLeafRow
{
    double x;
    double y;
    double angle;
};
constexpr std::array<StumpLeafRow, 3> stumpLeafRows = {{{-10, 58, -35}, {10, 60, 35}, {0, 68, 0}}};

// One leaf of a rosette: degrees from upright, negative to the left, and the full-grown length in
// points.
struct RosetteLeafRow
{
    double angle;
    double length;
};
constexpr std::array<RosetteLeafRow, 5> strawberryRosetteLeaves = {{{-70, 30}, {-35, 34}, {0, 36}, {35, 34}, {70, 30}}};
// The last two rows are the short, almost flat outer leaves. Being last, they appear latest and
// are drawn in front.
constexpr std::array<RosetteLeafRow, 8> plainRosetteLeaves = {
    {{-64, 40}, {-40, 50}, {-16, 58}, {10, 62}, {34, 52}, {58, 42}, {-86, 30}, {84, 30}}};

/// Every reveal of the young parts but the rosette's runs over this much of the stage.
constexpr double youngRevealWidth = 0.4;
// With starts 0.05 apart, the eighth leaf begins at 0.35 and is complete at 0.85 of the stage.
constexpr double rosetteRevealWidth = 0.5;

constexpr Rgb rosetteMoundTop{0.55, 0.38, 0.24};
constexpr Rgb rosetteMoundBottom{0.34, 0.22, 0.14};

/// The lean of a point at height h: lean · L(h).
double youngLean(const WindSample& wind, double height)
{
    return wind.lean * MatureFrame::leanWeight(height);
}

// Draws one leaf through its own placement; the painter must already be in ground coordinates. An
// opacity that is zero, negative or NaN draws nothing.
void paintYoungLeaf(QPainter& ground, const YoungPart& part)
{
    if (!(part.opacity > 0))
        return;
    ground.save();
    ground.setTransform(part.placement, true);
    // Multiplied into the current opacity, so a fade set by the caller still applies.
    ground.setOpacity(ground.opacity() * std::min(part.opacity, 1.0));
    paintLeaf(ground, part.box, {part.color});
    ground.restore();
}

} // namespace

namespace YoungStages {

SaplingLook saplingLook(TreeSpecies species)
{
    switch (species) {
    case TreeSpecies::pine:
        return SaplingLook::fir;
    case TreeSpecies::palm:
        return SaplingLook::palmling;
    case TreeSpecies::baobab:
        return SaplingLook::stump;
    default:
        return SaplingLook::twig;
    }
}

// Smoothstep progress of a part that starts at `start` and takes `width`. For start 0.2 and width
// 0.4, a fraction of 0.3 gives u = 0.25 and a result of 0.156, and 0.6 or more gives 1.
double reveal(double fraction, double start, double width)
{
    double u = (fraction - start) / width;
    // NaN is replaced before the clamp, since std::clamp would not bring it into range.
    u = std::isnan(u) ? 0.0 : std::clamp(u, 0.0, 1.0);
    return u * u * (3 - 2 * u);
}

// The turn in degrees that the wind adds to part `index`. `phase` times the index sets neighbours
// out of step. At strength 1 and amplitude 3 the swing reaches (2.6 + 1) · 3 = 10.8° either way;
// calm or NaN strength gives exactly 0.
double swayAngle(const WindSample& wind, double phase, double amplitude, int index)
{
    if (!(wind.strength > 0))
        return 0;
    return std::sin(2.4 * wind.t + phase * index) * (2.6 * wind.strength + 1) * amplitude;
}

} // namespace YoungStages

// Fills only the fields its look needs: twig and fir set `trunk`, palmling and stump set
// `trunkBox`. paintSapling switches on the same look, so the two switches must change together.
SaplingLayout saplingLayout(TreeSpecies species, const WindSample& wind, double fraction)
{
    SaplingLayout layout;
    layout.look = YoungStages::saplingLook(species);
    const LeafPalette p = palette(species);
    layout.palette = p;

    switch (layout.look) {
    case SaplingLook::twig:
        // The young stage has no trunk thickness of its own: the plant view sets it only around the mature row.
        layout.trunk = TrunkParams{p, 8, 96, true, wind, 1};
        for (size_t i = 0; i < twigLeafRows.size(); ++i) {
            const int index = int(i);
            const TwigLeafRow& row = twigLeafRows[i];
            YoungPart leaf;
            leaf.index = index;
            leaf.box = Ground::box(row.size, 0.55 * row.size);
            leaf.angle = row.angle + YoungStages::swayAngle(wind, -0.7, 3, index);
            // Starts are spread over 0...0.514, so the seventh leaf finishes at about 0.914,
            // before the stage ends.
            leaf.revealStart = 0.6 * index / 7;
            const double s = YoungStages::reveal(fraction, leaf.revealStart, youngRevealWidth);
            // The floor keeps the scale above zero, so the transform stays invertible.
            leaf.scale = std::max(s, 0.001);
            // The leaf is fully opaque once it reaches half its size. At the start of its reveal
            // the opacity is 0, and painting skips it.
            leaf.opacity = std::min(2 * s, 1.0);
            leaf.color = index % 2 == 0 ? p.mid : p.light;
            // The leaf turns and grows about its own centre while still at the origin, and only
            // then moves to its row. Moving it first would leave that centre behind.
            leaf.placement = ArtTransform()
                                 .rotate(leaf.angle, leaf.box.center())
                                 .scale(leaf.scale, leaf.box.center())
                                 .offset(row.x + youngLean(wind, row.y), -row.y)
                                 .transform();
            layout.parts.push_back(leaf);
        }
        if (species == TreeSpecies::elder) {
            // Only the elder gets dots; for other species the list stays empty and the painting
            // loop does nothing.
            layout.dots = {{-16, -160}, {0, -172}, {16, -184}};
            layout.dotColor = p.accent.value_or(SystemColors::yellow);
        }
        break;
    case SaplingLook::fir:
        layout.trunk = TrunkParams{p, 9, 26, false, wind, 1};
        // The top tier grows first and is drawn first; the lowest stands in front.
        for (int index = 2; index >= 0; --index) {
            YoungPart tier;
            tier.index = index;
            // The tiers narrow upwards: 62, 48 and 34 points wide for index 0, 1 and 2.
            tier.box = Ground::box(62 - 14 * index, 34);
            // Counts down with the index: the top tier starts at 0, the middle at 0.2 and the
            // lowest at 0.4, which is complete at 0.8.
            tier.revealStart = 0.6 * (2 - index) / 3;
            tier.scale = std::max(YoungStages::reveal(fraction, tier.revealStart, youngRevealWidth), 0.001);
            // The origin is the middle of the tier's base, so a tier grows upwards from there. The
            // bases then sit 18, 42 and 66 points above the ground, shifted by half the lean.
            tier.placement = ArtTransform()
                                 .scale(tier.scale, {0, 0})
                                 .offset(0.5 * youngLean(wind, 24 * index + 50), -(24 * index + 18))
                                 .transform();
            layout.parts.push_back(tier);
        }
        break;
    case SaplingLook::palmling: {
        layout.trunkBox = Ground::box(26, 62).translated(4, 0);
        layout.trunkBend = youngLean(wind, 60);
        // Every frond turns about the centre of the crown's stack of frames: 14 right, 69.5 up.
        const QRectF frame = Ground::box(50, 15).translated(14, -62);
        const QPointF pivot = frame.center();
        for (size_t i = 0; i < palmlingFrondAngles.size(); ++i) {
            const int index = int(i);
            YoungPart frond;
            frond.index = index;
            frond.box = frame;
            frond.angle = palmlingFrondAngles[i] + YoungStages::swayAngle(wind, -0.8, 2, index);
            frond.revealStart = 0.6 * index / 5;
            frond.scale = std::max(YoungStages::reveal(fraction, frond.revealStart, youngRevealWidth), 0.001);
            frond.color = index % 2 == 0 ? p.mid : p.dark;
            // The shift comes before the turn: it carries the 50-point frond 24 points out,
            // leaving its inner end 1 point behind the pivot. The rotation then swings the whole
            // frond round the crown, and the scale draws it in towards the same pivot.
            frond.placement =
                ArtTransform().offset(24, 0).rotate(frond.angle, pivot).scale(frond.scale, pivot).transform();
            layout.parts.push_back(frond);
        }
        break;
    }
    case SaplingLook::stump:
        layout.trunkBox = Ground::box(40, 52);
        for (size_t i = 0; i < stumpLeafRows.size(); ++i) {
            const int index = int(i);
            const StumpLeafRow& row = stumpLeafRows[i];
            YoungPart leaf;
            leaf.index = index;
            leaf.box = Ground::box(24, 13);
            leaf.angle = row.angle + YoungStages::swayAngle(wind, -1, 3, index);
            leaf.revealStart = 0.6 * index / 3;
            leaf.scale = std::max(YoungStages::reveal(fraction, leaf.revealStart, youngRevealWidth), 0.001);
            leaf.color = index % 2 == 0 ? p.mid : p.light;
            // The stump does not lean, so its leaves take no lean offset either and move only by
            // their sway angle.
            leaf.placement = ArtTransform()
                                 .rotate(leaf.angle, leaf.box.center())
                                 .scale(leaf.scale, leaf.box.center())
                                 .offset(row.x, -row.y)
                                 .transform();
            layout.parts.push_back(leaf);
        }
        break;
    }
    return layout;
}

// Builds the rosette's leaves, with a mound for strawberry and carrot and a stem for sunflower.
// `fraction` should lie in 0...1: the reveal clamps it, but the stem height and leaf lengths use
// it directly.
RosetteLayout rosetteLayout(TreeSpecies species, const WindSample& wind, double fraction)
{
    RosetteLayout layout;
    const LeafPalette p = palette(species);
    layout.palette = p;
    // Replaced here because the lengths below would otherwise carry a NaN into the boxes.
    const double f = std::isnan(fraction) ? 0.0 : fraction;

    if (species == TreeSpecies::strawberry || species == TreeSpecies::carrot)
        layout.mound = Ground::box(96, 18).translated(0, 6);
    if (species == TreeSpecies::sunflower) {
        // The stem already stands 33.6 points high at fraction 0 and reaches 56 at 1.
        layout.stem = Ground::box(8, 56 * (0.6 + 0.4 * f));
        layout.stemBend = youngLean(wind, 60);
    }

    const double thickness = species == TreeSpecies::sunflower    ? 17
                             : species == TreeSpecies::strawberry ? 22
                             : species == TreeSpecies::carrot     ? 6
                                                                  : 9;
    const double lengthFactor = species == TreeSpecies::sunflower ? 0.8 : 1;
    // A view of one of the two static tables; nothing is copied, and the loop follows whichever
    // row count it has.
    const std::span<const RosetteLeafRow> rows = species == TreeSpecies::strawberry
                                                     ? std::span<const RosetteLeafRow>(strawberryRosetteLeaves)
                                                     : std::span<const RosetteLeafRow>(plainRosetteLeaves);
    const Rgb odd = ColorMix::mix(p.trunkDark, p.trunkLight, 0.4);
    for (size_t i = 0; i < rows.size(); ++i) {
        const int index = int(i);
        YoungPart leaf;
        leaf.index = index;
        // The leaf hangs off the anchor's leading edge, so it starts at the ground point.
        const double length = rows[i].length * (0.55 + 0.45 * f) * lengthFactor;
        // The box begins at x = 0 and straddles the x axis, so the origin is the leaf's base.
        // Growth acts twice: a 36-point strawberry leaf has a box 19.8 long at fraction 0 and 36
        // at 1, and the reveal scales that box as well.
        leaf.box = QRectF(0, -thickness / 2, length, thickness);
        leaf.angle = rows[i].angle + YoungStages::swayAngle(wind, -0.6, 2.5, index);
        leaf.revealStart = 0.05 * index;
        leaf.scale = std::max(YoungStages::reveal(f, leaf.revealStart, rosetteRevealWidth), 0.001);
        leaf.color = index % 2 == 0 ? p.trunkLight : odd;
        // The leaf is built pointing right, so 90° is taken off to make a table angle of 0 point
        // up. Turning and scaling about the origin keep its base on the ground point.
        leaf.placement = ArtTransform().rotate(leaf.angle - 90, {0, 0}).scale(leaf.scale, {0, 0}).transform();
        layout.leaves.push_back(leaf);
    }
    return layout;
}

void paintSapling(QPainter& painter, const QRectF& box, const SaplingParams& params)
{
    // Written as negated comparisons so that a NaN size returns as well as an empty one.
    if (!(box.width() > 0) || !(box.height() > 0))
        return;
    const SaplingLayout layout = saplingLayout(params.species, params.wind, params.fraction);
    const LeafPalette& p = layout.palette;
    painter.save();
    painter.setTransform(MatureFrame::groundTransform(box), true);
    painter.setPen(Qt::NoPen);

    switch (layout.look) {
    case SaplingLook::twig:
        // Dereferencing is valid because the layout sets `trunk` for this look. The 8 × 96 box
        // repeats the numbers given to TrunkParams there and has to change with them.
        paintTrunk(painter, Ground::box(8, 96), *layout.trunk);
        for (const YoungPart& leaf : layout.parts)
            paintYoungLeaf(painter, leaf);
        painter.setBrush(layout.dotColor.withOpacity(0.8).toQColor());
        for (const QPointF& dot : layout.dots)
            painter.drawEllipse(dot, 2.0, 2.0);
        break;
    case SaplingLook::fir:
        paintTrunk(painter, Ground::box(9, 26), *layout.trunk);
        // Each tier gets its own save and restore, because its placement is combined with the
        // ground transform and must not carry over to the next. The gradient is laid over the
        // tier's unscaled box, so it shrinks and grows with the tier.
        for (const YoungPart& tier : layout.parts) {
            painter.save();
            painter.setTransform(tier.placement, true);
            BandedFill::fillPath(painter, PlantShapes::pineTier(tier.box),
                                 Gradients::linear(tier.box, {0, 0}, {1, 1}, {p.light, p.mid, p.dark}));
            painter.restore();
        }
        break;
    case SaplingLook::palmling:
        BandedFill::fillPath(painter, PlantShapes::palmTrunk(layout.trunkBox, layout.trunkBend),
                             Gradients::linear(layout.trunkBox, {0, 0.5}, {1, 0.5}, {p.trunkLight, p.trunkDark}));
        // In list order, so later fronds overlap earlier ones near the crown.
        for (const YoungPart& frond : layout.parts) {
            painter.save();
            painter.setTransform(frond.placement, true);
            paintFrond(painter, frond.box, {frond.color, p.light});
            painter.restore();
        }
        break;
    case SaplingLook::stump:
        BandedFill::fillPath(painter, TaperedTrunk::path(layout.trunkBox, 18, 0),
                             Gradients::linear(layout.trunkBox, {0, 0.5}, {1, 0.5}, {p.trunkLight, p.trunkDark}));
        for (const YoungPart& leaf : layout.parts)
            paintYoungLeaf(painter, leaf);
        break;
    }
    painter.restore();
}

void paintRosette(QPainter& painter, const QRectF& box, const RosetteParams& params)
{
    if (!(box.width() > 0) || !(box.height() > 0))
        return;
    const RosetteLayout layout = rosetteLayout(params.species, params.wind, params.fraction);
    const LeafPalette& p = layout.palette;
    painter.save();
    painter.setTransform(MatureFrame::groundTransform(box), true);
    painter.setPen(Qt::NoPen);

    // The mound goes first and the leaves last, so that the leaf bases cover the ground and the
    // foot of the stem.
    if (layout.mound) {
        painter.setBrush(Gradients::topToBottom(*layout.mound, {rosetteMoundTop, rosetteMoundBottom}));
        painter.drawEllipse(*layout.mound);
    }
    if (layout.stem) {
        const QRectF& stem = *layout.stem;
        // The gradient runs from the foot of the stem to its top, dark to light. The stem is a
        // stroked line, so its thickness is the pen's 6 points, not the width of the box.
        QPen pen(QBrush(Gradients::linear(stem, {0.5, 1}, {0.5, 0}, {p.trunkDark, p.trunkLight})), 6);
        pen.setCapStyle(Qt::RoundCap);
        painter.strokePath(PlantShapes::flowerStem(stem, layout.stemBend), pen);
    }
    for (const YoungPart& leaf : layout.leaves)
        paintYoungLeaf(painter, leaf);
    painter.restore();
}

} // namespace wren

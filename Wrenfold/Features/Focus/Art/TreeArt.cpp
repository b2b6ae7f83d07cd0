/*
 * Turns one frame's parameters into a layout and paints it. `treeLayout` sanitises the parameters,
 * has `rowLayout` choose and place the drawing for the progress, and adds the leaving drawing of a
 * stage change, the fireflies and the tone. `paintTree` maps the 200 × 200 frame into the box,
 * then paints the shadow and, above it, one toned layer with everything else. `rowLayout` does not
 * sanitise, so whoever calls it directly must pass clean values.
 */
#include "Features/Focus/Art/TreeArt.h"

#include "Features/Focus/Art/AnimalArt.h"
#include "Features/Focus/Art/AnimalKind.h"
#include "Features/Focus/Art/ArtTransform.h"
#include "Features/Focus/Art/Fireflies.h"
#include "Features/Focus/Art/Gradients.h"
#include "Features/Focus/Art/IllustratedTree.h"
#include "Features/Focus/Art/OffscreenLayer.h"
#include "Features/Focus/Art/Rosette.h"
#include "Features/Focus/Art/Sapling.h"
#include "Features/Focus/Art/Seed.h"
#include "Features/Focus/Art/Sprout.h"
#include "Features/Focus/Art/StillLayerCache.h"
#include "Features/Focus/Art/SystemColors.h"
#include "Features/Focus/Art/TreePalette.h"
#include "Features/Focus/Art/TreeTone.h"
#include "Features/Focus/Art/YoungStageGroups.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace wren {

namespace {

// Rows and fireflies scale about this point, so a growing plant keeps standing at (100, 200).
constexpr QPointF treeFoot{TreeArt::frameSize / 2, TreeArt::frameSize};
constexpr QRectF treeFrame{0, 0, TreeArt::frameSize, TreeArt::frameSize};

/// What the seed and the sprout cover about their foot, with room for antialiasing.
constexpr QRectF seedReach{-24, -23, 48, 27};
// Has to cover both leaves of `paintSprout` at scale 1, because the sprout's layer bounds are
// derived from it.
constexpr QRectF sproutReach{-35, -63, 70, 64};

double treeUnitClamped(double value)
{
    // `std::clamp` would hand a NaN back unchanged, so it is caught first.
    return std::isnan(value) ? 0.0 : std::clamp(value, 0.0, 1.0);
}

double smoothstepUnit(double x)
{
    return x * x * (3 - 2 * x);
}

/// `local` (about the foot) under the row's scale and rotation, in frame coordinates.
QRectF treeRowReach(const QRectF& local, double scale, double rotation)
{
    // Scales before turning, as `paintTreeRow` does, and returns the upright box around the turned
    // one. The unturned seed reach becomes (76, 177), 48 × 27.
    const QTransform placed = ArtTransform().scale(scale, {0, 0}).rotate(rotation, {0, 0}).offset(treeFoot).transform();
    return placed.mapRect(local);
}

int fireflyCountFor(double progress)
{
    // `treeLayout` asks only from progress 0.5 on: 0.6 gives 5, 0.8 gives 9. `TreeMotion::growth`
    // tests the same thresholds to notice a change in the count, so they must change together.
    if (progress >= 1)
        return 14;
    if (progress >= 0.75)
        return 9;
    return 5;
}

/// The ground shadow is the same under every plant and never moves, so it is drawn once per pixel grid.
constexpr std::uint64_t groundShadowCacheKey = 0x67726f756e64; // "ground"

void paintGroundShadow(QPainter& painter, const QRectF& shadow)
{
    // The key is a constant, which holds only while `shadow` is the same rectangle in every
    // layout; a shadow that varied would need its numbers in the key. The extra unit on each side
    // leaves room for the antialiased edge.
    StillLayerCache::paint(painter, shadow.adjusted(-1, -1, 1, 1), groundShadowCacheKey, [&shadow](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(
            Gradients::radial(shadow.center(), 2, 80, {SystemColors::black.withOpacity(0.28), SystemColors::clear}));
        p.drawEllipse(shadow);
    });
}

void paintTreeRow(QPainter& painter, const TreeRowLayout& row, double transitionScale, const TreeParams& params)
{
    painter.save();
    // The final `true` combines this with the painter's transform instead of replacing it, which
    // keeps the mapping of the frame into the box.
    painter.setTransform(
        ArtTransform().scale(row.scale * transitionScale, treeFoot).rotate(row.rotation, treeFoot).transform(), true);
    switch (row.row) {
    case TreeRow::seed:
        paintSeed(painter, treeFrame, {row.fraction, params.shootScale});
        break;
    case TreeRow::sprout:
        paintSprout(painter, treeFrame, {palette(params.species).mid});
        break;
    case TreeRow::sapling:
        paintSapling(painter, treeFrame, {params.species, row.wind, row.fraction});
        break;
    case TreeRow::rosette:
        paintRosette(painter, treeFrame, {params.species, row.wind, row.fraction});
        break;
    case TreeRow::mature:
        paintIllustratedTree(painter, treeFrame, {params.species, row.wind, params.deadness, row.context});
        break;
    case TreeRow::animal:
        if (const std::optional<AnimalKind> kind = animalKind(params.species))
            paintAnimal(painter, treeFrame, {*kind, row.animalGrowth, row.animalTime, params.deadness});
        break;
    }
    painter.restore();
}

/// A row at `opacity`, faded as one layer so that its overlapping parts do not show through each other.
void paintTreeRowFaded(QPainter& painter, const TreeRowLayout& row, double transitionScale, double opacity,
                       const TreeParams& params)
{
    // The settled state takes this path and needs no layer of its own.
    if (opacity >= 1) {
        paintTreeRow(painter, row, transitionScale, params);
        return;
    }
    const QRectF bounds = row.bounds.adjusted(-4, -4, 4, 4).intersected(TreeArt::bleedBounds);
    // No tone is passed, since the layer around the whole stack applies it and a second pass would
    // tone a fading row twice.
    OffscreenLayer::paint(painter, bounds, opacity, std::nullopt,
                          [&](QPainter& p) { paintTreeRow(p, row, transitionScale, params); });
}

} // namespace

namespace TreeArt {

TreeParams sanitised(const TreeParams& params)
{
    // Infinite progress is left alone, as the stage curves hold at their ends, and
    // `springFraction` is not clamped, because a spring may overshoot 1. A NaN left in would also
    // make `TreeMotion::travel` take two identical frames for different ones, as NaN never equals
    // itself. Sanitising a second time changes nothing.
    TreeParams p = params;
    if (std::isnan(p.progress))
        p.progress = 0;
    if (!p.wind.isFinite())
        p.wind = WindSample::calm();
    p.deadness = treeUnitClamped(p.deadness);
    if (!std::isfinite(p.wetness))
        p.wetness = 0;
    if (p.previousProgress && std::isnan(*p.previousProgress))
        p.previousProgress = 0.0;
    if (!std::isfinite(p.springFraction))
        p.springFraction = 1;
    p.shootScale = std::isnan(p.shootScale) ? 1.0 : std::clamp(p.shootScale, 0.0, 1.0);
    return p;
}

TreeRowLayout rowLayout(TreeSpecies species, double progress, const WindSample& wind)
{
    TreeRowLayout row;
    row.stage = TreeStage::forProgress(progress);
    row.fraction = row.stage.fraction(progress);
    row.wind = wind;
    // Defaults for the rows that do not measure themselves; the seed and the sprout replace both
    // values below.
    row.bounds = bleedBounds;
    row.enterScale = 0.6;

    if (animalKind(species)) {
        // An animal keeps this row and a fixed scale at every stage, so a stage change never
        // cross-fades it.
        row.row = TreeRow::animal;
        row.scale = 1.3;
        const double g = progress >= 0 ? std::min(progress, 1.0) : 0.0;
        // The weights add up to 1, so growth still runs from 0 to 1. For g = 0.25 the smoothstep
        // is 0.156 and the growth about 0.217, a slower start than a straight line.
        row.animalGrowth = g * 0.65 + smoothstepUnit(g) * 0.35;
        if (wind.t > 0)
            row.animalTime = wind.t;
        return row;
    }

    switch (row.stage.value()) {
    case TreeStage::seed:
        row.row = TreeRow::seed;
        row.enterScale = 1;
        row.bounds = treeRowReach(seedReach, 1, 0);
        return row;
    case TreeStage::sprout: {
        row.row = TreeRow::sprout;
        row.scale = TreeStage::sproutScale(progress);
        // At strength 1 the swing is (2.6 + 1) · 0.8 = 2.88 degrees either way. Without the test
        // for strength, the + 1 would leave 0.8 degrees of swing in still air.
        const double sway = wind.strength > 0 ? std::sin(2.4 * wind.t) * (2.6 * wind.strength + 1) * 0.8 : 0.0;
        row.rotation = 0.5 * wind.lean + sway;
        row.enterScale = 0.3;
        // Reads the scale and rotation, so it must come after both are set.
        row.bounds = treeRowReach(sproutReach, row.scale, row.rotation);
        return row;
    }
    case TreeStage::young:
        if (growsFromSapling(species) || growsFromRosette(species)) {
            row.row = growsFromSapling(species) ? TreeRow::sapling : TreeRow::rosette;
            row.scale = TreeStage::youngScale(progress);
            return row;
        }
        // The other species show the mature drawing already here, so their step from young to
        // growing changes no row and runs no transition.
        break;
    case TreeStage::growing:
    case TreeStage::grown:
        break;
    }

    row.row = TreeRow::mature;
    row.scale = TreeStage::treeScale(progress);
    row.context = {TreeStage::maturity(progress), TreeStage::trunkThickness(progress)};
    // The big trunks of the elder and the baobab lean less; only in the mature drawing.
    if (species == TreeSpecies::elder)
        row.wind.lean *= 0.6;
    else if (species == TreeSpecies::baobab)
        row.wind.lean *= 0.45;
    return row;
}

} // namespace TreeArt

TreeLayout treeLayout(const TreeParams& params)
{
    TreeLayout layout;
    const TreeParams p = TreeArt::sanitised(params);
    layout.params = p;
    // An animal drawing brings its own shadow at its feet; a second one beneath it would read as two.
    if (!animalKind(p.species))
        layout.shadow = QRectF(treeFoot.x() - 85, treeFoot.y() - 22 + 8, 170, 22);
    layout.current = TreeArt::rowLayout(p.species, p.progress, p.wind);

    if (p.previousProgress) {
        // Uses the current wind, so both drawings sway together while they cross.
        TreeRowLayout leaving = TreeArt::rowLayout(p.species, *p.previousProgress, p.wind);
        const double f = p.springFraction;
        // Compares rows, not stages: going from growing to grown keeps the mature row, and the
        // transition values stay at their defaults.
        if (leaving.row != layout.current.row) {
            // For a sprout giving way to a sapling at f = 0.25, the sapling stands at 0.6 + 0.4 ·
            // 0.25 = 0.7 with opacity 0.25, the sprout at 0.3 + 0.7 · 0.75 = 0.825 with opacity
            // 0.75. At f = 1.1 the scale overshoots to 1.04, while the opacities clamp to 1 and 0
            // and the sprout is dropped.
            layout.currentTransitionScale = layout.current.enterScale + (1 - layout.current.enterScale) * f;
            layout.currentOpacity = treeUnitClamped(f);
            layout.leavingTransitionScale = leaving.enterScale + (1 - leaving.enterScale) * (1 - f);
            layout.leavingOpacity = treeUnitClamped(1 - f);
            if (layout.leavingOpacity > 0)
                layout.leaving = leaving;
        }
    }

    if (p.ambient && p.species == TreeSpecies::elder && p.progress >= 0.5 && p.deadness < 1) {
        layout.fireflyCount = fireflyCountFor(p.progress);
        layout.fireflyOpacity = 1 - p.deadness;
    }
    layout.tone = TreeTone::blended(p.deadness, p.ambient ? p.wetness : 0.0);
    return layout;
}

void paintTree(QPainter& painter, const QRectF& box, const TreeParams& params)
{
    const double k = std::min(box.width(), box.height()) / TreeArt::frameSize;
    // Written as a negation so that a NaN `k` is turned away along with zero and negative ones.
    if (!(k > 0) || !std::isfinite(k))
        return;
    const TreeLayout layout = treeLayout(params);
    const TreeParams& p = layout.params;

    painter.save();
    // Puts the foot on the box's bottom centre: a 100 × 300 box at the origin gives k = 0.5, a
    // shift of (0, 200) and a foot at (50, 300).
    painter.translate(box.center().x() - treeFoot.x() * k, box.bottom() - treeFoot.y() * k);
    painter.scale(k, k);

    // The tone goes over the whole stack, but no tone changes black (saturation keeps it, brightness only takes
    // away, contrast above 1 pushes it further below 0), so the shadow is drawn beneath the toned layer and the
    // layer covers the plant alone.
    if (layout.shadow)
        paintGroundShadow(painter, *layout.shadow);
    QRectF bounds = layout.current.bounds;
    if (layout.leaving)
        bounds = bounds.united(layout.leaving->bounds);
    bounds = bounds.adjusted(-4, -4, 4, 4).intersected(TreeArt::bleedBounds);

    OffscreenLayer::paint(painter, bounds, 1, layout.tone, [&](QPainter& stack) {
        // The leaving row goes first, so the new one appears over it.
        if (layout.leaving)
            paintTreeRowFaded(stack, *layout.leaving, layout.leavingTransitionScale, layout.leavingOpacity, p);
        paintTreeRowFaded(stack, layout.current, layout.currentTransitionScale, layout.currentOpacity, p);
        if (layout.fireflyCount > 0) {
            stack.save();
            stack.setOpacity(stack.opacity() * layout.fireflyOpacity);
            // Follows the tree's size but not the row's transition scale.
            stack.setTransform(ArtTransform().scale(TreeStage::treeScale(p.progress), treeFoot).transform(), true);
            paintFireflies(stack, treeFrame,
                           {p.wind.t, layout.fireflyCount, palette(p.species).accent.value_or(SystemColors::yellow)});
            stack.restore();
        }
    });
    painter.restore();
}

} // namespace wren

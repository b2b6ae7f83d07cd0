#include "Features/Focus/Art/TreeMotion.h"

#include "Features/Focus/Art/MatureFrame.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace wren {

namespace {

constexpr double treeMotionUnbounded = std::numeric_limits<double>::infinity();
/// What the sprout covers about its foot reaches this far from it (before its scale).
constexpr double sproutRadius = 72;
/// The lean shifts a point by at most leanWeight(200) per unit, and turns the sprout, the palm's fronds and the
/// willow's strands by at most half a degree per unit about pivots within this many points.
constexpr double leanTurnArm = 120;
/// The swings of branches, leaves, fronds, strands and flower stems: at most this many degrees per unit of
/// (1 + 2.6 · strength), on arms of at most `swingArm` points, at 2.4 rad/s.
constexpr double swingDegrees = 3;
constexpr double swingArm = 50;
constexpr double swingRate = 2.4;
/// The flutter's fastest phase, rad/s (its dy), its largest factor on a part, and dx and dy together.
constexpr double flutterRate = 4.1;
constexpr double flutterPartFactor = 1.15;
constexpr double flutterBothAxes = 1.3;
/// The parts stack these motions (a cluster's flutter on a swinging bough on a leaning trunk, a flower head turned
/// by its stem's bend) and overlapping edges add their changes in one pixel: a margin on the sum keeps the bound
/// above what the pixels show.
constexpr double stackedPartsMargin = 3;

double degreesToArc(double degrees, double arm)
{
    return degrees * std::numbers::pi / 180 * arm;
}

/// How far a · sin(ω t + φ) can move between two samples whose amplitudes are `a1`, `a2` and times `dt` apart.
double sineTravel(double a1, double a2, double omega, double dt)
{
    return std::abs(a2 - a1) + std::max(std::abs(a1), std::abs(a2)) * std::min(2.0, omega * dt);
}

/// The generic bound of the swaying drawings, in points of the row's own scale.
double swayTravel(const WindSample& a, const WindSample& b)
{
    const double dt = std::abs(b.t - a.t);
    const double lean = std::abs(b.lean - a.lean) *
                        (MatureFrame::leanWeight(TreeArt::frameSize) + degreesToArc(0.5, leanTurnArm));
    const double flutter = flutterPartFactor * flutterBothAxes *
                           sineTravel(2.2 * a.strength + 0.5, 2.2 * b.strength + 0.5, flutterRate, dt);
    const double swing = degreesToArc(
        swingDegrees * sineTravel(1 + 2.6 * a.strength, 1 + 2.6 * b.strength, swingRate, dt), swingArm);
    // A calm sample has no flutter and no swing at all.
    const bool anyWind = a.strength > 0 || b.strength > 0;
    return stackedPartsMargin * (lean + (anyWind ? flutter + swing : 0.0));
}

/// The sprout turns about its foot by 0.5 · lean + 0.8 · (2.6 · strength + 1) · sin(2.4 t) degrees.
double sproutTravel(const TreeRowLayout& a, const TreeRowLayout& b)
{
    return degreesToArc(std::abs(b.rotation - a.rotation), sproutRadius * std::max(a.scale, b.scale));
}

/// How far a growing drawing reaches from its foot (the frame's height with its bleed), and the largest part that
/// grows in on its own (a leaf cluster's or a young leaf's reach).
constexpr double growthReach = 250;
constexpr double growthPartReach = 120;
/// The steepest slopes of the curves a row reads from its stage: a cluster's reveal is a smoothstep over half the
/// maturity (1.5 × 2) and its opacity twice that; the other maturity ramps (extras, bloom, fruit, kitchen growth)
/// rise over at least 0.35 of it; a young leaf's reveal is a smoothstep over 0.4 of the stage.
constexpr double maturityShapeSlope = 4.3;
constexpr double maturityFadeSlope = 6;
constexpr double youngRevealSlope = 1.5 / 0.4;
/// A trunk is at most this wide at its foot before its thickness.
constexpr double trunkReach = 40;

} // namespace

TreeMotion::Growth TreeMotion::growth(TreeSpecies species, double from, double to)
{
    const double a = std::isnan(from) ? 0.0 : from;
    const double b = std::isnan(to) ? 0.0 : to;
    if (a == b)
        return {};
    const TreeRowLayout rowA = TreeArt::rowLayout(species, a, WindSample::calm());
    const TreeRowLayout rowB = TreeArt::rowLayout(species, b, WindSample::calm());
    const bool fireflies = species == TreeSpecies::elder && ((a >= 0.5) != (b >= 0.5) || (a >= 0.75) != (b >= 0.75) ||
                                                             (a >= 1) != (b >= 1));
    const bool shoot = rowA.row == TreeRow::seed && (rowA.fraction > 0.5) != (rowB.fraction > 0.5);
    if (rowA.row != rowB.row || rowA.stage != rowB.stage || fireflies || shoot)
        return {treeMotionUnbounded, treeMotionUnbounded};
    const double scale = std::max(rowA.scale, rowB.scale);
    Growth change;
    change.travel = std::abs(rowB.scale - rowA.scale) * growthReach;
    switch (rowB.row) {
    case TreeRow::seed:
        return {};
    case TreeRow::sprout:
        break;
    case TreeRow::sapling:
    case TreeRow::rosette:
        change.travel += scale * std::abs(rowB.fraction - rowA.fraction) * youngRevealSlope * growthPartReach;
        break;
    case TreeRow::mature: {
        const double maturity = std::abs(rowB.context.maturity - rowA.context.maturity);
        change.travel += scale * (maturity * maturityShapeSlope * growthPartReach +
                                  std::abs(rowB.context.trunkThickness - rowA.context.trunkThickness) * trunkReach);
        change.fade = maturity * maturityFadeSlope;
        break;
    }
    case TreeRow::animal:
        // An animal grows along its own curve, which is steeper than its scale's.
        change.travel += std::abs(rowB.animalGrowth - rowA.animalGrowth) * 1.3 * growthReach;
        change.fade = std::abs(rowB.animalGrowth - rowA.animalGrowth);
        break;
    }
    return change;
}

double TreeMotion::travel(const TreeParams& from, const TreeParams& to)
{
    const TreeParams a = TreeArt::sanitised(from);
    const TreeParams b = TreeArt::sanitised(to);
    if (a.species != b.species || a.progress != b.progress || a.deadness != b.deadness || a.ambient != b.ambient ||
        a.wetness != b.wetness || a.previousProgress != b.previousProgress || a.springFraction != b.springFraction ||
        a.shootScale != b.shootScale || a.previousProgress)
        return treeMotionUnbounded;
    if (a.wind == b.wind)
        return 0;
    const TreeRowLayout rowA = TreeArt::rowLayout(a.species, a.progress, a.wind);
    const TreeRowLayout rowB = TreeArt::rowLayout(b.species, b.progress, b.wind);
    const TreeLayout layout = treeLayout(b);
    if (layout.fireflyCount > 0 && a.wind.t != b.wind.t)
        return treeMotionUnbounded;
    switch (rowB.row) {
    case TreeRow::seed:
        return 0;
    case TreeRow::sprout:
        return sproutTravel(rowA, rowB);
    case TreeRow::animal:
        return rowA.animalTime == rowB.animalTime ? 0.0 : treeMotionUnbounded;
    case TreeRow::mature:
        // The elder's runes and motes pulse with the time whatever the wind.
        if (a.species == TreeSpecies::elder && a.wind.t != b.wind.t)
            return treeMotionUnbounded;
        [[fallthrough]];
    case TreeRow::sapling:
    case TreeRow::rosette:
        // Drawn in the ground frame, 0.92 of the row's scale.
        return std::max(rowA.scale, rowB.scale) * swayTravel(rowA.wind, rowB.wind);
    }
    return treeMotionUnbounded;
}

bool TreeMotion::isStill(const TreeParams& params)
{
    const TreeParams p = TreeArt::sanitised(params);
    return !p.previousProgress && TreeArt::rowLayout(p.species, p.progress, p.wind).row == TreeRow::seed;
}

} // namespace wren

#pragma once

#include "Features/Focus/Art/LeafPalette.h"
#include "Features/Focus/Art/Trunk.h"
#include "Features/Focus/Art/WindSample.h"
#include "WrenCore/Focus/TreeSpecies.h"

#include <QPointF>
#include <QRectF>
#include <QTransform>

#include <optional>
#include <vector>

namespace wren {

/// One leaf, tier or frond of a young plant as one frame shows it. All positions are in ground coordinates
/// (Ground.h) before the young view's 0.92.
struct YoungPart
{
    /// The table row.
    int index = 0;
    /// The part's own frame before it is placed.
    QRectF box;
    /// From the frame to ground coordinates: the turn, the reveal's scale and the offset, in that order.
    QTransform placement;
    /// The turn in degrees clockwise: the table's angle plus the sway.
    double angle = 0;
    /// The reveal's scale, max(s, 0.001), and the fraction at which the reveal starts.
    double scale = 1;
    double revealStart = 0;
    double opacity = 1;
    Rgb color;
};

enum class SaplingLook {
    /// Oak, cherry, apple, birch, maple, ginkgo, jacaranda, willow and elder.
    twig,
    /// Pine.
    fir,
    /// Palm.
    palmling,
    /// Baobab.
    stump,
};

struct SaplingLayout
{
    SaplingLook look = SaplingLook::twig;
    LeafPalette palette;
    /// The twig's and the fir's trunk (the stem of `Trunk`).
    std::optional<TrunkParams> trunk;
    /// The palmling's trunk frame and bend, or the stump's frame (whose bend is 0).
    QRectF trunkBox;
    double trunkBend = 0;
    /// Leaves, tiers or fronds in drawing order.
    std::vector<YoungPart> parts;
    /// The elder twig's three dots (centres) and their colour at opacity 0.8.
    std::vector<QPointF> dots;
    Rgb dotColor;
};

struct RosetteLayout
{
    LeafPalette palette;
    /// The soil mound of the strawberry and the carrot.
    std::optional<QRectF> mound;
    /// The sunflower's stem frame, 8 wide and 56·(0.6 + 0.4·fraction) tall, and the bend of its top.
    std::optional<QRectF> stem;
    double stemBend = 0;
    /// The leaves in drawing order, each springing from the ground point (its frame starts there).
    std::vector<YoungPart> leaves;
};

namespace YoungStages {

SaplingLook saplingLook(TreeSpecies species);
/// The reveal of a part starting at `start` over `width`: smoothstep of (fraction − start) / width in 0...1.
double reveal(double fraction, double start, double width);
/// The sway of part `index` with phase step `phase` and amplitude `amplitude`, in degrees; 0 without wind.
double swayAngle(const WindSample& wind, double phase, double amplitude, int index);

} // namespace YoungStages

SaplingLayout saplingLayout(TreeSpecies species, const WindSample& wind, double fraction);
RosetteLayout rosetteLayout(TreeSpecies species, const WindSample& wind, double fraction);

} // namespace wren

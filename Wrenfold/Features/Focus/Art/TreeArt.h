#pragma once

#include "Features/Focus/Art/ColorAdjust.h"
#include "Features/Focus/Art/PlantContext.h"
#include "Features/Focus/Art/WindSample.h"
#include "WrenCore/Focus/TreeSpecies.h"
#include "WrenCore/Focus/TreeStage.h"

#include <QRectF>

#include <optional>

class QPainter;

namespace wren {

/// One frame of the plant view: everything `paintTree` draws from. The animator that hosts it fills it per
/// frame; the gallery and the tests fill it by hand.
struct TreeParams
{
    TreeSpecies species = TreeSpecies::oak;
    /// The displayed progress 0...1 (gliding while it animates). NaN reads 0; beyond 0...1 the stage curves hold.
    double progress = 0;
    /// 0 alive ... 1 dead: moves the tone to grey and the mature plant to wilted (an animal to asleep) linearly.
    double deadness = 0;
    /// The frame's wind. One with a field that is not finite reads as calm.
    WindSample wind;
    /// The weather's wetness tones a living plant, and the elder shows its fireflies.
    bool ambient = false;
    /// The weather's wetness, 0...1; used only when `ambient`.
    double wetness = 0;
    /// While a stage change springs in: the progress the leaving drawing is shown at (its row follows from it).
    std::optional<double> previousProgress;
    /// How far that spring has gone, 0...1 (above 1 while it overshoots); 1 when no stage change runs.
    double springFraction = 1;
    /// The seed's shoot while it grows in (0.1 to 1); 1 when settled.
    double shootScale = 1;
};

/// Which drawing stands in the frame.
enum class TreeRow {
    seed,
    sprout,
    sapling,
    rosette,
    /// The mature drawing, also the young stage of tomato, pumpkin and grapevine.
    mature,
    animal,
};

/// The drawing of one row and how it stands about the foot B, the bottom centre of the 200 × 200 frame.
struct TreeRowLayout
{
    TreeRow row = TreeRow::seed;
    TreeStage stage;
    /// The position inside the stage, 0...1.
    double fraction = 0;
    /// The stage's scale about B (1.3 for an animal).
    double scale = 1;
    /// Degrees clockwise about B (the sprout's tilt).
    double rotation = 0;
    /// The wind the drawing gets: the mature elder's lean × 0.6, the mature baobab's × 0.45, else the frame's.
    WindSample wind;
    /// The mature drawing's maturity and trunk thickness.
    PlantContext context;
    /// The animal's growth g·0.65 + smoothstep(g)·0.35 of g = progress clamped to 0...1 (NaN 0).
    double animalGrowth = 0;
    /// The animal's moment: the wind's t when positive, else none (the still pose).
    std::optional<double> animalTime;
    /// What the drawing covers in frame coordinates, transforms included.
    QRectF bounds;
    /// Where a stage change brings the row in from (and takes it back to): 0.3 for the sprout, 1 for the seed
    /// (a plain fade), 0.6 otherwise.
    double enterScale = 1;
};

/// Everything `paintTree` places, in frame coordinates (x right, y down, 200 × 200, B = (100, 200)).
struct TreeLayout
{
    /// The ground shadow: 170 × 22, standing on B and moved 8 down; it neither scales nor sways. None under an
    /// animal, which casts its own.
    std::optional<QRectF> shadow;
    /// The drawing shown, with its transition scale and opacity while a stage change springs in.
    TreeRowLayout current;
    double currentTransitionScale = 1;
    double currentOpacity = 1;
    /// The drawing a stage change is leaving, while it is still visible.
    std::optional<TreeRowLayout> leaving;
    double leavingTransitionScale = 1;
    double leavingOpacity = 0;
    /// The elder's fireflies: 0 for none, else 5, 9 or 14; at opacity 1 − deadness.
    int fireflyCount = 0;
    double fireflyOpacity = 0;
    /// The tone of the whole stack; none when it changes nothing.
    std::optional<ColorAdjust> tone;
    /// The sanitised frame the layout was made from.
    TreeParams params;
};

namespace TreeArt {

/// The plant view's frame and the room it leaves its drawings around it: 24 points left, right and above, 56
/// below (where the seed, the shadow and the sprawling plants reach).
inline constexpr double frameSize = 200;
inline constexpr double bleedSide = 24;
inline constexpr double bleedTop = 24;
inline constexpr double bleedBottom = 56;
/// The frame with its bleed, in frame coordinates.
inline constexpr QRectF bleedBounds{-bleedSide, -bleedTop, frameSize + 2 * bleedSide,
                                    frameSize + bleedTop + bleedBottom};

/// The drawing of one row for `species` at `progress` in `wind` (already sanitised).
TreeRowLayout rowLayout(TreeSpecies species, double progress, const WindSample& wind);
/// Reads NaN progress as 0, a wind that is not finite as calm, and clamps deadness and the scales.
TreeParams sanitised(const TreeParams& params);

} // namespace TreeArt

TreeLayout treeLayout(const TreeParams& params);

/// The plant view's drawing: the plant (or seed) of `params` on the ground shadow, or the animal on its own one,
/// toned as a whole, with the 200 × 200 frame scaled uniformly into `box` and standing on its bottom centre. Nothing is
/// clipped: the drawing may reach into the bleed around the frame.
void paintTree(QPainter& painter, const QRectF& box, const TreeParams& params);

} // namespace wren

#pragma once

#include "Features/Focus/Art/IllustratedTree.h"
#include "Features/Focus/Art/LeafCluster.h"
#include "Features/Focus/Art/Rgb.h"
#include "Features/Focus/Art/Trunk.h"

#include <QPointF>
#include <QRectF>

#include <span>
#include <vector>

class QPainter;

namespace wren {

/// How one species of the round-canopy family is built: its cluster table, its trunk and which extras it has.
struct RoundTreeSpec
{
    std::span<const LeafCluster::Site> clusters;
    double trunkHeight = 0;
    double trunkWidth = 0;
    /// Five-petal blossoms in the accent (cherry).
    bool blossoms = false;
    /// Single dark leaves around the crown (maple).
    bool leaves = false;
    /// Fan leaves in the crown and fallen on the ground (ginkgo).
    bool fans = false;
    /// Trumpet flowers (jacaranda).
    bool trumpets = false;
    /// Fallen petals on the ground (jacaranda).
    bool carpet = false;
    /// Apples that grow in and ripen (apple).
    bool apples = false;
};

/// One extra of the crown (blossom, trumpet, fan, maple leaf or apple) as one frame shows it.
struct RoundExtra
{
    /// The table row.
    int index = 0;
    /// The centre of its layout box in ground coordinates (painter points, y downward), sway included.
    QPointF centre;
    /// Degrees clockwise about the centre: the table's angle plus the flap, or the trumpet's fixed turn.
    double angle = 0;
    /// About the centre (the apples' growth).
    double scale = 1;
    double opacity = 1;
};

/// Everything `paintRound` draws, without pixels. Positions are in ground coordinates before the crown's wilt.
struct RoundTreeLayout
{
    TrunkParams trunk;
    /// The canopy shade: 72 × 24, its bottom at the trunk height − 18, moved by the lean there.
    QRectF shade;
    std::vector<LeafCluster::Placement> clusters;
    std::vector<RoundExtra> apples;
    std::vector<RoundExtra> blossoms;
    std::vector<RoundExtra> trumpets;
    std::vector<RoundExtra> fans;
    std::vector<RoundExtra> mapleLeaves;
    /// The apples' three gradient stops: from the leaf colours while unripe to a lit, plain and shaded accent.
    Rgb appleLight;
    Rgb appleMid;
    Rgb appleDark;
    /// The top of the trumpets' gradient and the carpet's light petals: the accent, else the palette's light.
    Rgb bloomLight;
    bool carpet = false;
    bool fallenFans = false;
};

namespace RoundTrees {

/// The builds of oak, cherry, apple, maple, ginkgo and jacaranda; none for any other species.
const RoundTreeSpec* desc(TreeSpecies species);

inline constexpr QSizeF blossomBox{6, 8};
inline constexpr QSizeF trumpetBox{7, 13};
inline constexpr QSizeF fanBox{18, 15};
inline constexpr QSizeF mapleLeafBox{14, 8};
inline constexpr double appleDiameter = 14;

/// The fixed turn of trumpet `index`: ((37·index) mod 70) − 35 degrees.
double trumpetAngle(int index);

} // namespace RoundTrees

/// The round tree of `species` in `wind`, filled in to the context's maturity; an empty layout (no clusters, no
/// trunk) for a species of another family.
RoundTreeLayout roundLayout(TreeSpecies species, const WindSample& wind, const PlantContext& context);
/// The same in the colours of `palette` (the species' own in the drawing).
RoundTreeLayout roundLayout(TreeSpecies species, const LeafPalette& palette, const WindSample& wind,
                            const PlantContext& context);

/// The builder of the round-canopy trees (see `MatureBuilder`): ground layers, trunk, and the crown wilted.
void paintRound(QPainter& ground, const IllustratedTreeParams& params);

} // namespace wren

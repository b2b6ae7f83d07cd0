#pragma once

#include "Features/Focus/Art/IllustratedTree.h"
#include "Features/Focus/Art/Trunk.h"

#include <QPointF>
#include <QRectF>
#include <QTransform>

#include <array>

class QPainter;

namespace wren {

// The pine (four scalloped tiers on a short trunk) and the palm (a curved trunk under six fronds and three
// coconuts). Neither reads the maturity: the plant view's tree scale grows them. Their crowns droop when they die;
// their trunks stay.

/// One pine tier as a frame shows it, in ground coordinates before the crown's wilt.
struct PineTierPlacement
{
    /// 0 (lowest, widest) ... 3 (highest).
    int index = 0;
    /// The layout box, (156 − 32·i) × 70 standing on the ground point.
    QRectF box;
    /// Degrees clockwise about the box's top centre: 0.5·A·sin(2.4t − 0.9i) while the wind blows, else 0.
    double rotation = 0;
    /// The move after the turn: the sway at height 71 + 36·i, less the tier's height 36 + 36·i.
    QPointF offset;
    /// The sway's flutter factor max(1.15 − width/150, 0.35).
    double flutterFactor = 0;

    /// From the box's coordinates to ground coordinates: turned about its top centre, then moved.
    QTransform placement() const;
};

struct PineLayout
{
    /// 18 × 52, no branches.
    TrunkParams trunk;
    /// Tier 0 first; drawn from the last (3) to the first so the wide low tiers cover the narrow high ones.
    std::array<PineTierPlacement, 4> tiers;
    /// The droop of the crown (identity while alive).
    QTransform crown;
};

struct PalmFrondPlacement
{
    int index = 0;
    /// Degrees clockwise about the crown centre C: the base angle + 0.5·lean + 1.4·A·sin(2.4t − 0.8i).
    double angle = 0;
    /// `mid` for even fronds, `dark` for odd ones.
    Rgb color;
    /// The 92 × 26 box, moved 44 right of C (so it starts 2 left of C), before the turn.
    QRectF box;
};

struct PalmLayout
{
    /// The top's shift: lean · leanWeight(134).
    double bend = 0;
    /// The trunk's 60 × 136 box, 10 right of the centre line.
    QRectF trunk;
    /// Where the slanted top of the trunk outline runs: (30 + b, height 136) to (38 + b, height 134).
    QPointF topLeft;
    QPointF topRight;
    /// The crown centre C in ground coordinates: (30 + b, −147).
    QPointF crownCentre;
    std::array<PalmFrondPlacement, 6> fronds;
    /// The coconuts' 13 × 13 circles, in drawing order (x −6, 6, 0).
    std::array<QRectF, 3> coconuts;
    QTransform crown;
};

namespace PineAndPalm {

/// The tiers' boxes are this tall; tier i is 156 − 32·i wide.
inline constexpr double pineTierHeight = 70;
/// The palm fronds' base angles, degrees (negative anticlockwise): three to the left, three to the right.
inline constexpr std::array<double, 6> palmFrondAngles = {-168, -140, -112, -66, -38, -10};
inline constexpr QSizeF palmFrondBox{92, 26};
inline constexpr double coconutDiameter = 13;
inline constexpr Rgb coconutLight{0.55, 0.38, 0.2};
inline constexpr Rgb coconutDark{0.3, 0.19, 0.09};

} // namespace PineAndPalm

PineLayout pineLayout(const LeafPalette& palette, const WindSample& wind, const PlantContext& context, double wilt);
PalmLayout palmLayout(const LeafPalette& palette, const WindSample& wind, double wilt);

/// The builders (see `MatureBuilder`).
void paintPine(QPainter& ground, const IllustratedTreeParams& params);
void paintPalm(QPainter& ground, const IllustratedTreeParams& params);

} // namespace wren

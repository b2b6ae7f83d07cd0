#pragma once

#include "Features/Focus/Art/IllustratedTree.h"
#include "Features/Focus/Art/LeafCluster.h"
#include "Features/Focus/Art/Trunk.h"

#include <QPointF>
#include <QRectF>
#include <QTransform>

#include <array>

class QPainter;

namespace wren {

// The willow (a curtain of ten hanging strands in front of a low crown) and the birch (a slender trunk with dark
// bark dashes under a narrow crown). Their clusters grow in with the maturity; strands and dashes are complete from
// the start. When they die the crown droops, strands included; trunks and dashes stay.

/// One willow strand as a frame shows it, in ground coordinates before the crown's wilt.
struct WillowStrandPlacement
{
    int index = 0;
    /// The 18 × `length` box standing on the ground point, before the turn and the move.
    QRectF box;
    /// −1 for a strand left of the centre line, +1 otherwise: the strand bows outward.
    double bend = 0;
    /// The stroke's width; the highlight is 0.3 of it.
    double width = 0;
    /// Degrees clockwise about the box's top centre: −(0.35·lean + 1.3·A·sin(2.4t − 0.55i)).
    double rotation = 0;
    /// (x + lean·leanWeight(top), length − top): the box's top edge at height `top`.
    QPointF offset;

    QTransform placement() const;
    /// Where the strand hangs from and where its foot ends, in ground coordinates.
    QPointF top() const;
    QPointF foot() const;
};

struct WillowLayout
{
    /// 24 × 96 with branches.
    TrunkParams trunk;
    std::array<LeafCluster::Placement, 6> clusters;
    std::array<WillowStrandPlacement, 10> strands;
    QTransform crown;
};

struct BirchLayout
{
    /// 14 × 118 with branches.
    TrunkParams trunk;
    /// The bark dashes' capsules, w × 2.6 with the bottom edge at their height, moved by the lean there.
    std::array<QRectF, 8> dashes;
    std::array<LeafCluster::Placement, 7> clusters;
    QTransform crown;
};

namespace WillowAndBirch {

/// The bark dashes' colour, at opacity 0.85 (the birch's own bark is pale).
inline constexpr Rgb barkDash{0.22, 0.2, 0.19, 0.85};
inline constexpr double strandBoxWidth = 18;

} // namespace WillowAndBirch

WillowLayout willowLayout(const LeafPalette& palette, const WindSample& wind, const PlantContext& context, double wilt);
BirchLayout birchLayout(const LeafPalette& palette, const WindSample& wind, const PlantContext& context, double wilt);

/// The builders (see `MatureBuilder`).
void paintWillow(QPainter& ground, const IllustratedTreeParams& params);
void paintBirch(QPainter& ground, const IllustratedTreeParams& params);

} // namespace wren

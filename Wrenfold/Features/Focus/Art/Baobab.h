#pragma once

#include "Features/Focus/Art/IllustratedTree.h"
#include "Features/Focus/Art/LeafCluster.h"

#include <QPointF>
#include <QRectF>
#include <QTransform>

#include <array>

class QPainter;

namespace wren {

// The baobab: a squat bottle-shaped trunk with vertical grooves on a dark patch of ground, a fan of five short
// branches at its top and a flat crown of leaf clusters. The plant view hands it 0.45 of the common lean. When it
// dies branches and clusters droop; ground patch, trunk and grooves stay.

struct BaobabBranchPlacement
{
    int index = 0;
    /// The `width` × `length` box standing on the ground point, before the turn and the move.
    QRectF box;
    /// Degrees clockwise about the box's bottom centre: the table's angle + 0.6·A·sin(2.4t − 0.7i).
    double angle = 0;
    /// (b, −104): every branch springs from (b, height 104).
    QPointF offset;

    QTransform placement() const;
};

/// Everything `paintBaobab` draws, in ground coordinates before the crown's wilt.
struct BaobabLayout
{
    /// The trunk top's shift: lean · leanWeight(112).
    double shift = 0;
    /// The ground patch's ellipse, 104 × 14, reaching 2 below the ground line.
    QRectF patch;
    /// The trunk's 84 × 112 box.
    QRectF trunk;
    /// The grooves' 3 × L capsules, L = 58 + 9i, bottom at L/2 + 8, moved by the lean at L/2.
    std::array<QRectF, 4> grooves;
    std::array<BaobabBranchPlacement, 5> branches;
    std::array<LeafCluster::Placement, 6> clusters;
    QTransform crown;
};

BaobabLayout baobabLayout(const WindSample& wind, const PlantContext& context, double wilt);

/// The builder (see `MatureBuilder`).
void paintBaobab(QPainter& ground, const IllustratedTreeParams& params);

} // namespace wren

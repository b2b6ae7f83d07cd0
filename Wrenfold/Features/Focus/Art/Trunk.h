#pragma once

#include "Features/Focus/Art/LeafPalette.h"
#include "Features/Focus/Art/WindSample.h"

#include <QPainterPath>
#include <QRectF>
#include <QTransform>

class QPainter;

namespace wren {

struct TrunkParams
{
    /// `trunkLight` and `trunkDark` colour the stem; `trunkDark` the branches.
    LeafPalette palette;
    /// The width at the foot before the thickness, in points.
    double width = 0;
    double height = 0;
    /// Two short side branches.
    bool branches = false;
    /// Only its lean bends the trunk.
    WindSample wind;
    /// Factor on the width (the plant context's trunk thickness; 1 outside the mature drawing).
    double thickness = 1;
};

/// Where the parts of a trunk stand, in ground coordinates about its foot (see Ground.h).
struct TrunkLayout
{
    /// The stem's box, `width` × thickness wide and `height` tall, standing on the foot.
    QRectF stem;
    /// 0.55 of the stem's width.
    double topWidth = 0;
    /// The top's shift to the right: lean · leanWeight(height).
    double bend = 0;
    bool branches = false;
    /// Each branch's box standing on the foot, and the placement that turns it about its bottom centre and then
    /// moves it up the stem.
    QRectF leftBranch;
    QTransform leftBranchPlacement;
    QRectF rightBranch;
    QTransform rightBranchPlacement;
};

namespace TaperedTrunk {

/// The trunk's outline in `rect`: the foot keeps its full width, the top, `topWidth` wide, shifts right by
/// `bend`, and the sides curve in towards it. The curves' control points sit at 0.6 of the height below the top,
/// measured in a rectangle at the origin and moved to `rect`.
QPainterPath path(const QRectF& rect, double topWidth, double bend);

} // namespace TaperedTrunk

namespace Trunk {

TrunkLayout layout(const TrunkParams& params);

} // namespace Trunk

/// A trunk standing on the bottom centre of `box` (its foot), tapering to the top, bent by the lean, with its
/// branches when asked. The box only places the foot: the sizes are the params'.
void paintTrunk(QPainter& painter, const QRectF& box, const TrunkParams& params);

} // namespace wren

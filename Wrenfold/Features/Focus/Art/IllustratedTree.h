#pragma once

#include "Features/Focus/Art/PlantContext.h"
#include "Features/Focus/Art/WindSample.h"
#include "WrenCore/Focus/TreeSpecies.h"

#include <QRectF>

class QPainter;

namespace wren {

struct IllustratedTreeParams
{
    TreeSpecies species = TreeSpecies::oak;
    /// The frame's wind; the plant view has already scaled the elder's lean by 0.6 and the baobab's by 0.45.
    WindSample wind;
    /// 0 alive ... 1 fully wilted; the plant view moves it linearly while the plant dies.
    double wilt = 0;
    /// Maturity and trunk thickness of the growth stage.
    PlantContext context;
};

/// A builder of one plant family's mature drawing. Its painter stands in ground coordinates (Ground.h): the
/// origin on the frame's bottom centre, the common frame's 0.92 already applied. It draws its layers back to
/// front and wraps those that droop in `MatureFrame::wilt(params.wilt)`.
using MatureBuilder = void (*)(QPainter& ground, const IllustratedTreeParams& params);

namespace IllustratedTree {

/// The builder of `species`; one that draws nothing for the animals.
MatureBuilder builder(TreeSpecies species);

} // namespace IllustratedTree

/// The mature drawing of a plant species in the 200 × 200 frame `box`, standing on its bottom centre and scaled
/// by 0.92 about it. Also the young stage of tomato, pumpkin and grapevine.
void paintIllustratedTree(QPainter& painter, const QRectF& box, const IllustratedTreeParams& params);

} // namespace wren

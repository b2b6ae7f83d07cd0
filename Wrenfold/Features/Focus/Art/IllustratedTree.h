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

/// The mature drawing of a plant species in the 200 × 200 frame `box`, standing on its bottom centre. Also the
/// young stage of tomato, pumpkin and grapevine. Draws nothing yet.
void paintIllustratedTree(QPainter& painter, const QRectF& box, const IllustratedTreeParams& params);

} // namespace wren

#pragma once

#include "Features/Focus/Art/WindSample.h"
#include "WrenCore/Focus/TreeSpecies.h"

#include <QRectF>

class QPainter;

namespace wren {

struct RosetteParams
{
    TreeSpecies species = TreeSpecies::daisy;
    /// The frame's wind, unchanged.
    WindSample wind;
    /// The position inside the young stage, 0...1.
    double fraction = 0;
};

/// The young stage of the species that grow from a rosette (`growsFromRosette`), standing on the bottom centre
/// of `box`, drawn at its own size in the plant's 200-point frame.
void paintRosette(QPainter& painter, const QRectF& box, const RosetteParams& params);

} // namespace wren

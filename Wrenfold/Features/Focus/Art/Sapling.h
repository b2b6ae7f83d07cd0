#pragma once

#include "Features/Focus/Art/WindSample.h"
#include "WrenCore/Focus/TreeSpecies.h"

#include <QRectF>

class QPainter;

namespace wren {

struct SaplingParams
{
    TreeSpecies species = TreeSpecies::oak;
    /// The frame's wind, unchanged.
    WindSample wind;
    /// The position inside the young stage, 0...1.
    double fraction = 0;
};

/// The young stage of the species that grow from a sapling (`growsFromSapling`), standing on the bottom centre
/// of `box`, drawn at its own size in the plant's 200-point frame.
void paintSapling(QPainter& painter, const QRectF& box, const SaplingParams& params);

} // namespace wren

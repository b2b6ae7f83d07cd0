#pragma once

#include "Features/Focus/Art/AnimalDesign.h"
#include "Features/Focus/Art/AnimalInputs.h"

#include <QRectF>

class QPainter;

namespace wren {

/// One of the eight four-legged animals, drawn from its design.
struct QuadrupedParams
{
    AnimalDesign design;
    AnimalInputs inputs;
};

/// The animal standing on the ground seen from the side, facing right, laid out about the centre of the
/// 200 × 200 frame `box` (scaled with it): a body on four legs, a tail at the back and a head turned to the
/// viewer. It grows from a big-headed baby, blinks, breathes, bobs and wags while time runs, and sleeps flatter
/// with its head lowered and its eyes shut.
void paintQuadruped(QPainter& painter, const QRectF& box, const QuadrupedParams& params);

} // namespace wren

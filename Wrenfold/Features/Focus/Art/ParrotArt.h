#pragma once

#include "Features/Focus/Art/AnimalInputs.h"

#include <QRectF>

class QPainter;

namespace wren {

/// The parrot on its wooden perch, beak to the right, laid out about the centre of the 200 × 200 frame `box`
/// (scaled with it): a grey fluffy chick with a crest that turns into a red adult with a blue wing, a yellow belly
/// and a blue, yellow and red tail hanging below the perch. It sways and blinks while time runs and leans over
/// with shut eyes asleep. The grown tail reaches below the frame.
void paintParrot(QPainter& painter, const QRectF& box, const AnimalInputs& inputs);

} // namespace wren

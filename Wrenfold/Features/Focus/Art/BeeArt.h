#pragma once

#include "Features/Focus/Art/AnimalInputs.h"

#include <QRectF>

class QPainter;

namespace wren {

/// The bee, seen from the side facing right, laid out about the centre of the 200 × 200 frame `box` (scaled with
/// it): a striped golden body with a stinger, two glassy wings, a round head with antennae, eyes, a smile and a
/// cheek. It hovers, beats its wings and blinks while time runs, and rests lower with shut eyes asleep.
void paintBee(QPainter& painter, const QRectF& box, const AnimalInputs& inputs);

} // namespace wren

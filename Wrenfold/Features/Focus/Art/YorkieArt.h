#pragma once

#include "Features/Focus/Art/AnimalInputs.h"
#include "Features/Focus/Art/Rgb.h"

#include <QRectF>

class QPainter;

namespace wren {

/// The yorkie and its three coat colours (the animal view always passes these).
struct YorkieParams
{
    AnimalInputs inputs;
    /// Body, tail and outer ears.
    Rgb steel{0.34, 0.41, 0.54};
    /// Legs, chest, head and inner ears.
    Rgb tan{0.86, 0.6, 0.32};
    /// Front paws and muzzle; mixed with tan for the beard and the brows.
    Rgb gold{0.95, 0.78, 0.48};
};

/// The yorkie standing seen from the side facing right, laid out about the centre of the 200 × 200 frame `box`
/// (scaled with it): a steel body with a tan chest and legs, a big tan head turned to the viewer with a gold muzzle,
/// a beard, brows, cheeks and a red bow. It breathes, bobs, wags and blinks while time runs, and sleeps flatter
/// with its head lowered and its eyes shut.
void paintYorkie(QPainter& painter, const QRectF& box, const YorkieParams& params);

} // namespace wren

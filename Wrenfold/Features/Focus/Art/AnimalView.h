#pragma once

#include "Features/Focus/Art/AnimalArt.h"
#include "Features/Focus/Art/AnimalDesign.h"
#include "Features/Focus/Art/AnimalKind.h"

#include <QRectF>

#include <functional>
#include <optional>

class QPainter;

namespace wren::AnimalView {

/// The saturation over the whole animal: its colours become 22 % more saturated.
inline constexpr double saturation = 1.22;
/// What the flattened animal covers about the frame's centre, in frame points: wider and taller than the frame,
/// since the ears, the sleeping bee's shadow and the grown parrot's tail (to y = 138) reach beyond it.
inline constexpr QRectF flattenedBounds{-130, -130, 260, 280};

/// Staggers each kind's animation: its index in `AnimalKind`'s order × 0.37 (bee 0, yorkie 2.22, capybara 3.7).
double seed(AnimalKind kind);

using DesignLookup = std::function<std::optional<AnimalDesign>(AnimalKind)>;

/// `paintAnimal` with the design table as a parameter: the bee, the parrot and the yorkie never consult it, the
/// other kinds once per call (and draw nothing if it has no design for them).
void paint(QPainter& painter, const QRectF& box, const AnimalParams& params,
           const DesignLookup& lookup = &AnimalDesign::of);

} // namespace wren::AnimalView

#pragma once

#include "Features/Focus/Art/SpriteCache.h"

#include <QBrush>
#include <QPainterPath>
#include <QRectF>

#include <cstdint>
#include <functional>

class QPainter;

namespace wren::PlantSprite {

// The rigid parts of the flower and kitchen-garden plants (heads, fruit, leaves, soil, posts) look the same from
// frame to frame except for where they stand, how they turn and how large they are: each is drawn once into a
// sprite and then only placed. A path filled straight onto the frame costs far more than its pixels, as Qt hands
// every fill of more than about a hundred spans to its worker threads; a sprite's quad edge is transparent, so it
// is placed without antialiasing as one span per row, which stays on the calling thread.

/// Draws `render` (which draws its part about the painter's current origin, all of it inside `bounds`) through the
/// shared sprite cache under `key`, rendered antialiased whatever the painter's hint.
void paint(QPainter& painter, const QRectF& bounds, const SpriteKey& key, const std::function<void(QPainter&)>& render);

/// Strokes the `FlowerStem` of `box` and `bend` `width` wide with round caps and `brush` (a gradient spanning the
/// stem's box). On an upright painter a tall stem goes down in pieces of a few device rows each, so that no fill
/// reaches the worker threads; the pieces overlap by a point inside the opaque stroke.
void strokeStem(QPainter& painter, const QRectF& box, double bend, double width, const QBrush& brush);

/// A ripeness or growth rounded to 1/256 for a sprite key, so that a plant ripening over a session reuses a few
/// hundred sprites instead of drawing a new one every frame; the ends 0 and 1 stay exact.
double keyed(double fraction);

} // namespace wren::PlantSprite

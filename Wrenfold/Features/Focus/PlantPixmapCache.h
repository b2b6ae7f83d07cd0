#pragma once

#include "WrenCore/Focus/TreeSpecies.h"

#include <QPixmap>
#include <QRectF>
#include <QtGlobal>

namespace wren {

/// Still pictures of grown plants for the screens that show many at once (the shop's cards, the trophy room,
/// the home page's focus card): `paintTree` at progress 1, alive, in calm air at t = 0, without ambient, the
/// 200-point stage scaled about its centre. Each species, scale and device pixel ratio is drawn once and kept for
/// the life of the process. Main thread only.
namespace PlantPixmapCache {

/// The plant at `devicePixelRatio` (the picture carries that ratio): its 200 × 200 stage scaled by `scale`, with
/// the stage's bleed around it (24 left, right and above, 56 below, scaled alike), so the shadow and sprawling
/// plants are not cut.
QPixmap pixmap(TreeSpecies species, qreal scale, qreal devicePixelRatio);
/// Where the picture goes so that its stage fills `stage` (a square of 200 × scale points).
QRectF placement(const QRectF& stage, qreal scale);

/// Forgets every picture (for the benchmarks that measure a cold start).
void clear();
/// How many pictures are kept.
int size();

} // namespace PlantPixmapCache

} // namespace wren

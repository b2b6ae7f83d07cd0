#pragma once

#include "WrenCore/Focus/TreeSpecies.h"

#include <QPixmap>
#include <QRectF>
#include <QtGlobal>

#include <cstddef>

namespace wren {

/// Still pictures of grown plants for the screens that show many at once (the shop's cards, the trophy room,
/// the home page's focus card): `paintTree` at progress 1, alive, in calm air at t = 0, without ambient, the
/// 200-point stage scaled about its centre. Each species, scale and device pixel ratio is drawn once and kept while
/// the pictures fit `byteBudget`; past it the least recently used go. Main thread only.
namespace PlantPixmapCache {

/// Every species in the trophy forest and the shop's cards at device pixel ratio 2 (about 42 MB) fit, so no
/// screen draws its pictures again while it stays open; pictures for a screen left behind at another ratio go.
inline constexpr std::size_t byteBudget = std::size_t(48) << 20;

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
/// The bytes the kept pictures hold.
std::size_t bytes();

} // namespace PlantPixmapCache

} // namespace wren

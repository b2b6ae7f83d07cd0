#pragma once

#include "Features/Focus/Art/TreeArt.h"

namespace wren {

/// How far the plant's drawing moves between two frames, so that a host can skip a frame nobody could tell from
/// the one on screen.
namespace TreeMotion {

/// An upper bound, in points of the 200-point frame, of how far any point of the drawing moves from `from` to
/// `to` under the wind alone (the lean, the flutter, the swings of branches, leaves and sprout). Infinity when
/// the frames differ in anything but the wind, or when the drawing also moves with the time itself (an animal,
/// the elder's runes, motes and fireflies). Zero when the drawing ignores the wind (the seed).
double travel(const TreeParams& from, const TreeParams& to);

/// Whether the drawing of `params` is the same whatever the wind and the time (the seed, with no stage change
/// springing in): a host need not animate it.
bool isStill(const TreeParams& params);

} // namespace TreeMotion

} // namespace wren

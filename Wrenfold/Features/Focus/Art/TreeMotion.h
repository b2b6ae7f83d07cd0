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

/// What growing from one progress to another changes in the drawing, the wind and everything else the same.
struct Growth
{
    /// An upper bound, in points of the 200-point frame, of how far any edge moves.
    double travel = 0;
    /// An upper bound of how much any part's opacity or colour mix changes, 0...1.
    double fade = 0;
};

/// What the drawing of `species` changes from progress `from` to `to` within one drawn row (both infinite when
/// the row, the seed's shoot or the elder's fireflies change). The seed's drawing changes only with its shoot.
Growth growth(TreeSpecies species, double from, double to);

/// Whether the drawing of `params` is the same whatever the wind and the time (the seed, with no stage change
/// springing in): a host need not animate it.
bool isStill(const TreeParams& params);

} // namespace TreeMotion

} // namespace wren

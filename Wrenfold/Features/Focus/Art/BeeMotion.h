#pragma once

#include <optional>

namespace wren {

/// How the bee moves at one moment: its blink, hover and wing beat.
struct BeeMotion
{
    double openness = 1;
    /// Points the whole bee moves down: 3 sin(3.1 t) awake, 22 asleep, 0 still.
    double hover = 0;
    /// 14 sin(22 t) degrees while it flies; 0 asleep or still.
    double beat = 0;

    /// The motion at `time` (none or not finite: the still pose), `asleep` 0...1, for the bee's `seed`.
    static BeeMotion at(std::optional<double> time, double asleep, double seed);
    /// The turn of the wing on side `side` (−1 left, +1 right): 24·side − 8 + side·beat degrees.
    double wingAngle(int side) const { return 24.0 * side - 8 + side * beat; }
};

} // namespace wren

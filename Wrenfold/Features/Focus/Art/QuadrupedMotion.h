#pragma once

#include "Features/Focus/Art/AnimalDesign.h"

#include <optional>

namespace wren {

/// How a four-legged animal moves at one moment: its blink, breath, head bob and tail wag.
struct QuadrupedMotion
{
    /// Eye openness, 0.06 asleep ... 1.
    double openness = 1;
    /// The vertical stretch of body and belly: 1 ± 1.8 % over a 3.2 s breath, × 0.94 asleep.
    double breath = 1;
    /// How far the head sinks, points: 0.9 sin(1.7 t) awake, 0.28 R asleep.
    double bob = 0;
    /// Degrees the tail swings about the frame's centre; none asleep or still.
    double wag = 0;

    /// The motion at `time` (none or not finite: the still pose), `asleep` 0...1, for a kind's `seed`, tail style
    /// and head radius.
    static QuadrupedMotion at(std::optional<double> time, double asleep, double seed, TailStyle tail,
                              double headRadius);
    /// How much of the full 9° swing a tail style wags: 1, 0.5 for the long tail, 0.2 for the stub, the pom and none.
    static double wagFactor(TailStyle tail);
};

} // namespace wren

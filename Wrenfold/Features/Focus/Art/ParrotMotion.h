#pragma once

#include <optional>

namespace wren {

/// How the parrot moves at one moment: its blink and its sway on the perch.
struct ParrotMotion
{
    double openness = 1;
    /// Degrees clockwise about the perch: 2.2 sin(0.8 t + seed) awake, 6 asleep (it leans over), 0 still.
    double sway = 0;

    /// The motion at `time` (none or not finite: the still pose), `asleep` 0...1, for the parrot's `seed`.
    static ParrotMotion at(std::optional<double> time, double asleep, double seed);
};

} // namespace wren

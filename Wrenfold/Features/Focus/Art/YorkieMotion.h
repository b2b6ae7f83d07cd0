#pragma once

#include <optional>

namespace wren {

/// How the yorkie moves at one moment: its blink, breath, head bob and tail.
struct YorkieMotion
{
    double openness = 1;
    /// The vertical stretch of body, sheen and chest: 1 ± 1.8 % over a 3.2 s breath, × 0.94 asleep.
    double breath = 1;
    /// How far the head sinks, points: 0.9 sin(1.7 t) awake, 0.3 r asleep.
    double headBob = 0;
    /// The tail's turn about its base: −30° at rest, a wag about it while time runs.
    double tailAngle = -30;

    /// The motion at `time` (none or not finite: the still pose), `asleep` 0...1, for the yorkie's `seed` and head
    /// radius.
    static YorkieMotion at(std::optional<double> time, double asleep, double seed, double headRadius);
};

} // namespace wren

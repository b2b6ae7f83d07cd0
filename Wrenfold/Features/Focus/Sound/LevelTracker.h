#pragma once

#include "WrenCore/Instant.h"

namespace wren {

/// Estimates a player app's volume (0-100) while the app runs a fade of its own, which it never reports back.
struct LevelTracker
{
    double from = 0;
    double to = 0;
    Instant started = Instant::distantPast();
    double seconds = 0; // 0: already at `to`

    /// The estimate at `date`: linear from `from` to `to` over `seconds`, clamped to both ends.
    double level(Instant date) const;
    /// `level(now)` rounded to a whole number, halves away from zero.
    int roundedLevel(Instant now) const;
    /// Starts a new fade from the estimate at `now`; a negative or NaN length counts as 0.
    void fade(double target, double length, Instant now);

    bool operator==(const LevelTracker&) const = default;
};

} // namespace wren

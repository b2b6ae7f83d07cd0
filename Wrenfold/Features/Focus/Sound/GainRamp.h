#pragma once

namespace wren {

/// The output gain of the background sound, moved linearly towards a target once per sample on the audio
/// thread, so fades never click and never overshoot.
struct GainRamp
{
    double value = 0.0;

    /// One sample's move by `step` towards `target`, stopping on it.
    void move(double target, double step) noexcept
    {
        if (value < target) {
            value += step;
            if (value > target)
                value = target;
        } else if (value > target) {
            value -= step;
            if (value < target)
                value = target;
        }
    }

    bool operator==(const GainRamp&) const = default;
};

} // namespace wren

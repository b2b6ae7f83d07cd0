#pragma once

#include <optional>

namespace wren {

/// What every animal drawing is drawn from: the plant view's growth, animation time and sleep, and the kind's seed.
struct AnimalInputs
{
    /// 0 a newborn baby ... 1 fully grown; clamped by the drawings, NaN reads 0.
    double growth = 0;
    /// Seconds since 2001-01-01 UTC (about 7.9e8, so always a double); none, or not finite, for the still pose.
    std::optional<double> time;
    /// 0 awake ... 1 asleep; in between while the plant view eases a failed session into sleep.
    double asleep = 0;
    /// Staggers the blinking of different animals (and shifts the parrot's sway).
    double seed = 0;
};

namespace AnimalPose {

/// `growth` clamped to 0...1: NaN counts as 0 (the baby), +∞ as 1 and −∞ as 0.
double clampedGrowth(double growth);
/// The time a drawing animates at: none for an absent or non-finite time, which gives the still pose.
std::optional<double> liveTime(std::optional<double> time);
/// `asleep` clamped to 0...1, NaN 0.
double sleepiness(double asleep);
/// A pose value on the way from awake to asleep: exactly `awake` at 0 and exactly `asleepValue` at 1.
double towardSleep(double awake, double asleepValue, double asleep);

} // namespace AnimalPose

} // namespace wren

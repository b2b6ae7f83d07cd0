/*
 * Computes the pose for one moment: each awake movement is a sine of the time, blended toward its
 * sleeping value. Without a live time the sines drop out and the awake pose is still.
 */
#include "Features/Focus/Art/QuadrupedMotion.h"

#include "Features/Focus/Art/AnimalInputs.h"
#include "Features/Focus/Art/Blink.h"

#include <cmath>
#include <numbers>

namespace wren {

QuadrupedMotion QuadrupedMotion::at(std::optional<double> time, double asleep, double seed, TailStyle tail,
                                    double headRadius)
{
    const std::optional<double> t = AnimalPose::liveTime(time);
    QuadrupedMotion motion;
    motion.openness = Blink::openness(t, asleep, seed);
    const double awakeBreath = t ? 1 + 0.018 * std::sin(2 * std::numbers::pi * *t / 3.2) : 1.0;
    motion.breath = awakeBreath * AnimalPose::towardSleep(1, 0.94, asleep);
    motion.bob = AnimalPose::towardSleep(t ? 0.9 * std::sin(1.7 * *t) : 0.0, 0.28 * headRadius, asleep);
    // The slow second sine varies the swing between 0.1 and 1 of its full width, so the wag swells
    // and fades without stopping. A long tail peaks at 9 × 0.5 = 4.5 degrees.
    const double awakeWag = t ? 9 * wagFactor(tail) * std::sin(4.2 * *t) * (0.55 + 0.45 * std::sin(0.9 * *t)) : 0.0;
    motion.wag = AnimalPose::towardSleep(awakeWag, 0, asleep);
    return motion;
}

double QuadrupedMotion::wagFactor(TailStyle tail)
{
    switch (tail) {
    case TailStyle::curl:
    case TailStyle::tuft:
    case TailStyle::plume:
        return 1;
    case TailStyle::longTail:
        return 0.5;
    case TailStyle::stub:
    case TailStyle::pom:
    case TailStyle::none:
        return 0.2;
    }
    return 0.2;
}

} // namespace wren

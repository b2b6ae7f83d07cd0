/*
 * Computes the yorkie's pose from the time, blending each awake movement towards its sleeping
 * value; without a live time the awake values are constants.
 */
#include "Features/Focus/Art/YorkieMotion.h"

#include "Features/Focus/Art/AnimalInputs.h"
#include "Features/Focus/Art/Blink.h"

#include <cmath>
#include <numbers>

namespace wren {

YorkieMotion YorkieMotion::at(std::optional<double> time, double asleep, double seed, double headRadius)
{
    const std::optional<double> t = AnimalPose::liveTime(time);
    YorkieMotion motion;
    motion.openness = Blink::openness(t, asleep, seed);
    const double awakeBreath = t ? 1 + 0.018 * std::sin(2 * std::numbers::pi * *t / 3.2) : 1.0;
    motion.breath = awakeBreath * AnimalPose::towardSleep(1, 0.94, asleep);
    motion.headBob = AnimalPose::towardSleep(t ? 0.9 * std::sin(1.7 * *t) : 0.0, 0.3 * headRadius, asleep);
    // The slow second sine varies the wag's reach between 0.9° and 9° either side of −30°.
    const double awakeTail = t ? 9 * std::sin(4.2 * *t) * (0.55 + 0.45 * std::sin(0.9 * *t)) - 30 : -30.0;
    motion.tailAngle = AnimalPose::towardSleep(awakeTail, -30, asleep);
    return motion;
}

} // namespace wren

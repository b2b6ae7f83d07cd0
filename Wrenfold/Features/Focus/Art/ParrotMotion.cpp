/*
 * Derives blink and sway from one checked time, so both fall still together.
 */
#include "Features/Focus/Art/ParrotMotion.h"

#include "Features/Focus/Art/AnimalInputs.h"
#include "Features/Focus/Art/Blink.h"

#include <cmath>

namespace wren {

ParrotMotion ParrotMotion::at(std::optional<double> time, double asleep, double seed)
{
    const std::optional<double> t = AnimalPose::liveTime(time);
    ParrotMotion motion;
    motion.openness = Blink::openness(t, asleep, seed);
    // A missing time yields sway 0 before the blend toward 6 degrees.
    motion.sway = AnimalPose::towardSleep(t ? 2.2 * std::sin(0.8 * *t + seed) : 0.0, 6, asleep);
    return motion;
}

} // namespace wren

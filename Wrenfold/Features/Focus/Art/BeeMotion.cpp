#include "Features/Focus/Art/BeeMotion.h"

#include "Features/Focus/Art/AnimalInputs.h"
#include "Features/Focus/Art/Blink.h"

#include <cmath>

namespace wren {

BeeMotion BeeMotion::at(std::optional<double> time, double asleep, double seed)
{
    const std::optional<double> t = AnimalPose::liveTime(time);
    BeeMotion motion;
    motion.openness = Blink::openness(t, asleep, seed);
    motion.hover = AnimalPose::towardSleep(t ? 3 * std::sin(3.1 * *t) : 0.0, 22, asleep);
    // t is near 7.9e8: sin(22 t) needs all of a double's precision.
    motion.beat = AnimalPose::towardSleep(t ? 14 * std::sin(22 * *t) : 0.0, 0, asleep);
    return motion;
}

} // namespace wren

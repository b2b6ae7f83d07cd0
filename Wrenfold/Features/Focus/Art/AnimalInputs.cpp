#include "Features/Focus/Art/AnimalInputs.h"

#include <cmath>

namespace wren::AnimalPose {

double clampedGrowth(double growth)
{
    // Written so that NaN falls to 0: a plain "below 0, from 1, else growth" would pass it through.
    if (!(growth > 0))
        return 0;
    return growth >= 1 ? 1.0 : growth;
}

std::optional<double> liveTime(std::optional<double> time)
{
    if (time && std::isfinite(*time))
        return time;
    return std::nullopt;
}

double sleepiness(double asleep)
{
    if (!(asleep > 0))
        return 0;
    return asleep >= 1 ? 1.0 : asleep;
}

double towardSleep(double awake, double asleepValue, double asleep)
{
    const double a = sleepiness(asleep);
    if (a <= 0)
        return awake;
    if (a >= 1)
        return asleepValue;
    return awake + (asleepValue - awake) * a;
}

} // namespace wren::AnimalPose

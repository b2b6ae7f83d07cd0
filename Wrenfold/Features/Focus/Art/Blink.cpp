/*
 * Computes eye openness without stored state: time and seed give a phase, the phase an openness,
 * which sleep then moves toward nearly shut.
 */
#include "Features/Focus/Art/Blink.h"

#include "Features/Focus/Art/AnimalInputs.h"

#include <algorithm>
#include <cmath>

namespace wren::Blink {

double period(double seed)
{
    return std::fmod(seed, 1.7) + 4.2;
}

double phase(double time, double seed)
{
    return std::fmod(time + 1.3 + seed * 0.9, period(seed));
}

double opennessAtPhase(double phase)
{
    // Phase 0.04 gives 0.04 / 0.08 = 0.5; a negative phase from fmod reads as open.
    if (phase >= 0 && phase < 0.16)
        return std::max(std::abs(phase - 0.08) / 0.08, 0.05);
    return 1;
}

double openness(std::optional<double> time, double asleep, double seed)
{
    const std::optional<double> t = AnimalPose::liveTime(time);
    const double awake = t ? opennessAtPhase(phase(*t, seed)) : 1.0;
    return AnimalPose::towardSleep(awake, asleepOpenness, asleep);
}

bool showsHighlight(double openness)
{
    return openness > 0.6;
}

} // namespace wren::Blink

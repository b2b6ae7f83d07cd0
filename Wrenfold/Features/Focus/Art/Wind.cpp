#include "Features/Focus/Art/Wind.h"

#include "WrenCore/Focus/StableHash.h"
#include "WrenCore/TextRules.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace wren::Wind {

namespace {

/// The hash of a·s + b for slot s, in wrapping 64-bit arithmetic: for slots near the ends of the range the seed
/// wraps instead of overflowing.
double windSlotUnit(std::int64_t slot, std::uint64_t a, std::uint64_t b)
{
    const std::uint64_t seed = static_cast<std::uint64_t>(slot) * a + b;
    return StableHash::unit(static_cast<std::int64_t>(seed));
}

std::array<std::int64_t, 2> windSlotsOf(double t, double slotSeconds)
{
    // Saturating: floor(t / 11) of a huge t does not fit in 64 bits, and converting it would be undefined.
    const std::int64_t current = TextRules::saturatingInt64(std::floor(t / slotSeconds));
    const std::int64_t previous = current == std::numeric_limits<std::int64_t>::min() ? current : current - 1;
    return {previous, current};
}

double windTimeRead(double t)
{
    return std::isfinite(t) ? t : 0.0;
}

} // namespace

std::array<std::int64_t, 2> gustSlots(double t)
{
    return windSlotsOf(windTimeRead(t), gustSlotSeconds);
}

std::array<std::int64_t, 2> lullSlots(double t)
{
    return windSlotsOf(windTimeRead(t), lullSlotSeconds);
}

double strength(double time)
{
    const double t = windTimeRead(time);

    double gusts = 0;
    for (std::int64_t s : gustSlots(t)) {
        if (windSlotUnit(s, 2, 1) >= 0.45)
            continue;
        const double centre = gustSlotSeconds * double(s) + 3 + 5 * windSlotUnit(s, 2, 2);
        const double height = 0.45 + 0.5 * windSlotUnit(s, 3, 7);
        const double d = (t - centre) * 0.5;
        gusts += height * std::exp(-d * d);
    }

    double lulls = 0;
    for (std::int64_t s : lullSlots(t)) {
        if (windSlotUnit(s, 5, 11) >= 0.35)
            continue;
        const double centre = lullSlotSeconds * double(s) + 8 + 13 * windSlotUnit(s, 5, 12);
        const double d = (t - centre) * 0.25;
        lulls += 0.8 * std::exp(-d * d);
    }
    const double calm = std::max(1 - lulls, 0.12);

    const double base =
        0.38 + 0.14 * std::sin(0.21 * t) + 0.08 * std::sin(0.047 * t + 1.3) + 0.05 * std::sin(0.71 * t + 0.4);
    return std::clamp((base + gusts) * calm, minStrength, maxStrength);
}

} // namespace wren::Wind

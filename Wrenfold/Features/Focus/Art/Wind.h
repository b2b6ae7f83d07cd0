#pragma once

#include <array>
#include <cstdint>

namespace wren::Wind {

inline constexpr double gustSlotSeconds = 11;
inline constexpr double lullSlotSeconds = 29;
inline constexpr double minStrength = 0.05;
inline constexpr double maxStrength = 1.3;

/// The wind strength at `t` (seconds since 2001-01-01 UTC), always within 0.05...1.3: a slowly breathing base,
/// gusts in 11-second slots and lulls in 29-second slots placed by the stable hash, so the same t gives the same
/// wind everywhere. A t that is not finite is read as 0.
double strength(double t);

/// The two gust slots that can reach `t`: the previous and the current one (floor(t / 11) − 1 and floor(t / 11)),
/// saturated at the ends of the 64-bit range.
std::array<std::int64_t, 2> gustSlots(double t);
/// The same for the lull slots of 29 seconds.
std::array<std::int64_t, 2> lullSlots(double t);

} // namespace wren::Wind

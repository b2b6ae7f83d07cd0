#pragma once

#include <optional>

namespace wren::Blink {

// The blink that every animal shares: the eyes close and reopen over 0.16 s once per period, narrowing linearly to
// a slit at the middle of the blink; different seeds blink at different rates and moments.

/// The openness of sleeping eyes.
inline constexpr double asleepOpenness = 0.06;

/// Seconds between blinks: fmod(seed, 1.7) + 4.2.
double period(double seed);
/// Where `time` lies in the blink cycle: fmod(time + 1.3 + 0.9·seed, period), with the sign of the dividend.
double phase(double time, double seed);
/// 0.05...1 for a phase of the cycle: max(|phase − 0.08| / 0.08, 0.05) inside [0, 0.16), else 1.
double opennessAtPhase(double phase);
/// The eyes' openness: 1 for the still pose (`time` absent or not finite), the blink at `time`, moved toward
/// 0.06 as `asleep` goes from 0 to 1.
double openness(std::optional<double> time, double asleep, double seed);
/// Eye highlights show only while the eye is open wider than this.
bool showsHighlight(double openness);

} // namespace wren::Blink

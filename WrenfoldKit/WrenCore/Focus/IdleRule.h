#pragma once

#include "WrenCore/Instant.h"

#include <QString>

#include <array>
#include <optional>

namespace wren::IdleRule {

/// Idle grace used when none is set.
inline constexpr double defaultGrace = 300.0;
/// The idle graces the settings window offers, in seconds.
inline constexpr std::array<double, 4> graceOptions{30.0, 60.0, 120.0, 300.0};
/// Less idle time than this counts as the user being active.
inline constexpr double activityThreshold = 1.5;

constexpr bool isActive(double idleSeconds)
{
    return idleSeconds < activityThreshold;
}

/// When a running session counts as paused for inactivity: the moment the grace ran out, never before
/// `notBefore` (the last start or resume) and never after `now`. Nothing while the grace has not run out.
std::optional<Instant> stopDate(Instant now, double idleSeconds, double grace, Instant notBefore);

/// "30 seconds" under a minute, else the duration label of the whole minutes ("1 min", "5 min").
QString label(double seconds);

} // namespace wren::IdleRule

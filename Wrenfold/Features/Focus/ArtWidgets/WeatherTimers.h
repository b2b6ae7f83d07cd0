#pragma once

class FrameTimer;

namespace wren {

class ArtEnvironment;

/// Runs the clouds' and the rain's or snow's frame timers exactly while they animate in a shown scene at `now`
/// (art time, seconds since 2001-01-01 UTC): a hidden window, reduced motion or a still weather stops them.
void syncWeatherTimers(FrameTimer& clouds, FrameTimer& precipitation, const ArtEnvironment& environment, bool shown,
                       double now);

} // namespace wren

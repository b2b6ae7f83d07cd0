#pragma once

namespace wren {

/// Whether the background sound should be on, and how many seconds a full swing of the gain ramp takes.
struct MusicCue
{
    bool playing = false;
    double fade = 0.8;

    bool operator==(const MusicCue&) const = default;
};

} // namespace wren

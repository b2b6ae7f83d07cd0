#pragma once

namespace wren {

/// One sound that is playing or has played. Destroying it stops the sound, so its owner decides how long it
/// may sound.
class AudioClip
{
public:
    virtual ~AudioClip() = default;
};

} // namespace wren

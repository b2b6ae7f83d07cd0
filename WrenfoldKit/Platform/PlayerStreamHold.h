#pragma once

#include <QtGlobal>

#include <memory>

namespace wren {

/// Keeps another program's sound muted at the sound server: every stream the process plays now or starts while
/// held. A player that has just started may play its first buffers at a volume of its own before it applies the
/// one it was given; held, those buffers are not heard. Any thread.
class PlayerStreamHold
{
public:
    virtual ~PlayerStreamHold() = default;

    /// False where there is no sound server to ask: a hold does nothing then.
    virtual bool isAvailable() const = 0;
    /// Mutes the streams of process `pid` until `release()`; a second hold releases the first.
    virtual void hold(qint64 pid) = 0;
    /// Unmutes what the hold muted; nothing when nothing is held. The object's end releases too, and ends the
    /// start it served: until then, a sound server that went away and comes back gets what it stores for the
    /// held program put back as it was before the hold.
    virtual void release() = 0;
};

/// Holds nothing and says it is unavailable.
std::unique_ptr<PlayerStreamHold> makeNullPlayerStreamHold();

} // namespace wren

#pragma once

#include "Platform/StoredStreamLevel.h"

#include <QList>
#include <QtGlobal>

#include <memory>
#include <optional>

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
    /// Lets the held sound be heard, no louder than `ceiling` (1: the server's 100 %): a stream above it now, one
    /// raised above it later, and one the process starts only afterwards are brought down to it at the server as
    /// soon as the server tells. Called again, it moves the ceiling. Until `release()` or the object's end.
    virtual void letOut(double ceiling) = 0;
    /// Keeps the streams of process `pid` no louder than `ceiling`, as `letOut` does, without muting them first:
    /// for a player that plays on from a pause, at a volume it was given. Until `release()` or the object's end.
    virtual void guard(qint64 pid, double ceiling) = 0;
    /// Unmutes what the hold muted; nothing when nothing is held. The object's end releases too, and ends the
    /// start it served: until then, a sound server that went away and comes back gets what it stores for the
    /// held program put back as it was before the hold.
    virtual void release() = 0;

    /// What the sound server plays for the held process.
    struct Streams
    {
        bool known = false; // the server answered
        int count = 0;      // the process's streams there
        double loudest = 0; // the highest stream volume among them, 1 for the server's 100 %
    };
    /// Asks the server for the held process's streams and their volumes, waiting for its answer a short while;
    /// not `known` when nothing is held or the server did not answer. The player's word on its volume is not
    /// the stream's: a stream it has just made may play at the level the server stored for it.
    virtual Streams streams() = 0;
    /// Reads what the sound server stores for each program afresh at the next hold that begins while none is in
    /// force: a new session's start, after which the student may have changed those levels.
    virtual void renewStoredLevels() = 0;
    /// What the server stored for each program before this session's holds; none where it could not be asked.
    virtual std::optional<QList<StoredStreamLevel>> storedLevels() = 0;
    /// At quit, for process `pid` whose player has not confirmed that it paused, once a helper that outlives the
    /// app has taken it over: its streams stay muted from now on, also when a hold on it is released; the server
    /// keeps them so after the app has gone, until the helper lets them go.
    virtual void keepMutedAtQuit(qint64 pid) = 0;
};

/// Holds nothing and says it is unavailable.
std::unique_ptr<PlayerStreamHold> makeNullPlayerStreamHold();

} // namespace wren

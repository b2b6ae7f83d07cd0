#pragma once

#include "Platform/MediaPlayerBus.h"
#include "Platform/QuitPauseRequest.h"
#include "Platform/QuitStreamGuard.h"

#include <chrono>
#include <functional>

namespace wren {

/// Carries out, after the app has gone, the pause a player did not confirm at the quit: its sound stays muted at
/// the server until the player answers a Pause and says it no longer plays, and the server no longer plays its
/// stream; then it gets the session's volume back, is unmuted, and the server's stored levels go back to what the
/// student had before the session. A player that quits or is started again meanwhile is paused by no one: only
/// its stored levels are put back. Nothing is decided by time: it waits for as long as the player hangs.
class QuitPauseKeeper
{
public:
    /// How long one call waits for the player before it is asked again.
    static constexpr std::chrono::milliseconds callLimit{1000};
    /// How often the server is asked whether the paused player's stream still plays.
    static constexpr std::chrono::milliseconds drainPoll{50};
    /// A stream that a paused player keeps playing (silence, at most) is let go after this many looks.
    static constexpr int drainRounds = 100;
    /// A session manager behind the server saves what it was given a moment later: it is looked at this often
    /// after each write, this many times, before it is written again; at most `behindWrites` times in all.
    static constexpr std::chrono::milliseconds behindPoll{100};
    static constexpr int behindLooks = 30;
    static constexpr int behindWrites = 5;

    QuitPauseKeeper(MediaPlayerBus& bus, QuitStreamGuard& guard, std::function<void(std::chrono::milliseconds)> sleep);

    /// Returns once the player has paused or gone and the levels are back.
    void run(const QuitPauseRequest& request);

private:
    /// Whether the player that was paused at the quit still runs under the same owner.
    bool stillThere(const QuitPauseRequest& request);
    /// Until it says it pauses: true, or false once it has gone.
    bool waitForPause(const QuitPauseRequest& request);
    /// Puts `stored` back where a session manager behind the server keeps its own store, until it shows them.
    void putBackBehind(const QList<StoredStreamLevel>& stored);

    MediaPlayerBus& m_bus;
    QuitStreamGuard& m_guard;
    std::function<void(std::chrono::milliseconds)> m_sleep;
};

} // namespace wren

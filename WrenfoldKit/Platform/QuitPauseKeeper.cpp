#include "Platform/QuitPauseKeeper.h"

#include <algorithm>

namespace wren {

QuitPauseKeeper::QuitPauseKeeper(MediaPlayerBus& bus, QuitStreamGuard& guard,
                                 std::function<void(std::chrono::milliseconds)> sleep)
    : m_bus(bus), m_guard(guard), m_sleep(std::move(sleep))
{
}

bool QuitPauseKeeper::stillThere(const QuitPauseRequest& request)
{
    // The bus answers for a player that hangs. One that did not say who it was is taken for the same.
    const auto owner = m_bus.owner(request.player, QDeadlineTimer(callLimit));
    if (owner.reply.timedOut)
        return true;
    if (!owner.reply.ok() || owner.value.isEmpty())
        return false;
    return request.owner.isEmpty() || owner.value == request.owner;
}

bool QuitPauseKeeper::waitForPause(const QuitPauseRequest& request)
{
    // A hung player carries out its calls in order once it runs again: the Pause queued at the quit comes first,
    // before it plays anything new. Each round asks again only once the player has answered, or leaves one more
    // Pause queued behind the first, which does no harm.
    while (stillThere(request)) {
        // A sound server that went away and came back meanwhile has the player's sound unheld.
        m_guard.keepHolding();
        const MediaPlayerBus::Reply paused = m_bus.pause(request.player, QDeadlineTimer(callLimit));
        if (paused.timedOut)
            continue;
        const auto status = m_bus.playbackStatus(request.player, QDeadlineTimer(callLimit));
        if (status.reply.timedOut)
            continue;
        // A player that refuses a Pause (it had nothing playing) or cannot say is taken at its word; one that says
        // it plays is asked again.
        if (!status.reply.ok() || status.value != QLatin1StringView("Playing"))
            return true;
        m_sleep(callLimit);
    }
    return false;
}

void QuitPauseKeeper::run(const QuitPauseRequest& request)
{
    const bool held = m_guard.hold(request.pid);
    if (waitForPause(request)) {
        // What it queued at the server before the pause plays out muted.
        for (int round = 0; held && round < drainRounds && m_guard.playing().value_or(false); ++round)
            m_sleep(drainPoll);
        if (request.level)
            m_bus.setVolume(request.player, *request.level / 100.0, QDeadlineTimer(callLimit));
    }
    if (!held)
        return;
    m_guard.release();
    if (request.stored) {
        m_guard.putBack(*request.stored);
        putBackBehind(*request.stored);
    }
}

void QuitPauseKeeper::putBackBehind(const QList<StoredStreamLevel>& stored)
{
    // WirePlumber, behind PipeWire's pulse server, stores what the player's stream did as it played (the hold's
    // mute, the session's level) where the server's entries do not show it, and hears of a write through the
    // server only where it changes what the server holds: the student's next stream would play muted or at the
    // session's level. It is written past the server until it shows what was stored before the session; the
    // unmute of a moment ago may still reach its store after a write, and is written over again then.
    const auto wrong = [&]() -> std::optional<QList<StoredStreamLevel>> {
        const std::optional<QList<StoredStreamLevel>> kept = m_guard.keptBehind();
        if (!kept)
            return std::nullopt;
        return StoredStreamLevel::notKeptAsStored(*kept, stored);
    };
    std::optional<QList<StoredStreamLevel>> differing = wrong();
    if (!differing)
        return;
    // What it shows may be a moment old (it saves a while after a change): whatever it shows, every entry stored
    // before the session is written once, and again while it shows otherwise.
    for (const StoredStreamLevel& entry : stored) {
        const bool listed = std::any_of(differing->begin(), differing->end(),
                                        [&](const StoredStreamLevel& wrong) { return wrong.name == entry.name; });
        if (!entry.volumes.isEmpty() && !listed)
            differing->append(entry);
    }
    for (int write = 0; write < behindWrites && differing && !differing->isEmpty(); ++write) {
        m_guard.overwrite(*differing);
        for (int look = 0; look < behindLooks && (differing = wrong()) && !differing->isEmpty(); ++look)
            m_sleep(behindPoll);
    }
}

} // namespace wren

#pragma once

#include "Platform/StoredStreamLevel.h"

#include <QList>
#include <QtGlobal>

#include <optional>

namespace wren {

/// The sound server's side of the pause a player owes after the app has quit: keeps the player's streams muted
/// until it has paused, then lets them go and puts back what the server stored for it. Used on one thread.
class QuitStreamGuard
{
public:
    virtual ~QuitStreamGuard() = default;

    /// Mutes every stream of process `pid`, now and those it starts, also those muted already (by the app that
    /// quit): all of them are unmuted by `release`. False where there is no server to ask.
    virtual bool hold(qint64 pid) = 0;
    /// After the server went away and came back, holds the process's streams there again (new ones, unmuted);
    /// nothing while the connection stands. The later calls reconnect as well, without a hold after `release`.
    virtual void keepHolding() = 0;
    /// Whether the server plays a stream of the held process now (one not corked); none when it did not answer.
    virtual std::optional<bool> playing() = 0;
    /// Unmutes the held process's streams and waits until the server has done so.
    virtual void release() = 0;
    /// Writes each entry back as it is given, the mute too even where the server reads it unchanged (a session
    /// manager may keep a mute of its own behind it), and removes the entries the held program got since: it had
    /// none there before. Waits until the server has them.
    virtual void putBack(const QList<StoredStreamLevel>& stored) = 0;
    /// What a session manager behind the server keeps for each program's next stream, where it keeps a store of
    /// its own that the server's entries do not show (WirePlumber behind PipeWire's pulse server); none where the
    /// server's own entries are what a new stream gets.
    virtual std::optional<QList<StoredStreamLevel>> keptBehind() = 0;
    /// Writes each entry so that such a session manager takes it even where the server holds those values already
    /// (it hears of a change only): another value first, then the entry. Waits until the server has both.
    virtual void overwrite(const QList<StoredStreamLevel>& entries) = 0;
};

} // namespace wren

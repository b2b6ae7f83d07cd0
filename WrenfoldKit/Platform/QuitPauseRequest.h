#pragma once

#include "Platform/StoredStreamLevel.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace wren {

/// What the helper that outlives the app at a quit needs, for a player that did not confirm its pause: the player,
/// its process (whose streams stay muted until it pauses), the volume it gets back and what the sound server stored
/// before the session's holds. Handed over as the helper's arguments: each value is one argument, read back as
/// text, so nothing in a name changes what the helper does.
struct QuitPauseRequest
{
    static constexpr const char* helperName = "wrenfold-player-pause";

    qint64 pid = 0;
    QString player; // the well-known bus name ("org.mpris.MediaPlayer2.rhythmbox")
    QString owner;  // its unique bus name at the quit: a player started again later is another one
    std::optional<int> level; // the volume (0-100) the player gets back once paused
    std::optional<QList<StoredStreamLevel>> stored;

    QStringList arguments() const;
    /// None when the arguments are not a request's (a missing or bad value, an unknown option).
    static std::optional<QuitPauseRequest> fromArguments(const QStringList& arguments);

    bool operator==(const QuitPauseRequest&) const = default;
};

} // namespace wren

#pragma once

#include "Platform/StoredStreamLevel.h"

#include <QByteArray>
#include <QList>
#include <QProcessEnvironment>
#include <QString>

#include <optional>

namespace wren {

/// What WirePlumber keeps for each program's next stream, read from the file it saves its store to. Behind
/// PipeWire's pulse server it is WirePlumber, not the pulse server's stream-restore, that gives a new stream its
/// volume and mute: the pulse server's entries are only what was last written through it, and WirePlumber also
/// stores what every stream does as it plays (a hold's mute, a session's level), which the pulse server never shows.
class WirePlumberStreamState
{
public:
    /// The file WirePlumber saves its stream store to, for the user of `environment`.
    static QString path(const QProcessEnvironment& environment);
    /// The playback entries of the file's text, under the pulse server's names ("sink-input-by-media-role:music")
    /// and in its units; entries whose channels or volumes cannot be read are left out.
    static QList<StoredStreamLevel> parse(const QByteArray& text);
    /// The entries of the file at `path`; none when it cannot be read (no WirePlumber, or it saved nothing yet).
    static std::optional<QList<StoredStreamLevel>> read(const QString& path);
};

} // namespace wren

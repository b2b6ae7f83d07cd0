#pragma once

#include <QList>
#include <QString>

namespace wren {

/// What the sound server stores for one program under one name (its volume and mute for the program's next
/// stream), in the server's own units, so that it can be put back exactly as it was.
struct StoredStreamLevel
{
    QString name;          // the server's key ("sink-input-by-media-role:music", ...)
    QString channelMap;    // the server's text form of the channel map ("front-left,front-right")
    QList<quint32> volumes; // per channel, the server's units (65536: 100 %); none: the server stored nothing
    bool mute = false;

    bool operator==(const StoredStreamLevel&) const = default;
};

} // namespace wren

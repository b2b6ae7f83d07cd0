#pragma once

#include <algorithm>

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

    /// The server's units (65536: 100 %) a level may be off by after a round trip through another scale.
    static constexpr quint32 tolerance = 65536 / 200;

    /// What a store that should hold `stored` again (what the server stored before a session) is to be given, where
    /// it now keeps `kept` otherwise: each entry of `stored`, and for a program that had none there but has one
    /// now, the level a stream with nothing stored plays at (100 %, unmuted). Levels within `tolerance` are kept.
    static QList<StoredStreamLevel> notKeptAsStored(const QList<StoredStreamLevel>& kept,
                                                    const QList<StoredStreamLevel>& stored);
};

// Defined here: the audio module, which links none of Platform, uses it too.
inline QList<StoredStreamLevel> StoredStreamLevel::notKeptAsStored(const QList<StoredStreamLevel>& kept,
                                                                   const QList<StoredStreamLevel>& stored)
{
    QList<StoredStreamLevel> wrong;
    for (const StoredStreamLevel& before : stored) {
        const auto now = std::find_if(kept.begin(), kept.end(),
                                      [&](const StoredStreamLevel& entry) { return entry.name == before.name; });
        StoredStreamLevel wanted = before;
        if (before.volumes.isEmpty()) {
            if (now == kept.end())
                continue;
            wanted.channelMap = now->channelMap;
            wanted.volumes = QList<quint32>(now->volumes.size(), 65536);
            wanted.mute = false;
        }
        const bool same = now != kept.end() && now->mute == wanted.mute &&
                          now->volumes.size() == wanted.volumes.size() &&
                          std::equal(wanted.volumes.begin(), wanted.volumes.end(), now->volumes.begin(),
                                     [](quint32 a, quint32 b) { return (a > b ? a - b : b - a) <= tolerance; });
        if (!same)
            wrong << wanted;
    }
    return wrong;
}

} // namespace wren

/*
 * Compares what a store holds now with what it held before and collects the entries to be written
 * again; names found only in `kept` are passed over.
 */
#include "Platform/StoredStreamLevel.h"

#include <algorithm>

namespace wren {

QList<StoredStreamLevel> StoredStreamLevel::notKeptAsStored(const QList<StoredStreamLevel>& kept,
                                                            const QList<StoredStreamLevel>& stored)
{
    QList<StoredStreamLevel> wrong;
    for (const StoredStreamLevel& before : stored) {
        const auto now = std::find_if(kept.begin(), kept.end(),
                                      [&](const StoredStreamLevel& entry) { return entry.name == before.name; });
        StoredStreamLevel wanted = before;
        // Nothing was stored before: a name still missing needs no undoing, otherwise the present
        // entry sets the channel count, so two channels want 65536 and 65536.
        if (before.volumes.isEmpty()) {
            if (now == kept.end())
                continue;
            wanted.channelMap = now->channelMap;
            wanted.volumes = QList<quint32>(now->volumes.size(), 65536);
            wanted.mute = false;
        }
        // The sizes come before `std::equal`, which reads as many values from `now` as `wanted`
        // has. `tolerance` is 327, so 65209 passes for 65536 and 65208 does not.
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

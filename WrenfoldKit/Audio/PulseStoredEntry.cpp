/*
 * Converts a saved stream level to libpulse's stored entry, if it fits its channel map, and ends
 * contexts.
 */
#include "Audio/PulseStoredEntry.h"

#include <pulse/channelmap.h>
#include <pulse/volume.h>

namespace wren {

std::optional<pa_ext_stream_restore_info> pulseStoredEntry(const StoredStreamLevel& entry)
{
    pa_ext_stream_restore_info info{};
    // The count check also bounds the copy below: two volumes for a one-channel map give nullopt.
    if (!pa_channel_map_parse(&info.channel_map, entry.channelMap.toUtf8().constData()) ||
        entry.volumes.size() != info.channel_map.channels)
        return std::nullopt;
    info.volume.channels = info.channel_map.channels;
    for (qsizetype channel = 0; channel < entry.volumes.size(); ++channel)
        info.volume.values[channel] = pa_volume_t(entry.volumes[channel]);
    if (!pa_cvolume_valid(&info.volume))
        return std::nullopt;
    info.mute = entry.mute ? 1 : 0;
    // The name is still null; the caller points it at text it keeps alive.
    return info;
}

void releasePulseContext(pa_context*& context)
{
    if (!context)
        return;
    // Cleared first, since disconnecting changes the state and would call back.
    pa_context_set_state_callback(context, nullptr, nullptr);
    pa_context_set_subscribe_callback(context, nullptr, nullptr);
    pa_context_disconnect(context);
    pa_context_unref(context);
    context = nullptr;
}

} // namespace wren

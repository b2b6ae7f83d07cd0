#pragma once

#include "Platform/StoredStreamLevel.h"

#include <pulse/context.h>
#include <pulse/ext-stream-restore.h>

#include <optional>

namespace wren {

/// `entry`'s channels, volumes and mute as the server's stream-restore takes them; none when its channels or
/// volumes are not valid. The name is left unset: the caller keeps the bytes it would point to.
std::optional<pa_ext_stream_restore_info> pulseStoredEntry(const StoredStreamLevel& entry);

/// Disconnects `context` from its server and lets it go, with its callbacks cleared first so that nothing of ours is
/// called about it afterwards; sets it to null. Under the main loop's lock.
void releasePulseContext(pa_context*& context);

} // namespace wren

#include "Platform/MediaPlayerBus.h"

namespace wren {

std::unique_ptr<MediaPlayerBus> makeMediaPlayerBus()
{
    if (std::unique_ptr<MediaPlayerBus> bus = makeDBusMediaPlayerBus())
        return bus;
    return makeNullMediaPlayerBus();
}

} // namespace wren

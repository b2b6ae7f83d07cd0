#include "Features/Focus/Art/ArtCaches.h"

#include "Features/Focus/Art/DeviceSpriteCache.h"
#include "Features/Focus/Art/SpriteCache.h"
#include "Features/Focus/Art/StillLayerCache.h"
#include "Features/Focus/Art/WeatherLayers.h"

#include <malloc.h>

namespace wren::ArtCaches {

void release()
{
    SpriteCache::shared().trim(restingBytes);
    DeviceSpriteCache::forThisThread().trim(restingBytes);
    StillLayerCache::clear();
    WeatherLayers::releaseSprites();
    // Sprites are a few hundred kilobytes each, below the allocator's grown mmap threshold, so they live in its
    // heap; without a trim the freed pages stay with the process and its memory grows session after session.
    malloc_trim(0);
}

} // namespace wren::ArtCaches

#pragma once

#include "Features/Focus/Art/SpriteCache.h"

#include <QImage>
#include <QPoint>
#include <QRectF>

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <unordered_map>

class QPainter;

namespace wren {

/// Parts of a drawing that come back unchanged from frame to frame, rendered pixel for pixel at the painter's
/// device transform and then only copied, at whole device pixels. An image is reused only where its key matches,
/// the device transform's linear part matches and the painter's origin falls on the same fraction of a device
/// pixel (to 1/256), so a reused sprite shows what drawing it again would. The copy is a plain blit, which also
/// keeps Qt's raster engine from handing a large fill to its worker threads. Least recently used images go first
/// when they outgrow the byte budget. One cache per thread.
class DeviceSpriteCache
{
public:
    static constexpr std::size_t defaultByteBudget = std::size_t(24) << 20;

    explicit DeviceSpriteCache(std::size_t byteBudget = defaultByteBudget);
    DeviceSpriteCache(const DeviceSpriteCache&) = delete;
    DeviceSpriteCache& operator=(const DeviceSpriteCache&) = delete;

    /// The calling thread's cache.
    static DeviceSpriteCache& forThisThread();

    struct Sprite
    {
        /// Null when the part cannot be cached (a transform that cannot be inverted, bounds not finite or huge).
        QImage image;
        /// Where the image's top-left pixel goes, in device pixels of the painter.
        QPoint position;
    };

    /// The sprite `key`: what `render` draws in the painter's current coordinates (all of it inside `bounds`),
    /// rendered on first use. The key must fix everything `render` draws.
    Sprite sprite(QPainter& painter, const QRectF& bounds, const SpriteKey& key,
                  const std::function<void(QPainter&)>& render);
    /// Draws the sprite `key` with the painter's opacity and clip, or `render` directly when it cannot be cached.
    void paint(QPainter& painter, const QRectF& bounds, const SpriteKey& key,
               const std::function<void(QPainter&)>& render);

    void clear();
    std::size_t count() const { return m_entries.size(); }
    std::size_t bytes() const { return m_bytes; }
    /// How many sprites have been rendered since the cache was made.
    std::uint64_t renders() const { return m_renders; }

private:
    struct Placement
    {
        std::array<double, 4> linear{};
        /// The origin's fraction of a device pixel in 1/256 pixel.
        int fractionX = 0;
        int fractionY = 0;
        bool antialiased = true;
        bool operator==(const Placement&) const = default;
    };
    struct Entry
    {
        SpriteKey key;
        Placement placement;
        QImage image;
        /// The image's top-left pixel relative to the whole device pixel of the origin.
        QPoint offset;
    };
    using EntryList = std::list<Entry>;

    void evict();

    std::size_t m_byteBudget;
    std::size_t m_bytes = 0;
    std::uint64_t m_renders = 0;
    /// Most recently used first.
    EntryList m_entries;
    std::unordered_multimap<std::uint64_t, EntryList::iterator> m_index;
};

} // namespace wren

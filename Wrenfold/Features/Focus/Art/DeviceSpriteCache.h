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
/// keeps Qt's raster engine from handing a large fill to its worker threads. A growing drawing (a device transform
/// that scales evenly by a little from one step to the next, turning nothing) reuses the image of the same key and pixel fraction while no
/// point of its bounds lands a whole device pixel away from where that image put it: a plant's growth step redraws
/// only the parts it moves by a pixel. Least recently used images go first when they outgrow the byte budget. One
/// cache per thread.
class DeviceSpriteCache
{
public:
    /// A growing, swaying plant and its garden card's rims keep a few MB at a pixel ratio of 1 (with the plant's
    /// other sprites, at most 4.6 MB over a 25-minute session), four times that at 2.
    static constexpr std::size_t defaultByteBudget = std::size_t(12) << 20;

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
    /// Lets the least recently used images go until they take at most `bytes` (the newest stays).
    void trim(std::size_t bytes);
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
        /// Its hash in `m_index` (key and placement) and in `m_shapeIndex` (key, fraction and antialiasing).
        std::uint64_t hash = 0;
        std::uint64_t shapeHash = 0;
    };
    using EntryList = std::list<Entry>;
    using Index = std::unordered_multimap<std::uint64_t, EntryList::iterator>;

    /// An image of `key` at `placement`'s fraction whose own transform puts every corner of `bounds` less than a
    /// device pixel from where `placement` puts it; the end when there is none.
    EntryList::iterator findNear(const SpriteKey& key, std::uint64_t shapeHash, const Placement& placement,
                                 const QRectF& bounds);
    static void eraseFrom(Index& index, std::uint64_t hash, EntryList::iterator entry);
    void evict(std::size_t limit);

    std::size_t m_byteBudget;
    std::size_t m_bytes = 0;
    std::uint64_t m_renders = 0;
    /// Most recently used first.
    EntryList m_entries;
    Index m_index;
    Index m_shapeIndex;
};

} // namespace wren

#pragma once

#include "Features/Focus/Art/Rgb.h"

#include <QImage>
#include <QRectF>

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <unordered_map>

class QPainter;
class QThread;

namespace wren {

/// Everything that fixes the pixels of one sprite: the kind of drawing (a constant of the painter that makes
/// it) and every number it is drawn from. Two keys are equal only when all their numbers are, so a sprite is
/// never shown for an input it was not drawn from. Fixed capacity, no allocation.
class SpriteKey
{
public:
    static constexpr int capacity = 32;

    explicit SpriteKey(std::uint64_t kind) : m_kind(kind) {}

    /// Appends a number; a key that overflows its capacity matches no other (see `isValid`).
    SpriteKey& add(double value);
    /// Appends the four components of a colour.
    SpriteKey& add(const Rgb& color);

    bool isValid() const { return m_count <= capacity; }
    std::uint64_t hash() const;
    bool operator==(const SpriteKey& other) const;

private:
    std::uint64_t m_kind;
    std::array<double, capacity> m_values{};
    int m_count = 0;
};

/// Parts of the plant drawings that stay the same from frame to frame except for where they stand (a leaf
/// cluster's body, highlight and blurred shadow; a pine tier's shadow) are rendered once into an image and then
/// only drawn: translated, scaled and faded by the painter. Least recently used sprites go first when the images
/// outgrow the byte budget. Main thread only (asserted), like every drawing of the plant view.
class SpriteCache
{
public:
    /// The pieces of one growing plant at two resolution steps, with room for the shop's and the forest's.
    static constexpr std::size_t defaultByteBudget = std::size_t(12) << 20;

    explicit SpriteCache(std::size_t byteBudget = defaultByteBudget);
    SpriteCache(const SpriteCache&) = delete;
    SpriteCache& operator=(const SpriteCache&) = delete;

    /// The cache of the plant drawings.
    static SpriteCache& shared();

    /// Draws the sprite `key` at the painter's origin, scaled by `scale` about it. `render` draws the sprite at its
    /// full size about the origin, all of it inside `bounds` (shadows included); it runs when the cache holds no
    /// image of `key` at this resolution: the painter's device scale at full size, rounded up to a multiple of
    /// 0.25 (so a drawing that changes resolution, such as a window moving to another screen, gets a sharp
    /// sprite, while a tree growing through its sizes reuses a few), antialiased when the painter is. The
    /// painter's opacity applies as usual.
    void paint(QPainter& painter, const QRectF& bounds, const SpriteKey& key,
               const std::function<void(QPainter&)>& render, double scale = 1);

    /// The resolution a sprite is rendered at for a painter of device scale `deviceScale` (pixels per point):
    /// rounded up to a multiple of 0.25, at least 0.25.
    static double resolutionFor(double deviceScale);

    void clear();
    /// Lets the least recently used sprites go until the images take at most `bytes` (the newest stays).
    void trim(std::size_t bytes);
    std::size_t count() const { return m_entries.size(); }
    std::size_t bytes() const { return m_bytes; }
    /// How many sprites have been rendered since the cache was made (a miss renders one).
    std::uint64_t renders() const { return m_renders; }

private:
    struct Entry
    {
        SpriteKey key;
        double resolution;
        /// Whether the sprite was drawn antialiased, as the painter that asked for it draws.
        bool antialiased;
        QImage image;
        /// The image's top-left corner in sprite points.
        QPointF origin;
        /// The image resampled to the device size it was last drawn at without a turn.
        QImage fitted;
    };
    using EntryList = std::list<Entry>;

    void checkThread();
    EntryList::iterator find(const SpriteKey& key, std::uint64_t hash, double resolution, bool antialiased);
    void evict(std::size_t limit);

    std::size_t m_byteBudget;
    std::size_t m_bytes = 0;
    std::uint64_t m_renders = 0;
    /// Most recently used first.
    EntryList m_entries;
    std::unordered_multimap<std::uint64_t, EntryList::iterator> m_index;
    QThread* m_owner = nullptr;
};

} // namespace wren

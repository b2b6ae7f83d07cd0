/*
 * Hands out rendered pieces of a drawing as images, together with the device pixel to put them at.
 * A request tries an exact match in one hash index, then a slightly scaled match in a second one,
 * and last renders afresh, which may push older images out. One list holds the entries in order of
 * use and both indexes hold iterators into it, so an entry has to enter and leave all three
 * together. Drawing goes through the same lookup and falls back to the caller's own drawing code
 * when no image comes back.
 */
#include "Features/Focus/Art/DeviceSpriteCache.h"

#include "Features/Focus/Art/DeviceLayer.h"

#include <QPainter>

#include <algorithm>
#include <bit>
#include <cmath>
#include <optional>

namespace wren {

namespace {

std::uint64_t deviceSpriteHash(const SpriteKey& key, const std::array<double, 4>& linear, int fx, int fy,
                               bool antialiased)
{
    // The new key starts from the finished hash of `key`, not from its parts, so an equal hash
    // only narrows the search; the lookups compare the keys themselves before they reuse an image.
    SpriteKey whole(key.hash());
    for (double v : linear)
        whole.add(v);
    whole.add(double(fx)).add(double(fy)).add(antialiased ? 1.0 : 0.0);
    return whole.hash();
}

/// The hash of everything but the linear part, under which a growing drawing's images are found again.
std::uint64_t deviceSpriteShapeHash(const SpriteKey& key, int fx, int fy, bool antialiased)
{
    return SpriteKey(key.hash()).add(double(fx)).add(double(fy)).add(antialiased ? 1.0 : 0.0).hash();
}

/// Whether the linear part `a` is `b` scaled evenly (a growth step), not turned or sheared against it.
bool deviceSpriteScaledAlike(const std::array<double, 4>& a, const std::array<double, 4>& b)
{
    const double bb = b[0] * b[0] + b[1] * b[1] + b[2] * b[2] + b[3] * b[3];
    if (!(bb > 0))
        return false;
    // The least-squares factor that brings `b` closest to `a`. With b = {2, 0, 0, 2} and a =
    // {2.02, 0, 0, 2.02}, bb is 8 and k is 8.08 / 8 = 1.01, which leaves a residual of about 0.
    const double k = (a[0] * b[0] + a[1] * b[1] + a[2] * b[2] + a[3] * b[3]) / bb;
    double residual = 0;
    for (std::size_t i = 0; i < 4; ++i)
        residual = std::max(residual, std::abs(a[i] - k * b[i]));
    return residual <= 1e-9 * std::sqrt(bb);
}

/// How far apart, in device pixels, the linear parts `a` and `b` put the corner of `bounds` they part most at.
double deviceSpriteDrift(const std::array<double, 4>& a, const std::array<double, 4>& b, const QRectF& bounds)
{
    double drift = 0;
    // The difference of the two maps is linear, so it is longest at a corner and the inside needs
    // no test. Growing from scale 2 to 2.01 shifts the corner (80, 0) by 0.8 pixel, which still
    // allows reuse, but (120, 0) by 1.2.
    for (const QPointF& p : {bounds.topLeft(), bounds.topRight(), bounds.bottomLeft(), bounds.bottomRight()}) {
        // Qt maps (x, y) to (m11·x + m21·y, m12·x + m22·y).
        const double dx = (a[0] - b[0]) * p.x() + (a[2] - b[2]) * p.y();
        const double dy = (a[1] - b[1]) * p.x() + (a[3] - b[3]) * p.y();
        drift = std::max(drift, std::hypot(dx, dy));
    }
    return drift;
}

} // namespace

DeviceSpriteCache::DeviceSpriteCache(std::size_t byteBudget) : m_byteBudget(byteBudget) {}

DeviceSpriteCache& DeviceSpriteCache::forThisThread()
{
    thread_local DeviceSpriteCache cache;
    return cache;
}

void DeviceSpriteCache::clear()
{
    m_entries.clear();
    m_index.clear();
    m_shapeIndex.clear();
    m_bytes = 0;
}

void DeviceSpriteCache::eraseFrom(Index& index, std::uint64_t hash, EntryList::iterator entry)
{
    const auto [first, last] = index.equal_range(hash);
    for (auto it = first; it != last; ++it) {
        // Different entries can share a hash, so the iterator decides which one is dropped.
        if (it->second == entry) {
            index.erase(it);
            return;
        }
    }
}

// The budget itself stays as it was: later renders may fill the cache up to it again.
void DeviceSpriteCache::trim(std::size_t bytes)
{
    evict(bytes);
}

void DeviceSpriteCache::evict(std::size_t limit)
{
    // The newest entry stays even when it alone is over the budget: it is about to be drawn.
    while (m_bytes > limit && m_entries.size() > 1) {
        const auto last = std::prev(m_entries.end());
        // Both index entries go first, since finding them takes the hashes and the iterator that
        // `pop_back` ends.
        eraseFrom(m_index, last->hash, last);
        eraseFrom(m_shapeIndex, last->shapeHash, last);
        m_bytes -= static_cast<std::size_t>(last->image.sizeInBytes());
        m_entries.pop_back();
    }
}

DeviceSpriteCache::EntryList::iterator DeviceSpriteCache::findNear(const SpriteKey& key, std::uint64_t shapeHash,
                                                                   const Placement& placement, const QRectF& bounds)
{
    const auto [first, last] = m_shapeIndex.equal_range(shapeHash);
    for (auto it = first; it != last; ++it) {
        // The drift is measured from the transform the image was rendered at, not from its last
        // use, so small growth steps add up until they reach a pixel and a new image is made.
        const Entry& entry = *it->second;
        if (entry.placement.fractionX == placement.fractionX && entry.placement.fractionY == placement.fractionY &&
            entry.placement.antialiased == placement.antialiased && entry.key == key &&
            deviceSpriteScaledAlike(placement.linear, entry.placement.linear) &&
            deviceSpriteDrift(entry.placement.linear, placement.linear, bounds) < 1)
            return it->second;
    }
    return m_entries.end();
}

DeviceSpriteCache::Sprite DeviceSpriteCache::sprite(QPainter& painter, const QRectF& bounds, const SpriteKey& key,
                                                    const std::function<void(QPainter&)>& render)
{
    const QTransform device = painter.deviceTransform();
    const QPointF origin = device.map(QPointF(0, 0));
    if (!key.isValid() || !std::isfinite(origin.x()) || !std::isfinite(origin.y()) ||
        std::abs(origin.x()) > 1e6 || std::abs(origin.y()) > 1e6)
        return {};
    // The origin in 1/256 pixel, split into a whole pixel and its fraction.
    const auto fine = [](double v) { return static_cast<std::int64_t>(std::llround(v * 256)); };
    const std::int64_t fx = fine(origin.x());
    const std::int64_t fy = fine(origin.y());
    // The shift rounds down and the mask leaves 0...255, for negative origins too: -0.25 becomes
    // -64, so the whole pixel is -1 and the fraction 192, and -1 + 192/256 is -0.25 again.
    const QPoint whole(int(fx >> 8), int(fy >> 8));
    const Placement placement{{device.m11(), device.m12(), device.m21(), device.m22()},
                              int(fx & 255),
                              int(fy & 255),
                              painter.testRenderHint(QPainter::Antialiasing)};
    const std::uint64_t hash =
        deviceSpriteHash(key, placement.linear, placement.fractionX, placement.fractionY, placement.antialiased);

    const auto [first, last] = m_index.equal_range(hash);
    for (auto it = first; it != last; ++it) {
        if (it->second->placement == placement && it->second->key == key) {
            // Moving a list node keeps its iterators valid, so neither index has to change.
            m_entries.splice(m_entries.begin(), m_entries, it->second);
            // An image made with the origin in pixel (100, 50) and its corner at (90, 20) has the
            // offset (-10, -30); with the origin now in (103, 50) it goes to (93, 20).
            return {m_entries.front().image, whole + m_entries.front().offset};
        }
    }
    const std::uint64_t shapeHash =
        deviceSpriteShapeHash(key, placement.fractionX, placement.fractionY, placement.antialiased);
    if (const auto near = findNear(key, shapeHash, placement, bounds); near != m_entries.end()) {
        m_entries.splice(m_entries.begin(), m_entries, near);
        return {m_entries.front().image, whole + m_entries.front().offset};
    }

    std::optional<DeviceLayer> layer = DeviceLayer::render(painter, bounds, 0, render);
    // A failure is not stored, so the next call with this key tries to render again.
    if (!layer)
        return {};
    ++m_renders;
    m_bytes += static_cast<std::size_t>(layer->image().sizeInBytes());
    m_entries.push_front({key, placement, layer->image(), layer->origin() - whole, hash, shapeHash});
    m_index.emplace(hash, m_entries.begin());
    m_shapeIndex.emplace(shapeHash, m_entries.begin());
    const Sprite made{m_entries.front().image, layer->origin()};
    evict(m_byteBudget);
    return made;
}

void DeviceSpriteCache::paint(QPainter& painter, const QRectF& bounds, const SpriteKey& key,
                              const std::function<void(QPainter&)>& render)
{
    const Sprite found = sprite(painter, bounds, key, render);
    if (found.image.isNull()) {
        painter.save();
        render(painter);
        painter.restore();
        return;
    }
    DeviceLayer::drawAtDevicePixels(painter, found.image, found.position);
}

} // namespace wren

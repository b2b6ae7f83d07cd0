#include "Features/Focus/Art/SpriteCache.h"

#include "Features/Focus/Art/DeviceLayer.h"

#include <QCoreApplication>
#include <QPainter>
#include <QThread>

#include <bit>
#include <cmath>

namespace wren {

namespace {

std::uint64_t spriteHashMix(std::uint64_t hash, std::uint64_t value)
{
    // SplitMix64's finaliser over the running hash and the next word.
    std::uint64_t z = hash ^ (value + 0x9e3779b97f4a7c15ULL + (hash << 6) + (hash >> 2));
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

std::uint64_t spriteDoubleBits(double value)
{
    // +0 and −0 draw the same; every NaN is one value.
    if (value == 0)
        return 0;
    if (std::isnan(value))
        return 0x7ff8000000000000ULL;
    return std::bit_cast<std::uint64_t>(value);
}

std::uint64_t spriteEntryHash(const SpriteKey& key, double resolution, bool antialiased)
{
    return spriteHashMix(spriteHashMix(key.hash(), spriteDoubleBits(resolution)), antialiased ? 1 : 0);
}

/// The fitted copy shares the sprite's pixels when drawn at the sprite's own size.
std::size_t spriteFittedBytes(const QImage& image, const QImage& fitted)
{
    return fitted.isNull() || fitted.constBits() == image.constBits() ? 0
                                                                      : static_cast<std::size_t>(fitted.sizeInBytes());
}

/// Sprites larger than this are a broken transform, not a drawing: they are drawn directly.
constexpr double spriteMaxPixels = 4096;

} // namespace

SpriteKey& SpriteKey::add(double value)
{
    if (m_count < capacity)
        m_values[static_cast<size_t>(m_count)] = value;
    ++m_count;
    return *this;
}

SpriteKey& SpriteKey::add(const Rgb& color)
{
    return add(color.r).add(color.g).add(color.b).add(color.a);
}

std::uint64_t SpriteKey::hash() const
{
    std::uint64_t h = spriteHashMix(0, m_kind);
    h = spriteHashMix(h, static_cast<std::uint64_t>(m_count));
    for (int i = 0; i < m_count && i < capacity; ++i)
        h = spriteHashMix(h, spriteDoubleBits(m_values[static_cast<size_t>(i)]));
    return h;
}

bool SpriteKey::operator==(const SpriteKey& other) const
{
    if (!isValid() || !other.isValid() || m_kind != other.m_kind || m_count != other.m_count)
        return false;
    for (int i = 0; i < m_count; ++i) {
        const auto at = static_cast<size_t>(i);
        if (spriteDoubleBits(m_values[at]) != spriteDoubleBits(other.m_values[at]))
            return false;
    }
    return true;
}

SpriteCache::SpriteCache(std::size_t byteBudget) : m_byteBudget(byteBudget) {}

SpriteCache& SpriteCache::shared()
{
    static SpriteCache cache;
    return cache;
}

double SpriteCache::resolutionFor(double deviceScale)
{
    if (!(deviceScale > 0) || !std::isfinite(deviceScale))
        return 0.25;
    // A hair below a step counts as the step, so 2 from a product of rounded factors stays 2.
    return std::max(std::ceil(deviceScale * 4 - 1e-6), 1.0) / 4;
}

void SpriteCache::checkThread()
{
    QThread* current = QThread::currentThread();
    if (!m_owner) {
        const QCoreApplication* app = QCoreApplication::instance();
        m_owner = app ? app->thread() : current;
    }
    Q_ASSERT_X(current == m_owner, "SpriteCache", "sprites are drawn on the main thread only");
}

SpriteCache::EntryList::iterator SpriteCache::find(const SpriteKey& key, std::uint64_t hash, double resolution,
                                                   bool antialiased)
{
    const auto [first, last] = m_index.equal_range(hash);
    for (auto it = first; it != last; ++it) {
        if (it->second->resolution == resolution && it->second->antialiased == antialiased && it->second->key == key)
            return it->second;
    }
    return m_entries.end();
}

void SpriteCache::evict(std::size_t limit)
{
    // The newest entry stays even when it alone is over the budget: it is about to be drawn.
    while (m_bytes > limit && m_entries.size() > 1) {
        const Entry& oldest = m_entries.back();
        const std::uint64_t hash = spriteEntryHash(oldest.key, oldest.resolution, oldest.antialiased);
        const auto [first, last] = m_index.equal_range(hash);
        for (auto it = first; it != last; ++it) {
            if (it->second == std::prev(m_entries.end())) {
                m_index.erase(it);
                break;
            }
        }
        m_bytes -=
            static_cast<std::size_t>(oldest.image.sizeInBytes()) + spriteFittedBytes(oldest.image, oldest.fitted);
        m_entries.pop_back();
    }
}

void SpriteCache::trim(std::size_t bytes)
{
    checkThread();
    evict(bytes);
}

void SpriteCache::clear()
{
    checkThread();
    m_entries.clear();
    m_index.clear();
    m_bytes = 0;
}

void SpriteCache::paint(QPainter& painter, const QRectF& bounds, const SpriteKey& key,
                        const std::function<void(QPainter&)>& render, double scale)
{
    checkThread();
    const QTransform device = painter.deviceTransform();
    const double deviceScale = std::sqrt(std::abs(device.determinant()));
    const double resolution = resolutionFor(deviceScale);
    const QRectF pixelBounds(bounds.topLeft() * resolution, bounds.size() * resolution);
    if (!key.isValid() || bounds.isEmpty() || !std::isfinite(pixelBounds.left()) || !std::isfinite(pixelBounds.top()) ||
        pixelBounds.width() > spriteMaxPixels || pixelBounds.height() > spriteMaxPixels) {
        painter.save();
        painter.scale(scale, scale);
        render(painter);
        painter.restore();
        return;
    }

    const bool antialiased = painter.testRenderHint(QPainter::Antialiasing);
    const std::uint64_t hash = spriteEntryHash(key, resolution, antialiased);
    auto found = find(key, hash, resolution, antialiased);
    if (found == m_entries.end()) {
        const QRect pixels = pixelBounds.toAlignedRect();
        QImage image(pixels.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter sprite(&image);
            sprite.setRenderHints(painter.renderHints());
            sprite.translate(-pixels.left(), -pixels.top());
            sprite.scale(resolution, resolution);
            render(sprite);
        }
        ++m_renders;
        m_bytes += static_cast<std::size_t>(image.sizeInBytes());
        m_entries.push_front(
            {key, resolution, antialiased, std::move(image), QPointF(pixels.topLeft()) / resolution, {}});
        m_index.emplace(hash, m_entries.begin());
        found = m_entries.begin();
    } else if (found != m_entries.begin()) {
        m_entries.splice(m_entries.begin(), m_entries, found);
    }

    painter.save();
    painter.scale(scale, scale);
    painter.translate(found->origin);
    painter.scale(1 / resolution, 1 / resolution);
    const QTransform toDevice = painter.deviceTransform();
    const double ratio = toDevice.m11();
    if (toDevice.type() <= QTransform::TxScale && ratio > 0 && ratio == toDevice.m22() && ratio <= 1) {
        // Upright and not enlarged, as every steady frame of a plant is: the sprite resampled once to this size
        // and then copied at whole device pixels. Resampling every frame costs more than the rest of the tree, as
        // Qt hands large transformed images to its worker threads.
        // The resampled pixels follow from the size alone, so a ratio that rounds to the same size (a growing
        // plant's frames, a glide's) finds them again.
        const QSize size(std::max(1, qRound(found->image.width() * ratio)),
                         std::max(1, qRound(found->image.height() * ratio)));
        if (found->fitted.isNull() || found->fitted.size() != size) {
            m_bytes -= spriteFittedBytes(found->image, found->fitted);
            found->fitted = size == found->image.size()
                                ? found->image
                                : found->image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            m_bytes += spriteFittedBytes(found->image, found->fitted);
        }
        DeviceLayer::drawAtDevicePixels(painter, found->fitted,
                                        QPointF(std::round(toDevice.dx()), std::round(toDevice.dy())));
    } else {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QPointF(0, 0), found->image);
    }
    painter.restore();
    evict(m_byteBudget);
}

} // namespace wren

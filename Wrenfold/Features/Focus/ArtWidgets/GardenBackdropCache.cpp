/*
 * Keeps backdrops and shadows in two separate lists ordered by last use, both served by the same
 * templates. A lookup moves its entry to the front, and keeping a value inserts it there and trims
 * from the back, first by count and then by bytes. Values are shared pointers, so a caller still
 * holding a dropped entry can go on drawing it.
 */
#include "Features/Focus/ArtWidgets/GardenBackdropCache.h"

#include <QCoreApplication>
#include <QThread>

#include <algorithm>

namespace wren {

namespace {

void assertGardenCacheThread()
{
    // Passes when no application object exists, as there is then no main thread to compare with.
    Q_ASSERT(!QCoreApplication::instance() || QThread::currentThread() == QCoreApplication::instance()->thread());
}

/// The entry for `key`, moved to the front; null when there is none.
template <class Key, class Value>
std::shared_ptr<const Value> gardenCacheFind(std::vector<std::pair<Key, std::shared_ptr<const Value>>>& entries,
                                             const Key& key)
{
    assertGardenCacheThread();
    const auto found = std::find_if(entries.begin(), entries.end(), [&](const auto& entry) { return entry.first == key; });
    if (found == entries.end())
        return nullptr;
    // Moves the hit to the front and keeps the others in order: finding C in A, B, C gives C, A,
    // B.
    std::rotate(entries.begin(), found, found + 1);
    return entries.front().second;
}

std::size_t gardenImageBytes(const GardenBackdropCache::Backdrop& backdrop)
{
    return std::size_t(backdrop.below.sizeInBytes()) + std::size_t(backdrop.above.sizeInBytes());
}

std::size_t gardenImageBytes(const Shadow::Cast& shadow)
{
    return std::size_t(shadow.image.sizeInBytes());
}

template <class Key, class Value>
std::size_t gardenCacheBytes(const std::vector<std::pair<Key, std::shared_ptr<const Value>>>& entries)
{
    std::size_t bytes = 0;
    for (const auto& entry : entries)
        bytes += entry.second ? gardenImageBytes(*entry.second) : 0;
    return bytes;
}

template <class Key, class Value>
void gardenCacheKeep(std::vector<std::pair<Key, std::shared_ptr<const Value>>>& entries, const Key& key,
                     std::shared_ptr<const Value> value, std::size_t capacity)
{
    assertGardenCacheThread();
    // Drops an older value of the same key first, so a key never appears twice and takes up two
    // places.
    std::erase_if(entries, [&](const auto& entry) { return entry.first == key; });
    entries.insert(entries.begin(), {key, std::move(value)});
    if (entries.size() > capacity)
        entries.resize(capacity);
    // The newest entry survives even when it alone exceeds the budget. With 5 MB entries, a third
    // makes 15 MB against 12 MB, so the oldest goes and 10 MB stay.
    while (entries.size() > 1 && gardenCacheBytes(entries) > GardenBackdropCache::byteBudget)
        entries.pop_back();
}

} // namespace

GardenBackdropCache& GardenBackdropCache::shared()
{
    static GardenBackdropCache cache;
    return cache;
}

std::shared_ptr<const GardenBackdropCache::Backdrop> GardenBackdropCache::backdrop(const BackdropKey& key)
{
    return gardenCacheFind(m_backdrops, key);
}

void GardenBackdropCache::keepBackdrop(const BackdropKey& key, std::shared_ptr<const Backdrop> backdrop)
{
    gardenCacheKeep(m_backdrops, key, std::move(backdrop), capacity);
}

std::shared_ptr<const Shadow::Cast> GardenBackdropCache::shadow(const ShadowKey& key)
{
    return gardenCacheFind(m_shadows, key);
}

void GardenBackdropCache::keepShadow(const ShadowKey& key, std::shared_ptr<const Shadow::Cast> shadow)
{
    gardenCacheKeep(m_shadows, key, std::move(shadow), capacity);
}

std::size_t GardenBackdropCache::bytes() const
{
    // The budget applies to each list by itself, so this sum can exceed byteBudget.
    return gardenCacheBytes(m_backdrops) + gardenCacheBytes(m_shadows);
}

void GardenBackdropCache::clear()
{
    assertGardenCacheThread();
    m_backdrops.clear();
    m_shadows.clear();
}

} // namespace wren

#include "Features/Focus/Art/StillLayerCache.h"

#include "Features/Focus/Art/DeviceLayer.h"

#include <QPainter>

#include <array>
#include <cmath>
#include <optional>

namespace wren::StillLayerCache {

namespace {

struct StillLayerKey
{
    std::uint64_t content = 0;
    std::array<double, 4> linear{};
    /// Sub-pixel offset of the bounds' top-left corner in device pixels.
    QPointF fraction;
    bool operator==(const StillLayerKey&) const = default;
};

struct StillLayerEntry
{
    StillLayerKey key;
    QImage image;
    /// The image's top-left pixel relative to the bounds' top-left corner in device pixels (a whole number of
    /// pixels away from the corner's rounded-down position).
    QPointF offset;
    std::uint64_t lastUse = 0;
};

// A few entries cover the views of one window at one pixel ratio.
constexpr size_t stillLayerCacheSize = 8;

struct StillLayerStore
{
    std::array<StillLayerEntry, stillLayerCacheSize> entries;
    std::uint64_t uses = 0;
};

thread_local StillLayerStore store;

} // namespace

void clear()
{
    store = {};
}

void paint(QPainter& painter, const QRectF& bounds, std::uint64_t key, const std::function<void(QPainter&)>& group)
{
    const QTransform device = painter.deviceTransform();
    const QPointF corner = device.map(bounds.topLeft());
    if (!std::isfinite(corner.x()) || !std::isfinite(corner.y())) {
        painter.save();
        group(painter);
        painter.restore();
        return;
    }
    const QPointF whole(std::floor(corner.x()), std::floor(corner.y()));
    const StillLayerKey wanted{key, {device.m11(), device.m12(), device.m21(), device.m22()}, corner - whole};

    ++store.uses;
    StillLayerEntry* found = nullptr;
    StillLayerEntry* oldest = &store.entries[0];
    for (StillLayerEntry& entry : store.entries) {
        if (!entry.image.isNull() && entry.key == wanted) {
            found = &entry;
            break;
        }
        if (entry.lastUse < oldest->lastUse)
            oldest = &entry;
    }
    if (!found) {
        std::optional<DeviceLayer> layer = DeviceLayer::render(painter, bounds, 0, group);
        if (!layer) {
            painter.save();
            group(painter);
            painter.restore();
            return;
        }
        *oldest = {wanted, layer->image(), QPointF(layer->origin()) - whole, 0};
        found = oldest;
    }
    found->lastUse = store.uses;

    // At the device origin the image belongs to now: the same sub-pixel offset, moved by whole pixels.
    DeviceLayer::drawAtDevicePixels(painter, found->image, whole + found->offset);
}

} // namespace wren::StillLayerCache

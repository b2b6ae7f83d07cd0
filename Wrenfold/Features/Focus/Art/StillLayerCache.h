#pragma once

#include <QRectF>

#include <cstdint>
#include <functional>

class QPainter;

namespace wren::StillLayerCache {

/// Draws `group` (inside `bounds`) through a small per-thread cache of device-resolution images, for parts of a
/// drawing that stay still while the rest animates (the plant's ground shadow). A cached image is reused only
/// when `key` matches, which the caller guarantees fixes everything `group` draws, and the painter's device
/// transform matches in its linear part and in the sub-pixel offset of `bounds`; so the picture is the same
/// whether it was drawn now or reused. The image is blended as a plain blit, which also spares Qt's raster
/// engine from splitting a large gradient fill across its worker threads every frame.
void paint(QPainter& painter, const QRectF& bounds, std::uint64_t key, const std::function<void(QPainter&)>& group);

/// Lets go of this thread's images.
void clear();

} // namespace wren::StillLayerCache

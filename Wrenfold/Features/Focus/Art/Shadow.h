#pragma once

#include "Features/Focus/Art/ShadowStyle.h"

#include <QRectF>

#include <functional>

class QPainter;

namespace wren::Shadow {

/// Draws `content` (inside `bounds`) over its own shadow: the content's silhouette rendered at device
/// resolution, blurred, tinted and offset, then the content itself on top.
void paint(QPainter& painter, const QRectF& bounds, const ShadowStyle& style,
           const std::function<void(QPainter&)>& content);

} // namespace wren::Shadow

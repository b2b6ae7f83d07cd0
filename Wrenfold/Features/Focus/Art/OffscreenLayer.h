#pragma once

#include "Features/Focus/Art/ColorAdjust.h"

#include <QRectF>

#include <functional>
#include <optional>

class QPainter;

namespace wren::OffscreenLayer {

/// Draws `group` flattened into one layer: rendered at the painter's device transform into a
/// Format_ARGB32_Premultiplied image covering `bounds`, filtered by `adjust` and composited with `opacity`, so that
/// overlapping parts fade as one and the filters see the finished pixels. With opacity 1 and no filter the group
/// is drawn directly; with opacity 0 (or NaN) nothing is drawn.
void paint(QPainter& painter, const QRectF& bounds, double opacity, const std::optional<ColorAdjust>& adjust,
           const std::function<void(QPainter&)>& group);

} // namespace wren::OffscreenLayer

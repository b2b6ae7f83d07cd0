#pragma once

#include "Features/Focus/Art/ShadowStyle.h"

#include <QImage>
#include <QPointF>
#include <QRectF>

#include <functional>
#include <optional>

class QPainter;

namespace wren::Shadow {

/// A shadow ready to draw: its blurred, tinted pixels and where its top-left pixel lies in device pixels.
struct Cast
{
    QImage image;
    QPointF devicePosition;

    /// Draws it with the painter's opacity, clip and composition, whatever the painter's transform.
    void paint(QPainter& painter) const;
};

/// The shadow `paint` draws beneath `silhouette` (of which only the coverage counts), without drawing the
/// silhouette itself; none when it would draw no shadow. Lets a caller keep the shadow of a shape that outlives
/// what is drawn over it.
std::optional<Cast> cast(QPainter& painter, const QRectF& bounds, const ShadowStyle& style,
                         const std::function<void(QPainter&)>& silhouette);

/// Draws `content` (inside `bounds`) over its own shadow: the content's silhouette rendered at device
/// resolution, blurred, tinted and offset, then the content itself on top.
void paint(QPainter& painter, const QRectF& bounds, const ShadowStyle& style,
           const std::function<void(QPainter&)>& content);

} // namespace wren::Shadow

#pragma once

#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QRectF>
#include <QTransform>

#include <functional>
#include <optional>

class QPainter;

namespace wren {

/// A group of drawing rendered on its own, pixel for pixel at the resolution and transform the painter would
/// have drawn it with, so that a filter or a blur can work on its pixels before it is composited. Used by
/// `OffscreenLayer` and `Shadow`.
class DeviceLayer
{
public:
    /// Renders `group` (drawn in the painter's current coordinates, inside `bounds`) into a transparent
    /// Format_ARGB32_Premultiplied image covering `bounds` in device pixels plus `margin` pixels on every side.
    /// Nothing when the bounds are empty or not finite, the transform cannot be inverted, or the layer would be
    /// absurdly large; callers then draw the group directly.
    /// `recycled`, an image no one else holds, is drawn into instead of a new one when it has the layer's size.
    static std::optional<DeviceLayer> render(QPainter& painter, const QRectF& bounds, int margin,
                                             const std::function<void(QPainter&)>& group, QImage recycled = QImage());

    QImage& image() { return m_image; }
    const QImage& image() const { return m_image; }
    /// Where the image's top-left pixel lies, in device pixels.
    QPoint origin() const { return m_origin; }
    /// The painter's device transform when the layer was made.
    const QTransform& deviceTransform() const { return m_deviceTransform; }

    /// Draws `image` (of this layer's size) onto `painter` at the layer's place moved by `devicePixels`, with the
    /// painter's opacity, clip and composition; the painter's own transform is restored afterwards.
    void composite(QPainter& painter, const QImage& image, QPointF devicePixels = {}) const;

    /// Draws `image` with its top-left pixel at `devicePosition` in device pixels, whatever the painter's
    /// transform, which is restored afterwards.
    static void drawAtDevicePixels(QPainter& painter, const QImage& image, QPointF devicePosition);

private:
    QImage m_image;
    QPoint m_origin;
    QTransform m_deviceTransform;
};

} // namespace wren

#include "Features/Focus/Art/DeviceLayer.h"

#include <QPainter>

#include <cmath>

namespace wren {

namespace {

/// Larger than any window; a layer beyond it means a broken transform, not a drawing.
constexpr int deviceLayerMaxSide = 8192;

} // namespace

std::optional<DeviceLayer> DeviceLayer::render(QPainter& painter, const QRectF& bounds, int margin,
                                               const std::function<void(QPainter&)>& group, QImage recycled)
{
    const QTransform device = painter.deviceTransform();
    if (!device.isInvertible() || bounds.isEmpty())
        return std::nullopt;
    const QRectF mapped = device.mapRect(bounds);
    if (!std::isfinite(mapped.left()) || !std::isfinite(mapped.top()) || !std::isfinite(mapped.right()) ||
        !std::isfinite(mapped.bottom()) || mapped.width() > deviceLayerMaxSide || mapped.height() > deviceLayerMaxSide)
        return std::nullopt;

    const QRect pixels = mapped.toAlignedRect().adjusted(-margin, -margin, margin, margin);
    DeviceLayer layer;
    layer.m_origin = pixels.topLeft();
    layer.m_deviceTransform = device;
    if (recycled.size() == pixels.size() && recycled.format() == QImage::Format_ARGB32_Premultiplied &&
        recycled.devicePixelRatio() == 1)
        layer.m_image = std::move(recycled);
    else
        layer.m_image = QImage(pixels.size(), QImage::Format_ARGB32_Premultiplied);
    if (layer.m_image.isNull())
        return std::nullopt;
    layer.m_image.fill(Qt::transparent);

    QPainter inner(&layer.m_image);
    inner.setRenderHints(painter.renderHints());
    inner.setTransform(device * QTransform::fromTranslate(-pixels.left(), -pixels.top()));
    group(inner);
    inner.end();
    return layer;
}

void DeviceLayer::composite(QPainter& painter, const QImage& image, QPointF devicePixels) const
{
    drawAtDevicePixels(painter, image, QPointF(m_origin) + devicePixels);
}

void DeviceLayer::drawAtDevicePixels(QPainter& painter, const QImage& image, QPointF devicePosition)
{
    // The world transform that makes the device transform the identity: device = world ∘ (what lies below it).
    const QTransform world = painter.worldTransform();
    const QTransform below = world.inverted() * painter.deviceTransform();
    painter.save();
    painter.setWorldTransform(below.inverted());
    // Pixel for pixel there is nothing to smooth, and the hint would keep the raster engine off its direct blend:
    // it would fill the image line by line as spans, handing every large image to its thread pool and waiting.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(devicePosition, image);
    painter.restore();
}

} // namespace wren

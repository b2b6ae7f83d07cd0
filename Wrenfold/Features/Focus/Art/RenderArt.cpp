/*
 * Runs a paint callback on a fresh image and returns the result; the ratio is set before the
 * painter opens, so the callback draws in points.
 */
#include "Features/Focus/Art/RenderArt.h"

#include <QPainter>

#include <cmath>

namespace wren {

QImage renderArt(QSizeF size, double devicePixelRatio, const std::function<void(QPainter&)>& paint)
{
    // Zero, negative, infinite and NaN ratios fall back to 1.
    const double dpr = devicePixelRatio > 0 && std::isfinite(devicePixelRatio) ? devicePixelRatio : 1.0;
    const QSize pixels(static_cast<int>(std::ceil(std::max(size.width(), 0.0) * dpr)),
                       static_cast<int>(std::ceil(std::max(size.height(), 0.0) * dpr)));
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    // A new QImage holds uninitialised pixels, so it must be cleared before painting.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    paint(painter);
    painter.end();
    return image;
}

} // namespace wren

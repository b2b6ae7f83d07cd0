/*
 * Draws soft drop shadows by rendering a silhouette off screen, blurring its alpha and tinting the
 * result. cast does that work and returns pixels placed in device coordinates; paint draws them
 * first and the content over them. Nothing is cached here, so a caller that reuses a shadow has to
 * keep its Cast.
 */
#include "Features/Focus/Art/Shadow.h"

#include "Features/Focus/Art/DeviceLayer.h"
#include "Features/Focus/Art/GaussianBlur.h"

#include <QPainter>

#include <cmath>

namespace wren::Shadow {

namespace {

/// The silhouette's alpha, blurred, as premultiplied pixels of `color`.
QImage shadowTinted(const QImage& layer, double sigma, const Rgb& color)
{
    QImage mask = layer.convertToFormat(QImage::Format_Alpha8);
    GaussianBlur::blurMask(mask, sigma);
    QImage tinted(mask.size(), QImage::Format_ARGB32_Premultiplied);
    const QColor c = color.toQColor();
    const double alpha = c.alphaF();
    for (int y = 0; y < mask.height(); ++y) {
        const uchar* in = mask.constScanLine(y);
        auto* out = reinterpret_cast<QRgb*>(tinted.scanLine(y));
        for (int x = 0; x < mask.width(); ++x) {
            // A new QImage starts with undefined pixels, so the empty ones must be written too.
            if (in[x] == 0) {
                out[x] = 0;
                continue;
            }
            // Premultiplied: mask 128 with alpha 0.5 gives coverage 0.251, so red 200 is stored as
            // 50 and alpha as 64.
            const double coverage = in[x] / 255.0 * alpha;
            out[x] = qRgba(int(c.red() * coverage + 0.5), int(c.green() * coverage + 0.5),
                           int(c.blue() * coverage + 0.5), int(255 * coverage + 0.5));
        }
    }
    return tinted;
}

} // namespace

void Cast::paint(QPainter& painter) const
{
    DeviceLayer::drawAtDevicePixels(painter, image, devicePosition);
}

std::optional<Cast> cast(QPainter& painter, const QRectF& bounds, const ShadowStyle& style,
                         const std::function<void(QPainter&)>& silhouette)
{
    if (!(style.color.a > 0))
        return std::nullopt;
    // Blur and offset are in points; the device transform's scale turns them into pixels.
    const QTransform device = painter.deviceTransform();
    // The square root of the area factor ignores rotation and mirroring; for uneven scales it is
    // their geometric mean.
    const double scale = std::sqrt(std::abs(device.determinant()));
    const double sigma = GaussianBlur::sigmaForRadius(style.radius) * scale;
    const int margin = GaussianBlur::reach(sigma);
    std::optional<DeviceLayer> layer = DeviceLayer::render(painter, bounds, margin, silhouette);
    if (!layer)
        return std::nullopt;
    // Subtracting the mapped origin removes the translation: at a plain 2× scale, offset (0, 3)
    // becomes (0, 6) pixels.
    const QPointF shift = device.map(style.offset) - device.map(QPointF(0, 0));
    return Cast{shadowTinted(layer->image(), sigma, style.color), QPointF(layer->origin()) + shift};
}

void paint(QPainter& painter, const QRectF& bounds, const ShadowStyle& style,
           const std::function<void(QPainter&)>& content)
{
    // The content serves as silhouette here and is run again below, so it must draw the same each
    // time. Without a shadow it is still drawn.
    if (const std::optional<Cast> shadow = cast(painter, bounds, style, content))
        shadow->paint(painter);
    painter.save();
    content(painter);
    painter.restore();
}

} // namespace wren::Shadow

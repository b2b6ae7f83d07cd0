/*
 * Measures an image by walking its device pixels. The measuring methods go through one visitor,
 * which passes on only the pixels that count, and positions and sizes are divided by the saved
 * ratio at the end.
 */
#include "support/ImageProbe.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace wren::test {

// This format does not premultiply colour by opacity, so a half-transparent red still compares as
// full red. The ratio is read from the image as it was passed in, before the copy's own is reset.
ImageProbe::ImageProbe(QImage image, int minAlpha)
    : m_image(image.convertToFormat(QImage::Format_ARGB32)), m_minAlpha(minAlpha), m_ratio(image.devicePixelRatio())
{
    m_image.setDevicePixelRatio(1);
}

template <class Visit> void ImageProbe::forCounted(const QRect& pixels, Visit visit) const
{
    // Clipped to the image, so a region reaching outside is allowed; an empty result has its
    // bottom above its top and the loops do not run.
    const QRect area = pixels.intersected(m_image.rect());
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(m_image.constScanLine(y));
        for (int x = area.left(); x <= area.right(); ++x) {
            // Strictly above: with a minimum of 8, opacity 8 is skipped and 9 counts.
            if (qAlpha(line[x]) > m_minAlpha)
                visit(x, y, line[x]);
        }
    }
}

QRectF ImageProbe::opaqueBox() const
{
    return opaqueBox(QRectF(QPointF(0, 0), QSizeF(m_image.size()) / m_ratio));
}

QRectF ImageProbe::opaqueBox(const QRectF& region) const
{
    // Grown outwards to whole pixels: at ratio 2, a region from 1.25 that is 1 wide spans 2.5 to
    // 4.5 and takes in pixels 2 to 4.
    const QRect pixels = QRectF(region.topLeft() * m_ratio, region.size() * m_ratio).toAlignedRect();
    int left = std::numeric_limits<int>::max();
    int top = std::numeric_limits<int>::max();
    int right = -1;
    int bottom = -1;
    forCounted(pixels, [&](int x, int y, QRgb) {
        left = std::min(left, x);
        top = std::min(top, y);
        right = std::max(right, x);
        bottom = std::max(bottom, y);
    });
    if (right < 0)
        return {};
    // The last pixel belongs to the box, hence the added one: pixels 4 to 7 at ratio 2 give a box
    // from 2 that is 2 wide.
    return QRectF(left / m_ratio, top / m_ratio, (right - left + 1) / m_ratio, (bottom - top + 1) / m_ratio);
}

bool ImageProbe::contains(const QColor& color, int tolerance) const
{
    bool found = false;
    const QColor rgb = color.toRgb();
    forCounted(m_image.rect(), [&](int, int, QRgb pixel) {
        if (std::abs(qRed(pixel) - rgb.red()) <= tolerance && std::abs(qGreen(pixel) - rgb.green()) <= tolerance &&
            std::abs(qBlue(pixel) - rgb.blue()) <= tolerance)
            found = true;
    });
    return found;
}

double ImageProbe::meanSaturation() const
{
    double sum = 0;
    double weight = 0;
    forCounted(m_image.rect(), [&](int, int, QRgb pixel) {
        const double a = qAlpha(pixel) / 255.0;
        sum += QColor::fromRgb(pixel).hsvSaturationF() * a;
        weight += a;
    });
    // No counted pixels means no weight; zero is returned rather than dividing by it.
    return weight > 0 ? sum / weight : 0.0;
}

double ImageProbe::meanLuminance() const
{
    double sum = 0;
    double weight = 0;
    forCounted(m_image.rect(), [&](int, int, QRgb pixel) {
        const double a = qAlpha(pixel) / 255.0;
        sum += (0.2126 * qRed(pixel) + 0.7152 * qGreen(pixel) + 0.0722 * qBlue(pixel)) / 255.0 * a;
        weight += a;
    });
    return weight > 0 ? sum / weight : 0.0;
}

std::optional<QPointF> ImageProbe::centroid() const
{
    double sx = 0;
    double sy = 0;
    double weight = 0;
    forCounted(m_image.rect(), [&](int x, int y, QRgb pixel) {
        const double a = qAlpha(pixel) / 255.0;
        // A pixel's centre lies half a pixel in, so a lone pixel at 0 has its centre at 0.5.
        sx += (x + 0.5) * a;
        sy += (y + 0.5) * a;
        weight += a;
    });
    if (weight <= 0)
        return std::nullopt;
    return QPointF(sx / weight / m_ratio, sy / weight / m_ratio);
}

int ImageProbe::countedPixels() const
{
    int count = 0;
    forCounted(m_image.rect(), [&](int, int, QRgb) { ++count; });
    return count;
}

} // namespace wren::test

#include "Features/Focus/Art/ColorAdjust.h"

#include <QImage>

#include <algorithm>
#include <cmath>

namespace wren {

namespace {

// Rec. 709 luma weights.
constexpr double lumaRed = 0.2126;
constexpr double lumaGreen = 0.7152;
constexpr double lumaBlue = 0.0722;

template <class T> T adjustClamped(T value)
{
    // Written so that NaN gives 0.
    if (!(value > T(0)))
        return T(0);
    return value < T(1) ? value : T(1);
}

/// The three filters on one straight colour, in their order; `T` is double for colours and float for pixels.
template <class T> void adjustComponents(const ColorAdjust& adjust, T& r, T& g, T& b)
{
    if (adjust.saturation != 1) {
        const T s = T(adjust.saturation);
        const T luma = T(lumaRed) * r + T(lumaGreen) * g + T(lumaBlue) * b;
        r = adjustClamped(luma + s * (r - luma));
        g = adjustClamped(luma + s * (g - luma));
        b = adjustClamped(luma + s * (b - luma));
    }
    if (adjust.brightness != 0) {
        const T add = T(adjust.brightness);
        r = adjustClamped(r + add);
        g = adjustClamped(g + add);
        b = adjustClamped(b + add);
    }
    if (adjust.contrast != 1) {
        const T k = T(adjust.contrast);
        r = adjustClamped((r - T(0.5)) * k + T(0.5));
        g = adjustClamped((g - T(0.5)) * k + T(0.5));
        b = adjustClamped((b - T(0.5)) * k + T(0.5));
    }
}

} // namespace

Rgb ColorAdjust::apply(const Rgb& color) const
{
    Rgb out = color;
    adjustComponents(*this, out.r, out.g, out.b);
    return out;
}

void ColorAdjust::apply(QImage& image) const
{
    Q_ASSERT(image.format() == QImage::Format_ARGB32_Premultiplied);
    if (isIdentity())
        return;
    const int width = image.width();
    const int height = image.height();
    const qsizetype stride = image.bytesPerLine();
    uchar* const bits = image.bits();
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(bits + y * stride);
        for (int x = 0; x < width; ++x) {
            const QRgb pixel = line[x];
            const unsigned alpha = qAlpha(pixel);
            if (alpha == 0)
                continue;
            // Straight colour first: adding brightness to premultiplied components would lift the colour of
            // every edge pixel by the full amount instead of by its share.
            const float toStraight = alpha == 255 ? 1.0f / 255.0f : 1.0f / float(alpha);
            float r = float(qRed(pixel)) * toStraight;
            float g = float(qGreen(pixel)) * toStraight;
            float b = float(qBlue(pixel)) * toStraight;
            adjustComponents(*this, r, g, b);
            const float toPremultiplied = float(alpha);
            line[x] = qRgba(int(r * toPremultiplied + 0.5f), int(g * toPremultiplied + 0.5f),
                            int(b * toPremultiplied + 0.5f), int(alpha));
        }
    }
}

} // namespace wren

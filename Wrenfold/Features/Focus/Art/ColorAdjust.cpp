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

template<class T>
T adjustClamped(T value)
{
    // Written so that NaN gives 0.
    if (!(value > T(0)))
        return T(0);
    return value < T(1) ? value : T(1);
}

/// The three filters on one straight colour, in their order; `T` is double for colours and float for pixels.
template<class T>
void adjustComponents(const ColorAdjust& adjust, T& r, T& g, T& b)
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
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = line[x];
            const int alpha = qAlpha(pixel);
            if (alpha == 0)
                continue;
            // Straight colour first: adding brightness to premultiplied components would lift the colour of
            // every edge pixel by the full amount instead of by its share.
            const float unpremultiply = 1.0f / float(alpha);
            float r = float(qRed(pixel)) * unpremultiply;
            float g = float(qGreen(pixel)) * unpremultiply;
            float b = float(qBlue(pixel)) * unpremultiply;
            adjustComponents(*this, r, g, b);
            const float premultiply = float(alpha);
            line[x] = qRgba(int(r * premultiply + 0.5f), int(g * premultiply + 0.5f), int(b * premultiply + 0.5f),
                            alpha);
        }
    }
}

} // namespace wren

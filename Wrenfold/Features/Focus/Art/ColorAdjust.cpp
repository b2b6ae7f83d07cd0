#include "Features/Focus/Art/ColorAdjust.h"

#include <QImage>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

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

/// Saturation alone is linear in premultiplied components (the luma scales with the opacity like the colour), so
/// it runs on the stored pixels directly: no division per pixel, each result clamped to 0...alpha so that a
/// channel pushed below 0 or past the opacity never wraps round when stored as a byte. Four pixels at a time: the
/// animals saturate a layer of a quarter of a million pixels every frame this way.
void saturatePremultiplied(QImage& image, double saturation)
{
    // Single precision lanes: the plain SSE2 of every x86-64 multiplies them in one instruction (32-bit integer
    // lanes would need SSE4.1).
    using Lanes = std::int32_t __attribute__((vector_size(16)));
    using FloatLanes = float __attribute__((vector_size(16)));
    const float factor = float(saturation);
    const auto saturate = [factor](Lanes pixels) {
        const Lanes alphaBits = (pixels >> 24) & 0xff;
        const FloatLanes alpha = __builtin_convertvector(alphaBits, FloatLanes);
        const FloatLanes r = __builtin_convertvector((pixels >> 16) & 0xff, FloatLanes);
        const FloatLanes g = __builtin_convertvector((pixels >> 8) & 0xff, FloatLanes);
        const FloatLanes b = __builtin_convertvector(pixels & 0xff, FloatLanes);
        const FloatLanes luma = float(lumaRed) * r + float(lumaGreen) * g + float(lumaBlue) * b;
        const FloatLanes zero = {};
        const auto channel = [&](FloatLanes value) {
            FloatLanes moved = luma + (value - luma) * factor;
            moved = moved < zero ? zero : moved;
            moved = moved > alpha ? alpha : moved;
            return __builtin_convertvector(moved + 0.5f, Lanes);
        };
        return (alphaBits << 24) | (channel(r) << 16) | (channel(g) << 8) | channel(b);
    };
    const int width = image.width();
    const int height = image.height();
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        int x = 0;
        for (; x + 4 <= width; x += 4) {
            std::uint64_t pair[2];
            std::memcpy(pair, line + x, sizeof pair);
            if ((pair[0] | pair[1]) == 0)
                continue; // transparent: most of the layer
            Lanes pixels;
            std::memcpy(&pixels, line + x, sizeof pixels);
            pixels = saturate(pixels);
            std::memcpy(line + x, &pixels, sizeof pixels);
        }
        for (; x < width; ++x) {
            Lanes pixels = {std::int32_t(line[x]), 0, 0, 0};
            pixels = saturate(pixels);
            line[x] = QRgb(pixels[0]);
        }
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
    if (brightness == 0 && contrast == 1 && saturation >= 0 && saturation <= 64) {
        saturatePremultiplied(image, saturation);
        return;
    }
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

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

/// All three filters are affine in the premultiplied components: with a the opacity, saturation moves each toward
/// the luma of the premultiplied pixel (the luma scales with the opacity like the colour), brightness adds
/// `brightness`·a, and contrast stretches about 0.5·a; clamping the straight colour to 0...1 is clamping these to
/// 0...a. So the filters run on the stored pixels directly, with no division per pixel and nothing that could wrap
/// round when stored as a byte. Four pixels at a time: the garden adjusts its plant's layer of a quarter of a
/// million pixels every frame this way, and the animals saturate theirs. The factors must be finite.
void adjustPremultiplied(QImage& image, const QRect& area, const ColorAdjust& adjust)
{
    // Single precision lanes: the plain SSE2 of every x86-64 multiplies them in one instruction (32-bit integer
    // lanes would need SSE4.1).
    using Lanes = std::int32_t __attribute__((vector_size(16)));
    using FloatLanes = float __attribute__((vector_size(16)));
    const bool saturates = adjust.saturation != 1;
    const bool brightens = adjust.brightness != 0;
    const bool contrasts = adjust.contrast != 1;
    const float saturation = float(adjust.saturation);
    const float brightness = float(adjust.brightness);
    const float contrast = float(adjust.contrast);
    const auto filter = [=](Lanes pixels) {
        const Lanes alphaBits = (pixels >> 24) & 0xff;
        const FloatLanes alpha = __builtin_convertvector(alphaBits, FloatLanes);
        FloatLanes r = __builtin_convertvector((pixels >> 16) & 0xff, FloatLanes);
        FloatLanes g = __builtin_convertvector((pixels >> 8) & 0xff, FloatLanes);
        FloatLanes b = __builtin_convertvector(pixels & 0xff, FloatLanes);
        const FloatLanes zero = {};
        const auto clamped = [&](FloatLanes value) {
            value = value < zero ? zero : value;
            return value > alpha ? alpha : value;
        };
        if (saturates) {
            const FloatLanes luma = float(lumaRed) * r + float(lumaGreen) * g + float(lumaBlue) * b;
            r = clamped(luma + (r - luma) * saturation);
            g = clamped(luma + (g - luma) * saturation);
            b = clamped(luma + (b - luma) * saturation);
        }
        if (brightens) {
            const FloatLanes add = alpha * brightness;
            r = clamped(r + add);
            g = clamped(g + add);
            b = clamped(b + add);
        }
        if (contrasts) {
            const FloatLanes middle = alpha * 0.5f;
            r = clamped((r - middle) * contrast + middle);
            g = clamped((g - middle) * contrast + middle);
            b = clamped((b - middle) * contrast + middle);
        }
        const auto stored = [](FloatLanes value) { return __builtin_convertvector(value + 0.5f, Lanes); };
        return (alphaBits << 24) | (stored(r) << 16) | (stored(g) << 8) | stored(b);
    };
    const int width = area.width();
    for (int y = area.top(); y <= area.bottom(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y)) + area.left();
        int x = 0;
        for (; x + 4 <= width; x += 4) {
            std::uint64_t pair[2];
            std::memcpy(pair, line + x, sizeof pair);
            if ((pair[0] | pair[1]) == 0)
                continue; // transparent: most of the layer
            Lanes pixels;
            std::memcpy(&pixels, line + x, sizeof pixels);
            pixels = filter(pixels);
            std::memcpy(line + x, &pixels, sizeof pixels);
        }
        for (; x < width; ++x) {
            Lanes pixels = {std::int32_t(line[x]), 0, 0, 0};
            pixels = filter(pixels);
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
    apply(image, image.rect());
}

void ColorAdjust::apply(QImage& image, const QRect& area) const
{
    Q_ASSERT(image.format() == QImage::Format_ARGB32_Premultiplied);
    const QRect pixels = area & image.rect();
    if (isIdentity() || pixels.isEmpty())
        return;
    // Factors far beyond any look (or not numbers) take the careful path below.
    const auto sane = [](double factor, double limit) { return factor >= -limit && factor <= limit; };
    if (sane(saturation, 64) && sane(brightness, 64) && sane(contrast, 64)) {
        adjustPremultiplied(image, pixels, *this);
        return;
    }
    const int width = pixels.width();
    for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y)) + pixels.left();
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

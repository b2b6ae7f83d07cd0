/*
 * Blends two colours, either perceptually through OKLab or directly on the sRGB components. The
 * OKLab route undoes the sRGB curve, mixes the lightness and the two axes linearly, then converts
 * back and clamps. Both routes clamp the fraction first and hand back an input untouched at either
 * end.
 */
#include "Features/Focus/Art/ColorMix.h"

#include <algorithm>
#include <cmath>

namespace wren::ColorMix {

namespace {

double srgbToLinear(double c)
{
    // The straight segment near black also takes negative input, which the fractional power would
    // turn into NaN.
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double linearToSrgb(double c)
{
    return c <= 0.0031308 ? 12.92 * c : 1.055 * std::pow(c, 1.0 / 2.4) - 0.055;
}

double mixComponentClamped(double value)
{
    // NaN needs its own test because std::clamp would pass it through.
    return std::isnan(value) ? 0.0 : std::clamp(value, 0.0, 1.0);
}

} // namespace

OkLab toOkLab(const Rgb& color)
{
    const double r = srgbToLinear(color.r);
    const double g = srgbToLinear(color.g);
    const double b = srgbToLinear(color.b);
    const double l = std::cbrt(0.4122214708 * r + 0.5363325363 * g + 0.0514459929 * b);
    const double m = std::cbrt(0.2119034982 * r + 0.6806995451 * g + 0.1073969566 * b);
    const double s = std::cbrt(0.0883024619 * r + 0.2817188376 * g + 0.6299787005 * b);
    return {0.2104542553 * l + 0.7936177850 * m - 0.0040720468 * s,
            1.9779984951 * l - 2.4285922050 * m + 0.4505937099 * s,
            0.0259040371 * l + 0.7827717662 * m - 0.8086757660 * s};
}

Rgb fromOkLab(const OkLab& lab, double alpha)
{
    // Cubing undoes the cube root taken in toOkLab; the sign survives, so negative values are fine
    // here.
    const double l = std::pow(lab.l + 0.3963377774 * lab.a + 0.2158037573 * lab.b, 3);
    const double m = std::pow(lab.l - 0.1055613458 * lab.a - 0.0638541728 * lab.b, 3);
    const double s = std::pow(lab.l - 0.0894841775 * lab.a - 1.2914855480 * lab.b, 3);
    const double r = 4.0767416621 * l - 3.3077115913 * m + 0.2309699292 * s;
    const double g = -1.2684380046 * l + 2.6097574011 * m - 0.3413193965 * s;
    const double b = -0.0041960863 * l - 0.7034186147 * m + 1.7076147010 * s;
    // A mix can leave the sRGB range, so the linear value is clamped before the curve, and the
    // result again against rounding. Alpha passes through unclamped.
    return {mixComponentClamped(linearToSrgb(mixComponentClamped(r))),
            mixComponentClamped(linearToSrgb(mixComponentClamped(g))),
            mixComponentClamped(linearToSrgb(mixComponentClamped(b))), alpha};
}

Rgb mix(const Rgb& from, const Rgb& to, double fraction)
{
    const double f = mixComponentClamped(fraction);
    // Returning early skips the round trip through OKLab, whose rounding and clamping could alter
    // the colour.
    if (f <= 0)
        return from;
    if (f >= 1)
        return to;
    const OkLab a = toOkLab(from);
    const OkLab b = toOkLab(to);
    return fromOkLab({a.l + (b.l - a.l) * f, a.a + (b.a - a.a) * f, a.b + (b.b - a.b) * f},
                     from.a + (to.a - from.a) * f);
}

Rgb lerp(const Rgb& from, const Rgb& to, double fraction)
{
    const double f = mixComponentClamped(fraction);
    if (f <= 0)
        return from;
    if (f >= 1)
        return to;
    // From 0.2 to 0.6 at fraction 0.25 gives 0.3; alpha moves the same way.
    return {from.r + (to.r - from.r) * f, from.g + (to.g - from.g) * f, from.b + (to.b - from.b) * f,
            from.a + (to.a - from.a) * f};
}

} // namespace wren::ColorMix

#pragma once

#include "Features/Focus/Art/Rgb.h"

namespace wren::ColorMix {

/// A colour in the OKLab space: lightness and two opponent axes.
struct OkLab
{
    double l = 0;
    double a = 0;
    double b = 0;
};

OkLab toOkLab(const Rgb& color);
/// Back to sRGB, components clamped to 0...1.
Rgb fromOkLab(const OkLab& lab, double alpha = 1);

/// `from` moved `fraction` of the way toward `to` in OKLab, the one perceptual space of every colour mix in the
/// drawings ("25 % toward white"); opacity moves linearly. `fraction` is clamped to 0...1 and NaN keeps `from`,
/// so 0 gives `from` and 1 gives `to` exactly.
Rgb mix(const Rgb& from, const Rgb& to, double fraction);

/// The same in plain sRGB components, for the sky and hills, whose colour stops were tuned that way.
Rgb lerp(const Rgb& from, const Rgb& to, double fraction);

} // namespace wren::ColorMix

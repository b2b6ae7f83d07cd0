#pragma once

#include "Features/Focus/Art/Rgb.h"

#include <QTransform>

namespace wren {

/// The sizes and look of the parrot at one growth, in points about the centre of its 200 × 200 frame.
struct ParrotMetrics
{
    /// Growth clamped to 0...1 (NaN 0).
    double c = 0;
    /// The grey, fluffy chick below growth 0.35; the red adult from it.
    bool chick = true;
    /// Plumage of body and head.
    Rgb plumage;
    /// Head radius (32 to 26), body width (66 to 62) and height (70 to 88), tail feather length (34 to 88), eye
    /// diameter (13 to 10).
    double A = 32;
    double W = 66;
    double B = 70;
    double T = 34;
    double F = 13;
    /// The factor of the whole-drawing scale about (0, 82).
    double S = 0.62;

    static ParrotMetrics of(double growth);

    /// The whole-drawing transform: turned by `sway` degrees about (0, 80), then scaled by S about (0, 82).
    QTransform drawingTransform(double sway) const;
    /// Where the middle tail feather ends on the frame at rest: 82 + S (T − 32), below the frame when grown.
    double middleFeatherEnd() const;
};

} // namespace wren

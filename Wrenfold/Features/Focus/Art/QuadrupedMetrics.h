#pragma once

#include "Features/Focus/Art/AnimalDesign.h"
#include "Features/Focus/Art/Rgb.h"

#include <QPointF>

namespace wren {

/// The sizes of a four-legged animal at one growth, in points about the centre of its 200 × 200 frame.
struct QuadrupedMetrics
{
    /// Growth clamped to 0...1 (NaN 0).
    double g = 0;
    /// Body width and height, leg length and width, head radius.
    double W = 0;
    double H = 0;
    double L = 0;
    double w = 0;
    double R = 0;
    /// The body's centre y; its lowest point is at 91 − L, so the legs end at y = 84.
    double Y = 0;
    /// The factor of the whole-drawing scale about (0, 82).
    double S = 1;
    /// Eye size: 0.3 R for a baby, 0.24 R grown.
    double eye = 0;
    /// 1 − g: the cheeks show while it is above 0.3.
    double baby = 1;
    /// The coat mixed 18 % toward black, for the far legs.
    Rgb coatDark;
    /// The tail's reference point near the body's left end.
    QPointF tailPoint;
    /// The head group's centre before the bob.
    QPointF headCentre;

    static QuadrupedMetrics of(const AnimalDesign& design, double growth);
};

} // namespace wren

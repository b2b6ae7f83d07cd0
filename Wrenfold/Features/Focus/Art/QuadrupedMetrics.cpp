/*
 * Derives the sizes and anchor points of an animal from its design and growth, each size running
 * linearly from a baby share to the design's full value at g = 1.
 */
#include "Features/Focus/Art/QuadrupedMetrics.h"

#include "Features/Focus/Art/AnimalInputs.h"
#include "Features/Focus/Art/ColorMix.h"
#include "Features/Focus/Art/SystemColors.h"

namespace wren {

QuadrupedMetrics QuadrupedMetrics::of(const AnimalDesign& design, double growth)
{
    QuadrupedMetrics m;
    const double g = AnimalPose::clampedGrowth(growth);
    m.g = g;
    m.W = design.bodyW * (0.72 + 0.28 * g);
    m.H = design.bodyH * (0.78 + 0.22 * g);
    m.L = design.legL * (0.5 + 0.5 * g);
    m.w = design.legW * (0.9 + 0.1 * g);
    // Unlike the body and legs, the head shrinks with growth, from 1.32 headR to headR. It must be
    // set before the eye and the head centre, which use it.
    m.R = design.headR * (1.32 - 0.32 * g);
    m.Y = 91 - m.L - m.H / 2;
    m.S = (0.6 + 0.4 * g) * design.scale;
    m.eye = m.R * (0.3 - 0.06 * g);
    m.baby = 1 - g;
    m.coatDark = ColorMix::mix(design.coat, SystemColors::black, 0.18);
    m.tailPoint = QPointF(-10 - m.W / 2, m.Y - 6);
    m.headCentre = QPointF(m.W / 2 - 14 + m.R * (design.block ? 0.1 : 0.2), m.Y - 0.28 * m.H - 0.1 * m.R);
    return m;
}

} // namespace wren

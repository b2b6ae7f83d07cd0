/*
 * Derives the bee's sizes from one growth value, clamped first, and builds the transform that
 * places the whole drawing.
 */
#include "Features/Focus/Art/BeeMetrics.h"

#include "Features/Focus/Art/AnimalInputs.h"
#include "Features/Focus/Art/ArtTransform.h"

namespace wren {

BeeMetrics BeeMetrics::of(double growth)
{
    BeeMetrics m;
    const double c = AnimalPose::clampedGrowth(growth);
    m.c = c;
    m.L = 70 + 22 * c;
    m.D = 48 - 4 * c;
    m.E = 13 - 2 * c;
    m.S = 0.62 + 0.38 * c;
    m.stripes = c < 0.4 ? 2 : 3;
    // Needs L set above: growth 0 gives 35 − 10 = 25, growth 1 gives 46 − 10 = 36.
    m.hx = m.L / 2 - 10;
    m.wing = QSizeF(26 + 18 * c, 38 + 24 * c);
    return m;
}

QTransform BeeMetrics::drawingTransform(double hover) const
{
    return ArtTransform().offset(0, hover).scale(S, {0, 40}).transform();
}

} // namespace wren

/*
 * Turns growth into the parrot's measures: sizes change linearly, while the look switches at one
 * threshold.
 */
#include "Features/Focus/Art/ParrotMetrics.h"

#include "Features/Focus/Art/AnimalInputs.h"
#include "Features/Focus/Art/ArtTransform.h"

namespace wren {

ParrotMetrics ParrotMetrics::of(double growth)
{
    ParrotMetrics m;
    const double c = AnimalPose::clampedGrowth(growth);
    m.c = c;
    // Exactly 0.35 is already the adult.
    m.chick = c < 0.35;
    m.plumage = m.chick ? Rgb{0.8, 0.78, 0.8} : Rgb{0.88, 0.14, 0.16};
    m.A = 32 - 6 * c;
    m.W = 66 - 4 * c;
    m.B = 70 + 18 * c;
    m.T = 34 + 54 * c;
    m.F = 13 - 3 * c;
    m.S = 0.62 + 0.38 * c;
    return m;
}

QTransform ParrotMetrics::drawingTransform(double sway) const
{
    return ArtTransform().rotate(sway, {0, 80}).scale(S, {0, 82}).transform();
}

double ParrotMetrics::middleFeatherEnd() const
{
    // Maps the tip of the unturned feather; fully grown, T = 88 and S = 1 give 50 + 88 = 138.
    return drawingTransform(0).map(QPointF(-4, 50 + T)).y();
}

} // namespace wren

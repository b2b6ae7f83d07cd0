/*
 * Derives the yorkie's measures from one clamped growth value; positions are computed after the
 * sizes they depend on.
 */
#include "Features/Focus/Art/YorkieMetrics.h"

#include "Features/Focus/Art/AnimalInputs.h"

namespace wren {

YorkieMetrics YorkieMetrics::of(double growth)
{
    YorkieMetrics m;
    const double c = AnimalPose::clampedGrowth(growth);
    m.c = c;
    m.W = 66 + 32 * c;
    m.B = 46 + 6 * c;
    m.G = 13 + 9 * c;
    m.r = 38 - 8 * c;
    // Puts the body's lower edge at 94 − G: 81 at growth 0 and 72 at growth 1.
    m.Y = 94 - m.G - m.B / 2;
    m.S = (0.62 + 0.38 * c) * 0.98;
    m.tail = QSizeF(14 + 4 * c, 26 + 12 * c);
    const QPointF tailCentre(-2 - m.W / 2, m.Y - m.B / 2 - 6 - 6 * c);
    m.tailPivot = tailCentre + QPointF(0, m.tail.height() / 2);
    m.headCentre = QPointF(m.W / 2 - 14 + m.r / 4, m.Y - 0.3 * m.B - 0.12 * m.r);
    return m;
}

} // namespace wren

/*
 * Hands the leaves' duration to the one-shot overlay base and draws them in the kept colour at the
 * elapsed time paintAt receives.
 */
#include "Features/Focus/ArtWidgets/FallingLeaves.h"

#include "Features/Focus/Art/FallingLeavesArt.h"

namespace wren {

FallingLeaves::FallingLeaves(const Clock& clock, ArtEnvironment& environment, const Rgb& color, QObject* parent)
    : OneShotOverlay(clock, environment, FallingLeavesArt::durationSeconds, parent), m_color(color)
{
}

void FallingLeaves::paintAt(QPainter& painter, const QRectF& box, double elapsed)
{
    paintFallingLeaves(painter, box, m_color, elapsed);
}

} // namespace wren

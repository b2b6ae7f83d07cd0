/*
 * Supplies the picture and the duration for a one-shot overlay: the base takes the clock,
 * environment and length, and paintAt draws the burst for the elapsed time it is given.
 */
#include "Features/Focus/ArtWidgets/CelebrationBurst.h"

#include "Features/Focus/Art/CelebrationBurstArt.h"

#include <utility>

namespace wren {

CelebrationBurst::CelebrationBurst(const Clock& clock, ArtEnvironment& environment, std::vector<Rgb> colors,
                                   QObject* parent)
    : OneShotOverlay(clock, environment, CelebrationBurstArt::durationSeconds, parent), m_colors(std::move(colors))
{
}

void CelebrationBurst::paintAt(QPainter& painter, const QRectF& box, double elapsed)
{
    paintCelebrationBurst(painter, box, m_colors, elapsed);
}

} // namespace wren

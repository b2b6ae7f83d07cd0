/*
 * Draws each firefly as a fading halo with a small white core on top, taking position, size and
 * brightness afresh from the time and the index, so no state is kept between frames.
 */
#include "Features/Focus/Art/Fireflies.h"

#include "Features/Focus/Art/Gradients.h"
#include "Features/Focus/Art/Magic.h"
#include "Features/Focus/Art/SystemColors.h"

#include <QPainter>

#include <algorithm>

namespace wren {

int Fireflies::drawnCount(int count)
{
    return std::clamp(count, 0, Magic::maxFireflies);
}

void paintFireflies(QPainter& painter, const QRectF& box, const FirefliesParams& params)
{
    const int n = Fireflies::drawnCount(params.count);
    if (n == 0)
        return;
    painter.save();
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < n; ++i) {
        const Firefly fly = Magic::firefly(i, params.t);
        const QPointF centre(box.center().x() + fly.x, box.bottom() - fly.y);
        const double haloRadius = 3.4 * fly.size;
        Gradients::paintFadingDisc(
            painter, centre, haloRadius,
            Gradients::radial(centre, 0, haloRadius,
                              {params.color.withOpacity(0.75 * fly.brightness), params.color.withOpacity(0)}));
        const double coreRadius = 0.45 * fly.size;
        // The core keeps a base opacity of 0.4 and is capped at 1, which it reaches from a
        // brightness of about 0.86; at 0.5 it is 0.75.
        painter.setBrush(SystemColors::white.withOpacity(std::min(0.7 * fly.brightness + 0.4, 1.0)).toQColor());
        painter.drawEllipse(centre, coreRadius, coreRadius);
    }
    painter.restore();
}

} // namespace wren

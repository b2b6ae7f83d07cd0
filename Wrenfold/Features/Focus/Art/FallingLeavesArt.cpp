/*
 * Works out where each of six leaves is at a given moment and draws them. The painter asks for one
 * leaf's state at a time, skips those that have faded out and draws the rest in units of a
 * 200-unit frame fitted to the box. Nothing is kept between calls, so the elapsed time alone
 * decides the picture.
 */
#include "Features/Focus/Art/FallingLeavesArt.h"

#include "Features/Focus/Art/Easing.h"
#include "Features/Focus/Art/Leaf.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace wren {

namespace {

constexpr double fallingFrameSize = 200;

double fallingElapsedRead(double elapsed)
{
    // std::max(NaN, 0.0) would return the NaN, so it is tested first.
    return std::isnan(elapsed) ? 0.0 : std::max(elapsed, 0.0);
}

} // namespace

FallingLeafState fallingLeafState(int index, double elapsed)
{
    const FallingLeafSpec& leaf = FallingLeavesArt::leaves.at(static_cast<std::size_t>(index));
    const double f = Easing::easeIn((fallingElapsedRead(elapsed) - leaf.delay) / FallingLeavesArt::fallSeconds);
    FallingLeafState state;
    const QPointF before(leaf.startX, -leaf.startY);
    const QPointF after(leaf.startX + leaf.drift, -FallingLeavesArt::landingHeight);
    state.offset = before + (after - before) * f;
    state.rotation = leaf.spin * f;
    state.opacity = 1 - f;
    return state;
}

void paintFallingLeaves(QPainter& painter, const QRectF& box, const Rgb& color, double elapsed)
{
    const double k = std::min(box.width(), box.height()) / fallingFrameSize;
    // Written as a negation so that a NaN scale is turned away along with zero and negative ones.
    if (!(k > 0) || !std::isfinite(k))
        return;
    const QPointF foot(box.center().x(), box.bottom());
    for (int i = 0; i < static_cast<int>(FallingLeavesArt::leaves.size()); ++i) {
        const FallingLeafState state = fallingLeafState(i, elapsed);
        if (state.opacity <= 0)
            continue;
        painter.save();
        painter.setOpacity(painter.opacity() * state.opacity);
        // Frame units from here on, with the origin at the leaf's centre.
        painter.translate(foot);
        painter.scale(k, k);
        // The offset places the leaf's bottom centre; half a height more reaches its centre, so
        // the turn below pivots there. Leaf 0 starts at (−40, −120), with its centre at (−40,
        // −124).
        painter.translate(state.offset.x(), state.offset.y() - FallingLeavesArt::leafHeight / 2);
        painter.rotate(state.rotation);
        paintLeaf(painter,
                  QRectF(-FallingLeavesArt::leafWidth / 2, -FallingLeavesArt::leafHeight / 2, FallingLeavesArt::leafWidth,
                         FallingLeavesArt::leafHeight),
                  {color});
        painter.restore();
    }
}

} // namespace wren

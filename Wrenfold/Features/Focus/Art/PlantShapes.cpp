/*
 * Builds each plant outline as a QPainterPath with functions that share no state. Each takes its
 * edges and size from the rectangle, walks round the figure with lines and Bézier curves, and
 * returns the path for the caller to fill or stroke. Many points are fractions of the rectangle
 * and scale with it; others are fixed offsets and do not. A bend reaches the upper points of a
 * trunk or stem and leaves its foot in place, while a willow strand is held at its top.
 */
#include "Features/Focus/Art/PlantShapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace wren::PlantShapes {

// Each outline follows its design step by step; the comments name the steps where the geometry is not obvious.

QPainterPath leafShape(const QRectF& rect)
{
    const double midX = rect.center().x();
    const double midY = rect.center().y();
    const double h = rect.height();
    QPainterPath path;
    path.moveTo(rect.left(), midY);
    // A quadratic goes only halfway to its control point, so the controls can stand outside the
    // rectangle: with top 0 and height 10 the control is at −3, yet the upper edge peaks at y = 1.
    path.quadTo(QPointF(midX, rect.top() - 0.3 * h), QPointF(rect.right(), midY));
    path.quadTo(QPointF(midX, rect.bottom() + 0.3 * h), QPointF(rect.left(), midY));
    return path;
}

QPainterPath fanShape(const QRectF& rect)
{
    const double midX = rect.center().x();
    const double h = rect.height();
    QPainterPath path;
    path.moveTo(midX, rect.bottom());
    path.lineTo(rect.left(), rect.top() + 0.38 * h);
    path.quadTo(QPointF(midX, rect.top() - 0.34 * h), QPointF(rect.right(), rect.top() + 0.38 * h));
    path.closeSubpath();
    return path;
}

QPainterPath fanVeins(const QRectF& rect)
{
    const QPointF point(rect.center().x(), rect.bottom());
    QPainterPath path;
    // The veins stop at 0.18·h to stay under the arch of fanShape, which passes at about 0.17·h
    // over the outer two and 0.02·h over the middle one. A flatter arch would need shorter veins.
    for (double across : {0.18, 0.5, 0.82}) {
        path.moveTo(point);
        path.lineTo(rect.left() + across * rect.width(), rect.top() + 0.18 * rect.height());
    }
    return path;
}

QPainterPath pineTier(const QRectF& rect)
{
    const double midX = rect.center().x();
    const double midY = rect.center().y();
    const double w = rect.width();
    const double maxY = rect.bottom();
    // Corners and joints sit 6 above maxY; each scallop's control lies 4 below it, so it dips to 1 above maxY.
    const double scallop = w / 5;
    QPainterPath path;
    path.moveTo(midX, rect.top());
    path.quadTo(QPointF(midX + 0.18 * w, midY), QPointF(rect.right(), maxY - 6));
    // Runs from right to left and ends exactly on the left corner: a tier 100 wide has its joints
    // at 80, 60, 40, 20 and 0 from the left.
    for (int k = 1; k <= 5; ++k) {
        const double x = rect.right() - k * scallop;
        path.quadTo(QPointF(x + scallop / 2, maxY + 4), QPointF(x, maxY - 6));
    }
    path.quadTo(QPointF(midX - 0.18 * w, midY), QPointF(midX, rect.top()));
    path.closeSubpath();
    return path;
}

QPainterPath palmTrunk(const QRectF& rect, double bend)
{
    const double minX = rect.left();
    const double midY = rect.center().y();
    QPainterPath path;
    path.moveTo(minX + 12, rect.bottom());
    // The foot stays fixed, 18 wide, and the 8-wide top takes the whole bend. With 0.2·bend in the
    // control, the middle of each side moves by 0.5·0.2 + 0.25 = 0.35 of it.
    path.quadTo(QPointF(minX + 10 + 0.2 * bend, midY), QPointF(rect.right() - 10 + bend, rect.top()));
    path.lineTo(rect.right() - 2 + bend, rect.top() + 2);
    path.quadTo(QPointF(minX + 26 + 0.2 * bend, midY), QPointF(minX + 30, rect.bottom()));
    path.closeSubpath();
    return path;
}

QPainterPath elderTrunk(const QRectF& rect, double bend)
{
    const double minX = rect.left();
    const double maxX = rect.right();
    const double minY = rect.top();
    const double maxY = rect.bottom();
    const double w = rect.width();
    const double h = rect.height();
    const double b = bend;
    QPainterPath path;
    path.moveTo(minX, maxY);
    // No point up to 0.45·h above the ground takes any bend. Higher up the shares 0.2, 0.5 and 1
    // ease it in, and the right side uses the same shares at the same heights, so the top keeps
    // its width.
    path.cubicTo(QPointF(minX + 0.14 * w, maxY - 0.12 * h), QPointF(minX + 0.28 * w, maxY - 0.28 * h),
                 QPointF(minX + 0.2 * w, maxY - 0.45 * h));
    path.cubicTo(QPointF(minX + 0.12 * w + 0.2 * b, maxY - 0.62 * h),
                 QPointF(minX + 0.3 * w + 0.5 * b, maxY - 0.85 * h), QPointF(minX + 0.22 * w + b, minY));
    path.lineTo(maxX - 0.2 * w + b, minY);
    path.cubicTo(QPointF(maxX - 0.26 * w + 0.5 * b, maxY - 0.85 * h),
                 QPointF(maxX - 0.08 * w + 0.2 * b, maxY - 0.62 * h), QPointF(maxX - 0.16 * w, maxY - 0.45 * h));
    path.cubicTo(QPointF(maxX - 0.22 * w, maxY - 0.28 * h), QPointF(maxX - 0.12 * w, maxY - 0.12 * h),
                 QPointF(maxX, maxY));
    path.closeSubpath();
    return path;
}

QPainterPath elderRoots(const QRectF& rect)
{
    const double w = rect.width();
    const double h = rect.height();
    const double maxY = rect.bottom();
    QPainterPath path;
    path.moveTo(rect.left(), maxY);
    // A bell 0.9·h high plus root humps from the positive lobes of cos(6πt), fading outward.
    for (int i = 0; i <= 48; ++i) {
        // With 48 steps the lobe peaks at t = 1/3 and 2/3 fall on samples 16 and 32, where the
        // height is 0.9·0.66 + 0.35·0.89 ≈ 0.91·h. At both ends it is still about 0.15·h, so a
        // short upright edge joins the profile to the base corners.
        const double t = i / 48.0;
        const double u = t - 0.5;
        const double bell = std::exp(-(u / 0.26) * (u / 0.26));
        const double hump = std::max(std::cos(6 * std::numbers::pi * t), 0.0);
        const double fade = std::exp(-(2 * u) * (2 * u));
        path.lineTo(rect.left() + t * w, maxY - h * (0.9 * bell + 0.35 * hump * fade));
    }
    path.lineTo(rect.right(), maxY);
    path.closeSubpath();
    return path;
}

QPainterPath baobabTrunk(const QRectF& rect, double bend)
{
    const double minX = rect.left();
    const double maxX = rect.right();
    const double minY = rect.top();
    const double midY = rect.center().y();
    const double w = rect.width();
    const double h = rect.height();
    QPainterPath path;
    path.moveTo(minX + 0.02 * w, rect.bottom());
    path.cubicTo(QPointF(minX - 0.04 * w, midY + 0.25 * h), QPointF(minX + 0.18 * w + 0.3 * bend, minY + 0.3 * h),
                 QPointF(minX + 0.24 * w + bend, minY));
    path.lineTo(maxX - 0.24 * w + bend, minY);
    path.cubicTo(QPointF(maxX - 0.18 * w + 0.3 * bend, minY + 0.3 * h), QPointF(maxX + 0.04 * w, midY + 0.25 * h),
                 QPointF(maxX - 0.02 * w, rect.bottom()));
    path.closeSubpath();
    return path;
}

QPainterPath frondShape(const QRectF& rect)
{
    const double minX = rect.left();
    const double midY = rect.center().y();
    const double w = rect.width();
    const double h = rect.height();
    QPainterPath path;
    path.moveTo(minX, midY);
    // Six leaflets along a midrib that arches up and droops below midY at the tip.
    for (int i = 1; i <= 6; ++i) {
        const double t = i / 6.0;
        const double x = minX + w * t;
        // The sine lifts the midrib and the squared term makes it droop: at i = 3 it is 0.45·h −
        // 0.0875·h ≈ 0.36·h above midY, at i = 6 it is 0.35·h below.
        const double y = midY + std::sin(-std::numbers::pi * t) * (h * 0.5) * 0.9 + t * t * h * 0.35;
        path.quadTo(QPointF(x - (w / 6) * 0.5, y - 4), QPointF(x, y + 3));
    }
    path.lineTo(rect.right(), midY + 0.35 * h);
    path.quadTo(QPointF(rect.center().x(), rect.bottom()), QPointF(minX, midY));
    path.closeSubpath();
    return path;
}

QPainterPath willowStrand(const QRectF& rect, double bend)
{
    const double midX = rect.center().x();
    QPainterPath path;
    path.moveTo(midX, rect.top());
    // The control moves further than the foot, so the strand bows: a bend of 1 moves the foot by 5
    // and the middle by 0.5·8 + 0.25·5 = 5.25.
    path.quadTo(QPointF(midX + 8 * bend, rect.center().y()), QPointF(midX + 5 * bend, rect.bottom()));
    return path;
}

QPainterPath flowerStem(const QRectF& rect, double bend)
{
    const double midX = rect.center().x();
    QPainterPath path;
    path.moveTo(midX, rect.bottom());
    // The control straight above the foot makes the stem leave the ground upright.
    // PlantSprite::strokeStem cuts tall stems from its own copy of these three points, so change
    // both together or short and tall stems will differ in shape.
    path.quadTo(QPointF(midX, rect.center().y()), QPointF(midX + bend, rect.top()));
    return path;
}

QPainterPath tulipCup(const QRectF& rect)
{
    const double minX = rect.left();
    const double maxX = rect.right();
    const double minY = rect.top();
    const double w = rect.width();
    const double h = rect.height();
    const double midX = rect.center().x();
    QPainterPath path;
    path.moveTo(minX, minY);
    path.lineTo(minX + 0.25 * w, minY + 0.3 * h);
    path.lineTo(midX, minY);
    path.lineTo(maxX - 0.25 * w, minY + 0.3 * h);
    path.lineTo(maxX, minY);
    // 0.9·maxY of the absolute coordinate, as designed for origin-based rectangles.
    path.quadTo(QPointF(maxX + 0.05 * w, 0.9 * rect.bottom()), QPointF(midX, rect.bottom()));
    path.quadTo(QPointF(minX - 0.05 * w, 0.9 * rect.bottom()), QPointF(minX, minY));
    return path;
}

QPainterPath berryShape(const QRectF& rect)
{
    const double minX = rect.left();
    const double maxX = rect.right();
    const double minY = rect.top();
    const double maxY = rect.bottom();
    const double midX = rect.center().x();
    const double midY = rect.center().y();
    const double h = rect.height();
    // 0.8·midY, 0.9·maxX, 0.1·maxX and 0.8·maxY of the absolute coordinates, as designed.
    QPainterPath path;
    path.moveTo(midX, minY + 0.08 * h);
    path.quadTo(QPointF(maxX, minY), QPointF(maxX, 0.8 * midY));
    path.quadTo(QPointF(0.9 * maxX, 0.8 * maxY), QPointF(midX, maxY));
    // 0.1·maxX mirrors 0.9·maxX only when the left edge is 0: a berry from 0 to 20 both ways has
    // its lower controls at x = 18 and 2, y = 16.
    path.quadTo(QPointF(0.1 * maxX, 0.8 * maxY), QPointF(minX, 0.8 * midY));
    path.quadTo(QPointF(minX, minY), QPointF(midX, minY + 0.08 * h));
    return path;
}

} // namespace wren::PlantShapes

/*
 * Builds the outlines, gradients, pens and layer transforms that the animal drawings combine.
 * Apart from the blob, which is painted at once through `AnimalFill`, the functions only return
 * values and touch no painter. A part is usually outlined in a box at the origin and then put in
 * its place by a layer transform.
 */
#include "Features/Focus/Art/AnimalShapes.h"

#include "Features/Focus/Art/AnimalFill.h"
#include "Features/Focus/Art/ArtTransform.h"
#include "Features/Focus/Art/ColorMix.h"
#include "Features/Focus/Art/Gradients.h"
#include "Features/Focus/Art/SystemColors.h"

#include <QPainter>

#include <algorithm>

namespace wren::AnimalShapes {

QRadialGradient soft(const Rgb& color, double radius, const QRectF& box)
{
    const QPointF centre(box.left() + 0.35 * box.width(), box.top() + 0.28 * box.height());
    QRadialGradient gradient = Gradients::radial(
        centre, 0, radius,
        {ColorMix::mix(color, SystemColors::white, 0.28), color, ColorMix::mix(color, SystemColors::black, 0.24)});
    gradient.setSpread(QGradient::PadSpread);
    return gradient;
}

double blobRadius(QSizeF size)
{
    // Just enough to span a circle: with side 100 the light sits 26.6 from the middle, so the
    // farthest rim point is 76.6 away and the radius 80.
    return 0.8 * std::max(size.width(), size.height());
}

void paintBlob(QPainter& painter, const Rgb& color, const QRectF& box)
{
    AnimalFill::fillEllipse(painter, box, soft(color, blobRadius(box.size()), box));
}

QPainterPath pointedEarPath(const QRectF& rect)
{
    const double w = rect.width();
    // In a box 16 high at the origin this is 7.2, inside the arch; with its top at y = 100 it
    // would be 97.2, above the tip.
    const double controlY = 0.9 * rect.center().y();
    QPainterPath path;
    path.moveTo(rect.left(), rect.bottom());
    path.quadTo(QPointF(rect.left() + 0.1 * w, controlY), QPointF(rect.center().x(), rect.top()));
    path.quadTo(QPointF(rect.right() - 0.1 * w, controlY), QPointF(rect.right(), rect.bottom()));
    path.closeSubpath();
    return path;
}

QPainterPath crownPath(const QRectF& rect)
{
    const double w = rect.width();
    const double h = rect.height();
    QPainterPath path;
    path.moveTo(rect.left(), rect.bottom());
    path.lineTo(rect.left(), rect.top() + 0.25 * h);
    path.lineTo(rect.left() + 0.25 * w, rect.top() + 0.55 * h);
    path.lineTo(rect.center().x(), rect.top());
    path.lineTo(rect.right() - 0.25 * w, rect.top() + 0.55 * h);
    path.lineTo(rect.right(), rect.top() + 0.25 * h);
    path.lineTo(rect.right(), rect.bottom());
    path.closeSubpath();
    return path;
}

QPainterPath smileArcPath(const QRectF& rect, bool frown)
{
    const double endY = frown ? rect.bottom() : rect.top();
    const double controlY = frown ? rect.top() : rect.bottom();
    QPainterPath path;
    path.moveTo(rect.left(), endY);
    path.quadTo(QPointF(rect.center().x(), controlY), QPointF(rect.right(), endY));
    return path;
}

QTransform placeLayer(QSizeF size, QPointF centre, double degrees, QPointF anchor)
{
    const double w = size.width();
    const double h = size.height();
    ArtTransform place;
    // The turn must come first, while the anchor still means a point of the box at the origin. The
    // move is that of the unturned box, so an anchor off the centre keeps its place and the centre
    // swings round it: a 20 × 40 layer turned 90° about (0.5, 1) for centre (0, 0) has its middle
    // at (20, 20).
    if (degrees != 0)
        place.rotate(degrees, {anchor.x() * w, anchor.y() * h});
    place.offset(centre.x() - w / 2, centre.y() - h / 2);
    return place.transform();
}

// Only builds the pen; `AnimalFill::stroke` does the drawing. The width is in drawing units and
// scales with the painter.
QPen stroke(const Rgb& color, double width, Qt::PenCapStyle cap)
{
    QPen pen(color.toQColor(), width, Qt::SolidLine, cap, Qt::MiterJoin);
    // Qt's default limit is 2; mitred joins here mean the usual limit of 10.
    pen.setMiterLimit(10);
    return pen;
}

} // namespace wren::AnimalShapes

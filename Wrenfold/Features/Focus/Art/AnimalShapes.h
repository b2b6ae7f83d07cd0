#pragma once

#include "Features/Focus/Art/Rgb.h"

#include <QPainterPath>
#include <QPen>
#include <QPointF>
#include <QRadialGradient>
#include <QRectF>
#include <QTransform>

class QPainter;

namespace wren::AnimalShapes {

// What the animal drawings share: the soft lit fill of every rounded part, the blob, the small outlines, and the
// placement of a layer. A layer is laid out in the box (0, 0, width, height), turned about an anchor of that box
// and moved so that the box's centre lands on its place; the drawings work with their origin at the centre of
// the 200 × 200 frame, y down.

/// The soft radial fill of a rounded part filling `box`: `color` mixed 28 % toward white, `color`, `color` mixed
/// 24 % toward black, at 0, 0.5 and 1; centred at the unit point (0.35, 0.28) of `box`, the light falling from
/// the upper left; `radius` points to the last stop, which continues beyond it.
QRadialGradient soft(const Rgb& color, double radius, const QRectF& box);
/// The gradient radius of a blob: 0.8 × the larger side.
double blobRadius(QSizeF size);
/// An ellipse filling `box` with `soft(color, blobRadius)`.
void paintBlob(QPainter& painter, const Rgb& color, const QRectF& box);

/// A pointed arch with bulging sides and a straight base. Its control points sit at 0.9 × the rectangle's
/// absolute mid y, so build it in a rectangle at the origin and move the result.
QPainterPath pointedEarPath(const QRectF& rect);
/// A three-pointed crown: the outer points at a quarter of the height, the middle one at the top, the notches 55 %
/// down.
QPainterPath crownPath(const QRectF& rect);
/// One open curve across the top edge sagging to half the height (a smile), or across the bottom edge arching up
/// to half the height (a frown). Stroke it.
QPainterPath smileArcPath(const QRectF& rect, bool frown);

/// Places a layer laid out in (0, 0, size): turned `degrees` clockwise about the unit point `anchor` of that box
/// ((0.5, 0.5) its centre, (0.5, 1) the middle of its bottom edge), then moved so its centre lies at `centre`.
QTransform placeLayer(QSizeF size, QPointF centre, double degrees = 0, QPointF anchor = {0.5, 0.5});
/// The box a layer of `size` is laid out in.
inline QRectF layerBox(QSizeF size)
{
    return {QPointF(0, 0), size};
}
/// A pen of the drawings: `width` wide with `cap` ends and mitred joins at a miter limit of 10.
QPen stroke(const Rgb& color, double width, Qt::PenCapStyle cap);

/// Draws with `place` put in front of the painter's transform, restoring the painter afterwards.
template <class Draw> void inLayer(QPainter& painter, const QTransform& place, Draw draw);

} // namespace wren::AnimalShapes

#include <QPainter>

template <class Draw> void wren::AnimalShapes::inLayer(QPainter& painter, const QTransform& place, Draw draw)
{
    painter.save();
    painter.setTransform(place, true);
    draw();
    painter.restore();
}

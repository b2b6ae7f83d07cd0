#pragma once

#include <QBrush>
#include <QPainterPath>
#include <QPen>
#include <QRectF>

class QPainter;

namespace wren::AnimalFill {

// Fills for the animal drawings that keep a frame cheap. Qt's raster engine splits every fill with a gradient, a
// texture or a translucent colour that spans more than about 96 spans across its worker threads and waits for
// them; an animal has dozens of such soft parts, and the waking and waiting cost far more than the pixels. Opaque
// colours go to Qt as usual. The others, when the painter draws onto a premultiplied image without a clip (the
// animal's flattened layer), are rasterised by Qt as an opaque coverage mask, which it does inline, and then
// shaded and blended source-over here: the same picture, drawn on one thread. Anything else goes to Qt.

/// `path` filled with `brush` (a solid colour, or a linear or radial gradient with pad spread), at the painter's
/// opacity.
void fill(QPainter& painter, const QPainterPath& path, const QBrush& brush);
/// An ellipse filling `box`.
void fillEllipse(QPainter& painter, const QRectF& box, const QBrush& brush);
/// `path` stroked with `pen` (its colour, width, caps, joins and miter limit).
void stroke(QPainter& painter, const QPainterPath& path, const QPen& pen);

} // namespace wren::AnimalFill

#include "Features/Focus/Art/AnimalView.h"

#include "Features/Focus/Art/BeeArt.h"
#include "Features/Focus/Art/ColorAdjust.h"
#include "Features/Focus/Art/OffscreenLayer.h"
#include "Features/Focus/Art/ParrotArt.h"
#include "Features/Focus/Art/QuadrupedArt.h"
#include "Features/Focus/Art/YorkieArt.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace wren::AnimalView {

double seed(AnimalKind kind)
{
    return static_cast<int>(kind) * 0.37;
}

void paint(QPainter& painter, const QRectF& box, const AnimalParams& params, const DesignLookup& lookup)
{
    const double k = std::min(box.width(), box.height()) / 200;
    if (!(k > 0) || !std::isfinite(k))
        return;
    const AnimalInputs inputs{params.growth, params.time, params.asleep, seed(params.kind)};

    std::function<void(QPainter&)> drawing;
    switch (params.kind) {
    case AnimalKind::bee:
        drawing = [&](QPainter& p) { paintBee(p, box, inputs); };
        break;
    case AnimalKind::parrot:
        drawing = [&](QPainter& p) { paintParrot(p, box, inputs); };
        break;
    case AnimalKind::yorkie:
        drawing = [&](QPainter& p) { paintYorkie(p, box, YorkieParams{inputs}); };
        break;
    default: {
        std::optional<AnimalDesign> design = lookup(params.kind);
        if (!design)
            return;
        drawing = [&inputs, &box, design = *design](QPainter& p) { paintQuadruped(p, box, {design, inputs}); };
        break;
    }
    }

    // One layer at the painter's final device transform, so the plant view's scale is already in its pixels and
    // its tone then acts on the finished, saturated animal.
    const QPointF c = box.center();
    QRectF bounds(c.x() + k * flattenedBounds.left(), c.y() + k * flattenedBounds.top(), k * flattenedBounds.width(),
                  k * flattenedBounds.height());
    // Pixels that land outside the image being painted (or outside its clip) would be flattened and saturated for
    // nothing: the plant view's frame shows less than the animal's whole reach.
    if (painter.device() && painter.device()->devType() == QInternal::Image &&
        painter.deviceTransform().isInvertible()) {
        const QImage& target = *static_cast<const QImage*>(painter.device());
        bounds &= painter.deviceTransform().inverted().mapRect(QRectF(target.rect()));
    }
    if (painter.hasClipping())
        bounds &= painter.clipBoundingRect();
    if (bounds.isEmpty())
        return;
    OffscreenLayer::paint(painter, bounds, 1, ColorAdjust{saturation, 0, 1}, drawing);
}

} // namespace wren::AnimalView

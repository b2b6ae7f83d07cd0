#include "Features/Focus/Art/Leaf.h"

#include "Features/Focus/Art/BandedFill.h"
#include "Features/Focus/Art/ColorMix.h"
#include "Features/Focus/Art/Gradients.h"
#include "Features/Focus/Art/PlantShapes.h"
#include "Features/Focus/Art/SystemColors.h"

#include <QPainter>

namespace wren {

void paintLeaf(QPainter& painter, const QRectF& box, const LeafParams& params)
{
    const Rgb lighter = ColorMix::mix(params.color, SystemColors::white, 0.25);
    const Rgb darker = ColorMix::mix(params.color, SystemColors::black, 0.25);
    const QPainterPath shape = PlantShapes::leafShape(box);
    const QLinearGradient fill = Gradients::topToBottom(box, {lighter, params.color, darker});
    const QColor midrib = SystemColors::black.withOpacity(0.12).toQColor();
    // A turned leaf's edges are several spans a row: a large one goes down in bands that Qt keeps on this thread.
    // The midrib, a thin solid rectangle, stays whole: a turned rectangle's edge pixels shift at a band's edge.
    BandedFill::paint(painter, shape.controlPointRect().adjusted(-1, -1, 1, 1),
                      [&](QPainter& band) { band.fillPath(shape, fill); });
    painter.fillRect(QRectF(box.left(), box.center().y() - 0.5, box.width(), 1), midrib);
}

} // namespace wren

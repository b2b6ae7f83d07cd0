#include "Features/Focus/Art/Leaf.h"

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
    painter.fillPath(PlantShapes::leafShape(box), Gradients::topToBottom(box, {lighter, params.color, darker}));
    painter.fillRect(QRectF(box.left(), box.center().y() - 0.5, box.width(), 1),
                     SystemColors::black.withOpacity(0.12).toQColor());
}

} // namespace wren

/*
 * Fades and filters a group of drawing calls as one picture, choosing between direct drawing and
 * an intermediate image.
 */
#include "Features/Focus/Art/OffscreenLayer.h"

#include "Features/Focus/Art/DeviceLayer.h"

#include <QPainter>

namespace wren::OffscreenLayer {

void paint(QPainter& painter, const QRectF& bounds, double opacity, const std::optional<ColorAdjust>& adjust,
           const std::function<void(QPainter&)>& group)
{
    if (!(opacity > 0))
        return;
    const bool filtered = adjust && !adjust->isIdentity();
    if (opacity >= 1 && !filtered) {
        painter.save();
        // The save and restore around this call keep the group's painter changes from reaching the
        // caller.
        group(painter);
        painter.restore();
        return;
    }
    std::optional<DeviceLayer> layer = DeviceLayer::render(painter, bounds, 0, group);
    // Without a layer the group is still drawn, but unfiltered and with its parts fading one by
    // one.
    if (!layer) {
        painter.save();
        painter.setOpacity(painter.opacity() * std::min(opacity, 1.0));
        group(painter);
        painter.restore();
        return;
    }
    if (filtered)
        adjust->apply(layer->image());
    painter.save();
    // Multiplying keeps an outer fade: 0.5 outside and 0.4 here give 0.2.
    painter.setOpacity(painter.opacity() * std::min(opacity, 1.0));
    layer->composite(painter, layer->image());
    painter.restore();
}

} // namespace wren::OffscreenLayer

#include "Features/Focus/ArtWidgets/GardenRenderer.h"

#include <QPainter>

namespace wren {

void GardenRenderer::paint(QPainter& painter, const QRectF& card, const GardenParams& params,
                           const GardenContentPainter& content)
{
    const GardenLayout layout = gardenLayout(params, card.size());
    // The whole transform is part of the key, so a cached image always lands on the pixels it was drawn for.
    const QTransform device = QTransform::fromTranslate(card.left(), card.top()) * painter.deviceTransform();
    const BackdropKey key{card.size(),        device,           layout.sky,         layout.isNight,
                          layout.bodyAltitude, layout.bodyPosition, layout.bodyOpacity, layout.hillBlend,
                          layout.hillDim,      layout.glowIntensity, layout.saturation, layout.shadowOpacity,
                          layout.cloudsDraw};
    if (!m_key || !(*m_key == key)) {
        const QRectF withShadow = card.marginsAdded(GardenArt::shadowMargins);
        if (layout.cloudsDraw) {
            m_below = DeviceLayer::render(painter, withShadow, 0, [&](QPainter& p) {
                GardenArt::paintBackdrop(p, card, layout, GardenArt::BackdropPass::belowClouds);
            });
            m_above = DeviceLayer::render(painter, card, 0, [&](QPainter& p) {
                GardenArt::paintBackdrop(p, card, layout, GardenArt::BackdropPass::aboveClouds);
            });
        } else {
            m_below = DeviceLayer::render(painter, withShadow, 0, [&](QPainter& p) {
                GardenArt::paintBackdrop(p, card, layout, GardenArt::BackdropPass::whole);
            });
            m_above.reset();
        }
        m_key = key;
        ++m_backdropRenders;
    }

    if (m_below)
        m_below->composite(painter, m_below->image());
    else
        GardenArt::paintBackdrop(painter, card, layout,
                                 layout.cloudsDraw ? GardenArt::BackdropPass::belowClouds : GardenArt::BackdropPass::whole);
    if (layout.cloudsDraw) {
        GardenArt::paintClouds(painter, card, params, layout);
        if (m_above)
            m_above->composite(painter, m_above->image());
        else
            GardenArt::paintBackdrop(painter, card, layout, GardenArt::BackdropPass::aboveClouds);
    }
    GardenArt::paintFront(painter, card, params, layout, content);
}

} // namespace wren

#pragma once

#include "Features/Focus/Art/GardenArt.h"
#include "Features/Focus/ArtWidgets/GardenBackdropCache.h"

#include <QRectF>

#include <memory>
#include <optional>

class QPainter;

namespace wren {

/// Paints garden frames the way `GardenScene` shows them: the backdrop (the card's shadow, sky, stars, sun or
/// moon, hills and glow) comes from images kept until something it shows changes (the minute's sky, the size,
/// the pixel grid, the appearance, the glow, the weather), split in two around the clouds when clouds draw, and
/// shared with every other garden through `GardenBackdropCache`; the clouds, the content, the rain or snow, the
/// overlays and the veil are drawn afresh. Main thread only.
class GardenRenderer
{
public:
    /// One frame of the garden card at `card`, exactly as `paintGarden` would draw it.
    void paint(QPainter& painter, const QRectF& card, const GardenParams& params, const GardenContentPainter& content);

    /// How often this renderer drew its backdrop afresh, not finding it in the shared cache (for the tests of the
    /// caches).
    int backdropRenders() const { return m_backdropRenders; }

private:
    std::shared_ptr<const GardenBackdropCache::Backdrop> renderBackdrop(QPainter& painter, const QRectF& card,
                                                                        const GardenLayout& layout,
                                                                        const QTransform& placement) const;

    std::optional<GardenBackdropCache::BackdropKey> m_key;
    /// Null when the backdrop cannot be kept (a transform that cannot be inverted): it is drawn directly.
    std::shared_ptr<const GardenBackdropCache::Backdrop> m_backdrop;
    int m_backdropRenders = 0;
};

} // namespace wren

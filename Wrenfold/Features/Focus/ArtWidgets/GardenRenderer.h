#pragma once

#include "Features/Focus/Art/GardenArt.h"
#include "Features/Focus/ArtWidgets/GardenBackdropCache.h"

#include <QImage>
#include <QPainter>
#include <QRect>
#include <QRectF>
#include <QTransform>

#include <cstdint>
#include <memory>
#include <optional>

namespace wren {

/// Paints garden frames the way `GardenScene` shows them: the backdrop (the card's shadow, sky, stars, sun or
/// moon, hills and glow) comes from images kept until something it shows changes (the minute's sky, the size,
/// the pixel grid, the appearance, the glow, the weather), split in two around the clouds when clouds draw, and
/// shared with every other garden through `GardenBackdropCache`; the content's toned layer is kept while its
/// frame (named by the caller's generation) and its place stay the same, so a repaint of an overlay's region
/// composes it again instead of drawing the plant; the clouds, the rain or snow, the overlays and the veil are drawn
/// afresh. While rain or snow falls, the backdrop and the clouds are kept composed as one image for as long as the
/// clouds stand, so a frame of the falling drops copies the still layers once instead of blending them again.
/// Main thread only.
class GardenRenderer
{
public:
    /// One frame of the garden card at `card`, exactly as `paintGarden` would draw it. `contentGeneration` names
    /// the content's frame: the same number promises the same drawing; 0 keeps nothing.
    void paint(QPainter& painter, const QRectF& card, const GardenParams& params, const GardenContentPainter& content,
               std::uint64_t contentGeneration = 0);

    /// Draws the content's frame `contentGeneration` ahead of its paint, where the last paint placed the content,
    /// and keeps it for that paint. Returns where it differs from the frame kept before, in the last paint's
    /// coordinates (empty when no pixel changed), or nothing when no kept frame of the same placement, size and
    /// tone was there to compare with: then the caller repaints all the content may reach.
    std::optional<QRect> renderContentAhead(const QRectF& card, const GardenParams& params,
                                            const GardenContentPainter& content, std::uint64_t contentGeneration);

    /// The layout of `params` on a card of `size`, kept while nothing it is worked out from changes (the hour, the
    /// calendar, the sun times, the weather, the appearance, the glow, the content's scale, whether precipitation
    /// has a time, the size): every frame of the sway asks for it.
    const GardenLayout& layout(const GardenParams& params, QSizeF size);

    /// How often the content was drawn afresh (for the tests of its cache).
    int contentRenders() const { return m_contentRenders; }

    /// How often the backdrop and clouds were composed into the image rain frames copy (for the tests of it).
    int stillFrameRenders() const { return m_stillFrameRenders; }

    /// How often this renderer drew its backdrop afresh, not finding it in the shared cache (for the tests of the
    /// caches).
    int backdropRenders() const { return m_backdropRenders; }

private:
    /// The kept backdrop with the clouds of `params` between its two images.
    QImage composeStillFrame(QPainter::RenderHints hints, const QRectF& card, const GardenParams& params,
                             const GardenLayout& layout, const QTransform& placement) const;
    std::shared_ptr<const GardenBackdropCache::Backdrop> renderBackdrop(QPainter& painter, const QRectF& card,
                                                                        const GardenLayout& layout,
                                                                        const QTransform& placement) const;

    /// Everything the content's layer depends on besides its frame.
    struct ContentKey
    {
        std::uint64_t generation = 0;
        QTransform device;
        QRectF card;
        QRectF contentBox;
        double contentScale = 1;
        ColorAdjust adjust;
        double saturation = 1;
        bool shows = true;
        bool operator==(const ContentKey&) const = default;
    };

    /// Everything `gardenLayout` reads.
    struct LayoutKey
    {
        Instant date;
        Calendar calendar;
        std::optional<SunTimes> sunTimes;
        WeatherState weather;
        bool dark = false;
        std::optional<TreeSpecies> glowSpecies;
        double contentScale = 1;
        bool precipitationTimed = false;
        QSizeF size;
        /// Whether `params` on a card of `frameSize` give the layout this key was made for.
        bool matches(const GardenParams& params, QSizeF frameSize) const;
    };
    /// Draws the content afresh where the last paint placed it, keeping it untoned and toned.
    void renderKeptContent(QPainter& painter, const QRectF& card, const GardenParams& params,
                           const GardenLayout& layout, const GardenContentPainter& content);
    /// Keeps `untoned` as the content's frame, with its toned copy to show.
    void keepContent(std::optional<DeviceLayer> untoned, const GardenLayout& layout);

    /// Everything the composed backdrop and clouds depend on besides the backdrop (a new one forgets them).
    struct StillFrameKey
    {
        QPainter::RenderHints hints;
        WeatherState weather;
        double cloudTime = 0;
        Rgb cloudTint;
        double saturation = 1;
        bool operator==(const StillFrameKey&) const = default;
    };

    std::optional<GardenBackdropCache::BackdropKey> m_key;
    std::optional<StillFrameKey> m_stillFrameKey;
    /// The backdrop below the clouds, the clouds and the backdrop above them, at the below image's place.
    QImage m_stillFrame;
    int m_stillFrameRenders = 0;
    ContentKey contentKey(std::uint64_t generation, const QTransform& device, const QRectF& card,
                          const GardenParams& params, const GardenLayout& layout) const;

    std::optional<LayoutKey> m_layoutKey;
    GardenLayout m_layout;
    std::optional<ContentKey> m_contentKey;
    /// The render hints of the last paint, which an ahead frame is drawn with.
    QPainter::RenderHints m_contentHints;
    /// The content's kept frame as it is shown (toned), and the same before its tone, pixel for pixel.
    std::optional<DeviceLayer> m_content;
    QImage m_untonedContent;
    /// The untoned frame before the kept one, drawn over for the next.
    QImage m_spareContent;
    /// What the painter of a frame drawn ahead paints on (it draws nothing there itself).
    QImage m_placementScratch;
    int m_contentRenders = 0;
    /// Null when the backdrop cannot be kept (a transform that cannot be inverted): it is drawn directly.
    std::shared_ptr<const GardenBackdropCache::Backdrop> m_backdrop;
    int m_backdropRenders = 0;
};

} // namespace wren

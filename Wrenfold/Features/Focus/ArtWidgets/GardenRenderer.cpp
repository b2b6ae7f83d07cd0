#include "Features/Focus/ArtWidgets/GardenRenderer.h"

#include "Features/Focus/Art/DeviceLayer.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace wren {

namespace {

/// Beyond this a device position is not a place on a screen; such a frame is drawn without the caches.
constexpr double gardenRendererMaxDevicePosition = 1e8;

/// The whole device pixels of `point`, if it is a sane device position.
std::optional<QPoint> gardenWholePixels(QPointF point)
{
    if (!(std::abs(point.x()) < gardenRendererMaxDevicePosition) ||
        !(std::abs(point.y()) < gardenRendererMaxDevicePosition))
        return std::nullopt;
    return QPoint(static_cast<int>(std::floor(point.x())), static_cast<int>(std::floor(point.y())));
}

/// The bounding rectangle of the pixels in which two images of the same size and format differ.
QRect gardenChangedPixels(const QImage& before, const QImage& after)
{
    int top = -1;
    int bottom = -1;
    int left = after.width();
    int right = -1;
    const qsizetype rowBytes = qsizetype(after.width()) * 4;
    for (int y = 0; y < after.height(); ++y) {
        const auto* was = reinterpret_cast<const quint32*>(before.constScanLine(y));
        const auto* now = reinterpret_cast<const quint32*>(after.constScanLine(y));
        if (std::memcmp(was, now, std::size_t(rowBytes)) == 0)
            continue;
        if (top < 0)
            top = y;
        bottom = y;
        int first = 0;
        while (was[first] == now[first])
            ++first;
        int last = after.width() - 1;
        while (was[last] == now[last])
            --last;
        left = std::min(left, first);
        right = std::max(right, last);
    }
    if (top < 0)
        return {};
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

} // namespace

bool GardenRenderer::LayoutKey::matches(const GardenParams& params, QSizeF frameSize) const
{
    return date == params.date && calendar == params.calendar && sunTimes == params.sunTimes &&
           weather == params.weather && dark == params.dark && glowSpecies == params.glowSpecies &&
           contentScale == params.contentScale && precipitationTimed == params.precipitationTime.has_value() &&
           size.width() == frameSize.width() && size.height() == frameSize.height();
}

const GardenLayout& GardenRenderer::layout(const GardenParams& params, QSizeF size)
{
    // Compared in place: a key built for every frame would copy the calendar's zone and locale.
    if (!m_layoutKey || !m_layoutKey->matches(params, size)) {
        m_layout = gardenLayout(params, size);
        m_layoutKey = LayoutKey{params.date,        params.calendar,     params.sunTimes,
                                params.weather,     params.dark,         params.glowSpecies,
                                params.contentScale, params.precipitationTime.has_value(), size};
    }
    return m_layout;
}

void GardenRenderer::paint(QPainter& painter, const QRectF& card, const GardenParams& params,
                           const GardenContentPainter& content, std::uint64_t contentGeneration)
{
    const GardenLayout& layout = this->layout(params, card.size());
    // The kept images are drawn in a placement without the whole device pixels of the card's corner, so any card
    // of the same size, scale and pixel phase can use them wherever it lies in its window.
    const QTransform device = painter.deviceTransform();
    const std::optional<QPoint> whole = gardenWholePixels(device.map(card.topLeft()));
    if (whole) {
        const QTransform placement = device * QTransform::fromTranslate(-whole->x(), -whole->y());
        const GardenBackdropCache::BackdropKey key{
            card,           placement,        layout.sky,           layout.isNight,  layout.bodyAltitude,
            layout.bodyPosition, layout.bodyOpacity, layout.hillBlend, layout.hillDim, layout.glowIntensity,
            layout.saturation,   layout.shadowOpacity, layout.cloudsDraw};
        if (!m_key || !(*m_key == key)) {
            GardenBackdropCache& cache = GardenBackdropCache::shared();
            m_backdrop = cache.backdrop(key);
            if (!m_backdrop) {
                m_backdrop = renderBackdrop(painter, card, layout, placement);
                ++m_backdropRenders;
                if (m_backdrop)
                    cache.keepBackdrop(key, m_backdrop);
            }
            m_key = key;
            m_stillFrameKey.reset();
        }
    } else {
        m_key.reset();
        m_backdrop.reset();
        m_stillFrameKey.reset();
    }

    const QPoint shift = whole.value_or(QPoint());
    // Rain falls at ten frames a second over clouds that move at three: its frames copy the still layers composed.
    if (m_backdrop && layout.cloudsDraw && layout.precipitationDraws) {
        const StillFrameKey stillKey{painter.renderHints(), params.weather, params.cloudTime, layout.cloudTint,
                                     layout.saturation};
        if (!m_stillFrameKey || !(*m_stillFrameKey == stillKey)) {
            m_stillFrame = composeStillFrame(painter.renderHints(), card, params, layout, m_key->placement);
            m_stillFrameKey = stillKey;
            ++m_stillFrameRenders;
        }
        DeviceLayer::drawAtDevicePixels(painter, m_stillFrame, QPointF(m_backdrop->belowOrigin + shift));
    } else {
        // Nothing kept for a frame that does not use it.
        m_stillFrameKey.reset();
        m_stillFrame = QImage();
        if (m_backdrop)
            DeviceLayer::drawAtDevicePixels(painter, m_backdrop->below, QPointF(m_backdrop->belowOrigin + shift));
        else
            GardenArt::paintBackdrop(painter, card, layout,
                                     layout.cloudsDraw ? GardenArt::BackdropPass::belowClouds
                                                       : GardenArt::BackdropPass::whole);
        if (layout.cloudsDraw) {
            GardenArt::paintClouds(painter, card, params, layout);
            if (m_backdrop)
                DeviceLayer::drawAtDevicePixels(painter, m_backdrop->above, QPointF(m_backdrop->aboveOrigin + shift));
            else
                GardenArt::paintBackdrop(painter, card, layout, GardenArt::BackdropPass::aboveClouds);
        }
    }
    // Layer 7, the content, from its kept layer while nothing it shows has changed.
    const ContentKey contentKey = this->contentKey(contentGeneration, device, card, params, layout);
    m_contentHints = painter.renderHints();
    if (contentGeneration == 0 || !m_contentKey || !(*m_contentKey == contentKey)) {
        renderKeptContent(painter, card, params, layout, content);
        m_contentKey = contentGeneration != 0 ? std::optional<ContentKey>(contentKey) : std::nullopt;
    }
    if (m_content)
        GardenArt::compositeContent(painter, *m_content, params);
    GardenArt::paintOverContent(painter, card, params, layout);
}

GardenRenderer::ContentKey GardenRenderer::contentKey(std::uint64_t generation, const QTransform& device,
                                                     const QRectF& card, const GardenParams& params,
                                                     const GardenLayout& layout) const
{
    return {generation,          device,           card, layout.contentBox, layout.contentScale, layout.contentAdjust,
            layout.saturation, params.contentOpacity > 0};
}

void GardenRenderer::renderKeptContent(QPainter& painter, const QRectF& card, const GardenParams& params,
                                       const GardenLayout& layout, const GardenContentPainter& content)
{
    std::optional<DeviceLayer> untoned =
        GardenArt::renderUntonedContent(painter, card, params, layout, content, std::move(m_untonedContent));
    m_spareContent = QImage();
    ++m_contentRenders;
    keepContent(std::move(untoned), layout);
}

void GardenRenderer::keepContent(std::optional<DeviceLayer> untoned, const GardenLayout& layout)
{
    QImage toned = m_content ? std::move(m_content->image()) : QImage();
    m_content = std::move(untoned);
    m_untonedContent = QImage();
    if (!m_content)
        return;
    // The untoned frame is kept for the next one to be compared with; the shown one is its copy, toned.
    QImage& image = m_content->image();
    if (toned.size() == image.size() && toned.format() == image.format() && toned.isDetached() &&
        toned.bytesPerLine() == image.bytesPerLine())
        std::memcpy(toned.bits(), image.constBits(), std::size_t(image.sizeInBytes()));
    else
        toned = image.copy();
    m_untonedContent = std::exchange(image, std::move(toned));
    GardenArt::contentTone(layout).apply(image);
}

std::optional<QRect> GardenRenderer::renderContentAhead(const QRectF& card, const GardenParams& params,
                                                        const GardenContentPainter& content,
                                                        std::uint64_t contentGeneration)
{
    if (contentGeneration == 0 || !m_contentKey || !m_content || m_content->image().isNull() ||
        m_untonedContent.isNull())
        return std::nullopt;
    const GardenLayout& layout = this->layout(params, card.size());
    ContentKey key = contentKey(contentGeneration, m_contentKey->device, card, params, layout);
    ContentKey kept = *m_contentKey;
    kept.generation = contentGeneration;
    if (!(key == kept))
        return std::nullopt;
    // A painter whose device transform is the last paint's, for the content to render with. Its image is kept, and
    // with it the paint engine Qt builds for an image, rather than built again every frame.
    if (m_placementScratch.isNull())
        m_placementScratch = QImage(1, 1, QImage::Format_ARGB32_Premultiplied);
    QPainter placed(&m_placementScratch);
    placed.setRenderHints(m_contentHints);
    placed.setTransform(key.device);
    std::optional<DeviceLayer> layer =
        GardenArt::renderUntonedContent(placed, card, params, layout, content, std::move(m_spareContent));
    m_spareContent = QImage();
    placed.end();
    ++m_contentRenders;
    if (!layer || layer->origin() != m_content->origin() || layer->image().size() != m_untonedContent.size()) {
        keepContent(std::move(layer), layout);
        m_contentKey = key;
        return std::nullopt;
    }
    const QRect changed = gardenChangedPixels(m_untonedContent, layer->image());
    // The frame before is drawn over for the next one.
    m_spareContent = std::exchange(m_untonedContent, std::move(layer->image()));
    m_contentKey = key;
    if (changed.isEmpty())
        return QRect();
    // Only the changed pixels take the new frame, toned; the tone works on each pixel alone.
    QImage& shown = m_content->image();
    const qsizetype rowBytes = qsizetype(changed.width()) * 4;
    for (int y = changed.top(); y <= changed.bottom(); ++y)
        std::memcpy(reinterpret_cast<quint32*>(shown.scanLine(y)) + changed.left(),
                    reinterpret_cast<const quint32*>(m_untonedContent.constScanLine(y)) + changed.left(),
                    std::size_t(rowBytes));
    GardenArt::contentTone(layout).apply(shown, changed);
    const QRectF pixels = QRectF(changed.translated(m_content->origin()));
    return key.device.inverted().mapRect(pixels).toAlignedRect();
}

QImage GardenRenderer::composeStillFrame(QPainter::RenderHints hints, const QRectF& card, const GardenParams& params,
                                        const GardenLayout& layout, const QTransform& placement) const
{
    // The layers as the frame would blend them, in the kept backdrop's placement: the clouds land on the same
    // whole device pixels, less the card's.
    QImage frame = m_backdrop->below.copy();
    QPainter painter(&frame);
    painter.setRenderHints(hints);
    painter.setTransform(placement *
                         QTransform::fromTranslate(-m_backdrop->belowOrigin.x(), -m_backdrop->belowOrigin.y()));
    GardenArt::paintClouds(painter, card, params, layout);
    DeviceLayer::drawAtDevicePixels(painter, m_backdrop->above,
                                    QPointF(m_backdrop->aboveOrigin - m_backdrop->belowOrigin));
    return frame;
}

std::shared_ptr<const GardenBackdropCache::Backdrop>
GardenRenderer::renderBackdrop(QPainter& painter, const QRectF& card, const GardenLayout& layout,
                               const QTransform& placement) const
{
    // A painter whose device transform is the placement, for the layers to render with.
    QImage scratch(1, 1, QImage::Format_ARGB32_Premultiplied);
    QPainter placed(&scratch);
    placed.setRenderHints(painter.renderHints());
    placed.setTransform(placement);

    GardenBackdropCache& cache = GardenBackdropCache::shared();
    // The first pass starts with the card's shadow, cast once for every sky of the card's size.
    const auto paintWithCardShadow = [&](QPainter& p, GardenArt::BackdropPass pass) {
        const GardenBackdropCache::ShadowKey shadowKey{card, p.deviceTransform(), GardenArt::cardShadow(layout)};
        std::shared_ptr<const Shadow::Cast> shadow = cache.shadow(shadowKey);
        if (!shadow) {
            if (std::optional<Shadow::Cast> cast = GardenArt::castCardShadow(p, card, layout)) {
                shadow = std::make_shared<const Shadow::Cast>(std::move(*cast));
                cache.keepShadow(shadowKey, shadow);
            }
        }
        if (!shadow) {
            GardenArt::paintBackdrop(p, card, layout, pass);
            return;
        }
        shadow->paint(p);
        GardenArt::paintBackdrop(p, card, layout, pass, GardenArt::CardShadow::omitted);
    };

    auto backdrop = std::make_shared<GardenBackdropCache::Backdrop>();
    std::optional<DeviceLayer> below =
        DeviceLayer::render(placed, card.marginsAdded(GardenArt::shadowMargins), 0, [&](QPainter& p) {
            paintWithCardShadow(p, layout.cloudsDraw ? GardenArt::BackdropPass::belowClouds
                                                     : GardenArt::BackdropPass::whole);
        });
    if (!below)
        return nullptr;
    backdrop->below = std::move(below->image());
    backdrop->belowOrigin = below->origin();
    if (layout.cloudsDraw) {
        std::optional<DeviceLayer> above = DeviceLayer::render(placed, card, 0, [&](QPainter& p) {
            GardenArt::paintBackdrop(p, card, layout, GardenArt::BackdropPass::aboveClouds);
        });
        if (!above)
            return nullptr;
        backdrop->above = std::move(above->image());
        backdrop->aboveOrigin = above->origin();
    }
    return backdrop;
}

} // namespace wren

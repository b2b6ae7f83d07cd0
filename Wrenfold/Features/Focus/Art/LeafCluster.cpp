/*
 * Turns one row of a tree's cluster table into a shaded, shadowed disc on the painter. Table rows
 * go through `place`, which adds sway and reveal, then `paintPlaced`; `paintLeafCluster` builds
 * the same placement from a box, without sway. Both end in the sprite cache, which is handed
 * `paintSprite` as the way to draw the full-size picture. Position, scale and opacity are applied
 * outside that picture, so it depends on palette, size and lightness alone.
 */
#include "Features/Focus/Art/LeafCluster.h"

#include "Features/Focus/Art/ColorMix.h"
#include "Features/Focus/Art/Gradients.h"
#include "Features/Focus/Art/MatureFrame.h"
#include "Features/Focus/Art/Shadow.h"
#include "Features/Focus/Art/SpriteCache.h"
#include "WrenCore/Focus/TreeStage.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace wren {

namespace {

/// The sprite kind of a leaf cluster ("cluster").
constexpr std::uint64_t leafClusterSpriteKind = 0x636c7573746572;

} // namespace

namespace LeafCluster {

Colors colors(const LeafPalette& palette, double lightness)
{
    // At lightness −0.8 the base is 48 % of the way to `dark` and the lit stop 37 % toward that
    // base; at 0.8 the base stays `mid` and the lit stop moves only 13 %.
    const Rgb base = lightness >= 0 ? palette.mid : ColorMix::mix(palette.mid, palette.dark, -0.6 * lightness);
    return {ColorMix::mix(palette.light, base, 0.25 - 0.15 * lightness), base, palette.dark};
}

Reveal revealed(double reveal)
{
    // NaN would pass through both `max` and `clamp`, so it counts as not yet revealed.
    const double r = std::isnan(reveal) ? 0.0 : reveal;
    // Opacity runs ahead of scale: r = 0.3 gives scale 0.3 and opacity 0.6. Scale has no upper
    // limit here.
    return {std::max(r, 0.001), std::clamp(2 * r, 0.0, 1.0)};
}

Reveal reveal(qint64 index, double maturity)
{
    return revealed(TreeStage::clusterReveal(index, maturity));
}

QRectF spriteBounds(double size)
{
    // The shadow spreads 3σ = 0.06·size around the circle and is moved 0.04·size down; a point for antialiasing.
    const double s = size;
    // Must follow the blur and offset in `paintSprite`; size 100 spans −57 to 57 across and −57 to
    // 61 down.
    return QRectF(-s / 2, -s / 2, s, s).adjusted(-0.06 * s - 1, -0.06 * s - 1, 0.06 * s + 1, 0.1 * s + 1);
}

void paintSprite(QPainter& painter, const LeafPalette& palette, double size, double lightness)
{
    const double s = size;
    const QRectF body(-s / 2, -s / 2, s, s);
    const Colors c = colors(palette, lightness);
    const ShadowStyle shadow{palette.dark.withOpacity(0.45), 0.04 * s, {0, 0.04 * s}};
    Shadow::paint(painter, body.adjusted(-1, -1, 1, 1), shadow, [&](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(Gradients::radial(QPointF(body.left() + 0.35 * s, body.top() + 0.3 * s), 0, 0.65 * s,
                                     {c.lit, c.base, c.dark}));
        p.drawEllipse(body);
        const QRectF highlight(-0.14 * s - 0.28 * s, -0.2 * s - 0.18 * s, 0.56 * s, 0.36 * s);
        p.setBrush(Gradients::radial(highlight.center(), 0, 0.26 * s,
                                     {palette.light.withOpacity(0.7), palette.light.withOpacity(0)}));
        p.drawEllipse(highlight);
    });
}

Placement place(const Site& desc, qint64 index, const WindSample& wind, double maturity)
{
    const QPointF sway = MatureFrame::sway(wind, desc.x, desc.y, desc.size, double(index));
    const Reveal r = reveal(index, maturity);
    // The table's y points up and the painter's down, so y is negated while the sway, already in
    // painter direction, is added.
    return {index, QPointF(desc.x + sway.x(), -desc.y + sway.y()), desc.size, desc.light, r.scale, r.opacity};
}

void paintPlaced(QPainter& ground, const LeafPalette& palette, const Placement& cluster, SpriteCache& cache)
{
    const double s = cluster.size;
    // Written as negations so that a NaN size or opacity is also skipped.
    if (!(s > 0) || !std::isfinite(s) || !(cluster.opacity > 0))
        return;
    SpriteKey key(leafClusterSpriteKind);
    // Holds everything `paintSprite` reads; a new input there must be added here, or differing
    // clusters would share a key.
    key.add(palette.light).add(palette.mid).add(palette.dark).add(s).add(cluster.lightness);

    ground.save();
    ground.translate(cluster.centre);
    // `setOpacity` replaces the painter's value, so the caller's fade is multiplied in.
    ground.setOpacity(ground.opacity() * std::min(cluster.opacity, 1.0));
    cache.paint(
        ground, spriteBounds(s), key,
        [&palette, &cluster, s](QPainter& p) { paintSprite(p, palette, s, cluster.lightness); }, cluster.scale);
    ground.restore();
}

void paintPlaced(QPainter& ground, const LeafPalette& palette, const Placement& cluster)
{
    paintPlaced(ground, palette, cluster, SpriteCache::shared());
}

} // namespace LeafCluster

void paintLeafCluster(QPainter& painter, const QRectF& box, const LeafClusterParams& params, SpriteCache& cache)
{
    const LeafCluster::Reveal r = LeafCluster::reveal(params.index, params.maturity);
    // Only the centre of `box` matters; the diameter comes from `params.size`.
    LeafCluster::paintPlaced(painter, params.palette,
                             {params.index, box.center(), params.size, params.lightness, r.scale, r.opacity}, cache);
}

void paintLeafCluster(QPainter& painter, const QRectF& box, const LeafClusterParams& params)
{
    paintLeafCluster(painter, box, params, SpriteCache::shared());
}

} // namespace wren

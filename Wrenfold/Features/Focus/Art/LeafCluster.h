#pragma once

#include "Features/Focus/Art/LeafPalette.h"
#include "Features/Focus/Art/WindSample.h"

#include <QRectF>
#include <QtGlobal>

class QPainter;

namespace wren {

class SpriteCache;

struct LeafClusterParams
{
    LeafPalette palette;
    /// The cluster's diameter in points.
    double size = 0;
    /// Negative for a darker cluster at the back, positive for a lighter one (the tables use −0.8 ... 0.8).
    double lightness = 0;
    /// The cluster's place in its tree, which staggers its appearance.
    qint64 index = 0;
    /// How far the tree has filled in (the plant context's maturity; 1 outside the plant view).
    double maturity = 1;
};

namespace LeafCluster {

/// The three stops of the body's gradient.
struct Colors
{
    /// `light` mixed toward the base by 0.25 − 0.15·lightness.
    Rgb lit;
    /// `mid`, or for a negative lightness `mid` mixed toward `dark` by −0.6·lightness.
    Rgb base;
    Rgb dark;
};
Colors colors(const LeafPalette& palette, double lightness);

/// How a cluster stands at reveal r: scaled by max(r, 0.001) about its centre, at opacity min(2r, 1).
struct Reveal
{
    double scale = 1;
    double opacity = 1;
};
Reveal revealed(double reveal);
/// The reveal of cluster `index` at `maturity` (`TreeStage::clusterReveal`), as scale and opacity.
Reveal reveal(qint64 index, double maturity);

/// What the full-size drawing of a cluster of diameter `size` covers about its centre, its shadow included.
QRectF spriteBounds(double size);
/// The full-size drawing about the origin, uncached: the body and the highlight over their blurred shadow.
void paintSprite(QPainter& painter, const LeafPalette& palette, double size, double lightness);

/// One row of a tree's cluster table: where the cluster's centre sits (x right of the centre line, y above the
/// ground), its diameter and its lightness. Later rows are drawn over earlier ones.
struct Site
{
    double x = 0;
    double y = 0;
    double size = 0;
    double light = 0;
};

/// A cluster of a mature tree as one frame shows it.
struct Placement
{
    /// The table row's index, which staggers the reveal and seeds the flutter.
    qint64 index = 0;
    /// The centre in ground coordinates (painter points, y downward): (x + sx, −y + sy) with the sway (sx, sy).
    QPointF centre;
    double size = 0;
    double lightness = 0;
    /// The reveal's scale about the centre and opacity.
    double scale = 1;
    double opacity = 1;
};

/// Row `index` of a table in `wind` at `maturity`: swayed by `MatureFrame::sway(wind, x, y, size, index)`.
Placement place(const Site& desc, qint64 index, const WindSample& wind, double maturity);

/// Draws a placed cluster on a painter in ground coordinates.
void paintPlaced(QPainter& ground, const LeafPalette& palette, const Placement& cluster);
void paintPlaced(QPainter& ground, const LeafPalette& palette, const Placement& cluster, SpriteCache& cache);

} // namespace LeafCluster

/// One soft, round blob of foliage in the `size` × `size` box centred in `box`, grown in by its reveal. Its body,
/// highlight and shadow come from `cache` (the shared sprite cache unless given), so a frame only places them.
void paintLeafCluster(QPainter& painter, const QRectF& box, const LeafClusterParams& params);
void paintLeafCluster(QPainter& painter, const QRectF& box, const LeafClusterParams& params, SpriteCache& cache);

} // namespace wren

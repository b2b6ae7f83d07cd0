#include "Features/Focus/Art/Elder.h"

#include "Features/Focus/Art/ArtTransform.h"
#include "Features/Focus/Art/DeviceLayer.h"
#include "Features/Focus/Art/DeviceSpriteCache.h"
#include "Features/Focus/Art/Gradients.h"
#include "Features/Focus/Art/Ground.h"
#include "Features/Focus/Art/MatureFrame.h"
#include "Features/Focus/Art/OffscreenLayer.h"
#include "Features/Focus/Art/PlantShapes.h"
#include "Features/Focus/Art/RuneShape.h"
#include "Features/Focus/Art/Shapes.h"
#include "Features/Focus/Art/TreePalette.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace wren {

namespace {

struct ElderMossRow
{
    double x;
    double y;
    double w;
    double h;
};
constexpr std::array<ElderMossRow, 9> elderMoss = {{
    {-24, 38, 16, 9},
    {-18, 56, 12, 8},
    {-28, 18, 15, 8},
    {14, 30, 10, 7},
    {-8, 74, 13, 8},
    {20, 58, 9, 6},
    {-48, 5, 20, 8},
    {44, 5, 17, 7},
    {-4, 90, 11, 7},
}};

struct ElderRuneRow
{
    double x;
    double y;
    int kind;
};
constexpr std::array<ElderRuneRow, 5> elderRunes = {{
    {-5, 24, 0},
    {9, 40, 1},
    {-9, 56, 2},
    {7, 70, 3},
    {-3, 84, 4},
}};

constexpr std::array<LeafCluster::Site, 9> elderClusters = {{
    {-64, 112, 66, -0.8},
    {64, 116, 66, -0.8},
    {-82, 98, 38, -0.7},
    {82, 102, 38, -0.7},
    {-42, 138, 76, -0.4},
    {46, 142, 76, -0.4},
    {0, 120, 96, 0.2},
    {-18, 158, 58, 0.5},
    {24, 162, 50, 0.7},
}};

constexpr std::array<QPointF, 14> elderMotes = {{
    {-70, 116},
    {-48, 140},
    {-30, 112},
    {-12, 160},
    {8, 130},
    {28, 164},
    {46, 138},
    {66, 118},
    {-58, 98},
    {20, 112},
    {-22, 134},
    {56, 102},
    {-4, 176},
    {36, 148},
}};

/// The motes are small: their flutter is taken at size 8 (factor 1.15 − 8/150).
constexpr double elderMoteSwaySize = 8;

/// The lean at height y, Λ(y).
double elderLean(const WindSample& wind, double y)
{
    return wind.lean * MatureFrame::leanWeight(y);
}

/// The boughs' swing about their table angle, only while the wind blows.
double elderBoughSwing(const WindSample& wind, double phase)
{
    if (!(wind.strength > 0))
        return 0;
    return 0.5 * (1 + 2.6 * wind.strength) * std::sin(2.4 * wind.t - phase);
}

/// The sprite kinds of a rune's glow and line, and a mote's halo and core ("runeglow", "runeline", "motehalo",
/// "motecore"). Each is drawn at full strength once and then composed with its partner at the group's opacity.
constexpr std::uint64_t elderRuneGlowSpriteKind = 0x72756e65676c6f77;
constexpr std::uint64_t elderRuneLineSpriteKind = 0x72756e656c696e65;
constexpr std::uint64_t elderMoteHaloSpriteKind = 0x6d6f746568616c6f;
constexpr std::uint64_t elderMoteCoreSpriteKind = 0x6d6f7465636f7265;

/// The strokes of a rune's glyph in its box at the origin, in `color` with round caps and joins.
void paintElderRuneStrokes(QPainter& painter, int glyph, const Rgb& color, double width)
{
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(color.toQColor(), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(RuneShape::runePath(glyph, QRectF(QPointF(0, 0), Elder::runeBox)));
}

/// What the glow of glyph `glyph` covers in its box at the origin, with a point for antialiasing: the layer and the
/// sprites of a rune cover no more than that.
QRectF elderRuneReach(int glyph)
{
    static const std::array<QRectF, RuneShape::glyphCount> reaches = [] {
        std::array<QRectF, RuneShape::glyphCount> built;
        const double reach = Elder::runeGlowWidth / 2 + 1;
        for (int g = 0; g < RuneShape::glyphCount; ++g)
            built[size_t(g)] = RuneShape::runePath(g, QRectF(QPointF(0, 0), Elder::runeBox))
                                   .boundingRect()
                                   .adjusted(-reach, -reach, reach, reach);
        return built;
    }();
    return reaches[size_t(RuneShape::runeGlyph(glyph))];
}

/// The bark gradient across `box`: trunkLight at its left edge to trunkDark at its right.
QLinearGradient elderBark(const LeafPalette& palette, const QRectF& box)
{
    return Gradients::linear(box, {0, 0.5}, {1, 0.5}, {palette.trunkLight, palette.trunkDark});
}

} // namespace

namespace Elder {

double runePulse(int index, double t)
{
    return 0.8 + 0.2 * std::sin(1.3 * t + 1.9 * index);
}

double motePulse(int index, double t)
{
    return 0.55 + 0.45 * std::sin(2.3 * index + 1.1 * t);
}

} // namespace Elder

QTransform ElderBough::placement() const
{
    return ArtTransform().rotate(angle, QPointF(box.center().x(), box.bottom())).offset(offset).transform();
}

ElderLayout elderLayout(const LeafPalette& palette, const WindSample& wind, const PlantContext& context,
                        double deadness)
{
    ElderLayout layout;
    const double a = std::isnan(deadness) ? 0.0 : std::clamp(deadness, 0.0, 1.0);
    const double b = elderLean(wind, 96);
    layout.shift = b;
    layout.roots = Ground::box(156, 28).translated(0, 5);
    layout.trunk = Ground::box(78, 104);
    for (size_t i = 0; i < elderMoss.size(); ++i) {
        const ElderMossRow& row = elderMoss[i];
        layout.moss[i] = Ground::box(row.w, row.h).translated(row.x + elderLean(wind, row.y), -row.y);
    }

    // The pulses read the time whatever the strength; a dying elder's runes and motes fade with the death.
    if (a < 1) {
        layout.runes.reserve(elderRunes.size());
        for (size_t i = 0; i < elderRunes.size(); ++i) {
            const ElderRuneRow& row = elderRunes[i];
            const int index = int(i);
            const double p = Elder::runePulse(index, wind.t);
            layout.runes.push_back({index, row.kind,
                                    Ground::box(Elder::runeBox).translated(row.x + elderLean(wind, row.y), -row.y), p,
                                    0.35 * p, (0.55 + 0.45 * p) * (1 - a)});
        }
    }

    layout.leftBough = {Ground::box(17, 60), -30 + elderBoughSwing(wind, 0.4), {b - 10, -90}};
    layout.rightBough = {Ground::box(16, 64), 26 + elderBoughSwing(wind, 1.1), {b + 10, -92}};
    for (size_t i = 0; i < elderClusters.size(); ++i)
        layout.clusters[i] = LeafCluster::place(elderClusters[i], qint64(i), wind, context.maturity);

    if (a < 1 && palette.accent) {
        layout.motes.reserve(elderMotes.size());
        for (size_t i = 0; i < elderMotes.size(); ++i) {
            const int index = int(i);
            const QPointF spot = elderMotes[i];
            const QPointF sway = MatureFrame::sway(wind, spot.x(), spot.y(), elderMoteSwaySize, index + 30);
            const double q = Elder::motePulse(index, wind.t);
            layout.motes.push_back(
                {index, Ground::box(Elder::moteBox, Elder::moteBox).translated(spot.x(), -spot.y()).translated(sway), q,
                 0.8 * q, (0.6 + 0.4 * q) * (1 - a)});
        }
    }
    layout.crown = MatureFrame::wilt(a);
    return layout;
}

namespace {

/// The sprite kinds of the roots, the trunk with its moss, and a bough ("roots", "trunk", "bough").
constexpr std::uint64_t elderRootsSpriteKind = 0x726f6f7473;
constexpr std::uint64_t elderTrunkSpriteKind = 0x7472756e6b;
constexpr std::uint64_t elderBoughSpriteKind = 0x626f756768;

/// Quarter-pixel steps of the trunk's top, eighth-degree steps of the boughs.
constexpr double elderLeanSteps = 4;
constexpr double elderBoughSteps = 8;

/// The painter's device pixels per point, or 0 when it has none.
double elderDeviceScale(const QPainter& painter)
{
    const double scale = std::sqrt(std::abs(painter.deviceTransform().determinant()));
    return std::isfinite(scale) && scale > 0 ? scale : 0;
}

/// The lean rounded so that the trunk's top moves by whole quarters of a device pixel.
double elderSteppedLean(double lean, double deviceScale)
{
    const double unit = MatureFrame::leanWeight(96) * deviceScale * elderLeanSteps;
    if (!(unit > 0) || !std::isfinite(lean))
        return lean;
    return std::round(lean * unit) / unit;
}

/// The stepped lean as its count of quarter-pixel steps, for the sprite key: the same steps at a scale a growth
/// step changes by less than a pixel find the same sprite (the cache allows that drift).
double elderLeanStepKey(double lean, double deviceScale)
{
    const double unit = MatureFrame::leanWeight(96) * deviceScale * elderLeanSteps;
    if (!(unit > 0) || !std::isfinite(lean))
        return lean;
    return std::round(lean * unit);
}

/// `point` moved onto the nearest whole device pixel of the painter.
QPointF elderOnDevicePixel(const QPainter& painter, QPointF point)
{
    const QTransform device = painter.deviceTransform();
    const QPointF mapped = device.map(point);
    if (!device.isInvertible() || !std::isfinite(mapped.x()) || !std::isfinite(mapped.y()))
        return point;
    return device.inverted().map(QPointF(std::round(mapped.x()), std::round(mapped.y())));
}

/// `pixel` (premultiplied ARGB) times k/256, k 0...256, rounded; two channels per multiply.
std::uint32_t elderScaled256(std::uint32_t pixel, std::uint32_t k)
{
    const std::uint32_t rb = (((pixel & 0xff00ff) * k + 0x800080) >> 8) & 0xff00ff;
    const std::uint32_t ag = (((pixel >> 8) & 0xff00ff) * k + 0x800080) & 0xff00ff00;
    return rb | ag;
}

/// `pixel` times k/255, k 0...255, rounded.
std::uint32_t elderScaled255(std::uint32_t pixel, std::uint32_t k)
{
    std::uint32_t rb = (pixel & 0xff00ff) * k;
    rb = ((rb + ((rb >> 8) & 0xff00ff) + 0x800080) >> 8) & 0xff00ff;
    std::uint32_t ag = ((pixel >> 8) & 0xff00ff) * k;
    ag = (ag + ((ag >> 8) & 0xff00ff) + 0x800080) & 0xff00ff00;
    return rb | ag;
}

/// A rune or a mote as one group: `under` faded to `underOpacity` beneath `top`, the pair at `opacity`. Both
/// images cover the same pixels; premultiplied, as the layer of the group would hold them after compositing.
QImage elderGroupImage(const QImage& top, const QImage& under, double underOpacity, double opacity)
{
    QImage group(top.size(), QImage::Format_ARGB32_Premultiplied);
    const auto kTop = static_cast<std::uint32_t>(std::lround(std::clamp(opacity, 0.0, 1.0) * 256));
    const auto kUnder =
        static_cast<std::uint32_t>(std::lround(std::clamp(opacity * underOpacity, 0.0, 1.0) * 256));
    const int width = top.width();
    for (int y = 0; y < top.height(); ++y) {
        const auto* t = reinterpret_cast<const std::uint32_t*>(top.constScanLine(y));
        const auto* u = reinterpret_cast<const std::uint32_t*>(under.constScanLine(y));
        auto* out = reinterpret_cast<std::uint32_t*>(group.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const std::uint32_t above = t[x];
            const std::uint32_t below = u[x];
            if ((above | below) == 0) {
                out[x] = 0;
                continue;
            }
            out[x] = elderScaled256(above, kTop) + elderScaled256(elderScaled255(below, 255 - (above >> 24)), kUnder);
        }
    }
    return group;
}

/// The group's pixels from the two sprites, copied at whole device pixels; drawn directly when they cannot be.
void paintElderGroup(QPainter& painter, const QRectF& bounds, const SpriteKey& topKey,
                     const std::function<void(QPainter&)>& top, const SpriteKey& underKey,
                     const std::function<void(QPainter&)>& under, double underOpacity, double opacity,
                     ElderDrawing drawing)
{
    if (!(opacity > 0))
        return;
    if (drawing == ElderDrawing::sprites) {
        DeviceSpriteCache& cache = DeviceSpriteCache::forThisThread();
        const DeviceSpriteCache::Sprite below = cache.sprite(painter, bounds, underKey, under);
        const DeviceSpriteCache::Sprite above = cache.sprite(painter, bounds, topKey, top);
        if (!below.image.isNull() && !above.image.isNull() && below.position == above.position &&
            below.image.size() == above.image.size()) {
            DeviceLayer::drawAtDevicePixels(painter, elderGroupImage(above.image, below.image, underOpacity, opacity),
                                            above.position);
            return;
        }
    }
    OffscreenLayer::paint(painter, bounds, opacity, std::nullopt, [&](QPainter& group) {
        const double outer = group.opacity();
        group.save();
        group.setOpacity(outer * underOpacity);
        under(group);
        group.restore();
        group.save();
        top(group);
        group.restore();
    });
}

} // namespace

void paintElder(QPainter& ground, const LeafPalette& p, const IllustratedTreeParams& params, ElderDrawing drawing)
{
    // The lower tree follows the lean in quarter-pixel steps of the trunk's top, so that its picture comes back.
    const double deviceScale = elderDeviceScale(ground);
    WindSample wind = params.wind;
    wind.lean = elderSteppedLean(wind.lean, deviceScale);
    const ElderLayout layout = elderLayout(p, wind, params.context, params.wilt);
    DeviceSpriteCache& cache = DeviceSpriteCache::forThisThread();
    const auto still = [&](const QRectF& bounds, const SpriteKey& key, const std::function<void(QPainter&)>& part) {
        if (drawing == ElderDrawing::sprites) {
            cache.paint(ground, bounds, key, part);
        } else {
            ground.save();
            part(ground);
            ground.restore();
        }
    };

    ground.save();
    ground.setPen(Qt::NoPen);
    still(layout.roots.adjusted(-1, -1, 1, 1), SpriteKey(elderRootsSpriteKind).add(p.trunkLight).add(p.trunkDark),
          [&](QPainter& g) {
              g.setPen(Qt::NoPen);
              g.fillPath(PlantShapes::elderRoots(layout.roots), elderBark(p, layout.roots));
          });

    QRectF trunkReach = layout.trunk;
    for (const QRectF& moss : layout.moss)
        trunkReach = trunkReach.united(moss);
    still(trunkReach.adjusted(-1, -1, 1, 1),
          SpriteKey(elderTrunkSpriteKind)
              .add(p.trunkLight)
              .add(p.trunkDark)
              .add(p.light)
              .add(p.mid)
              .add(p.dark)
              .add(elderLeanStepKey(params.wind.lean, deviceScale)),
          [&](QPainter& g) {
              g.setPen(Qt::NoPen);
              g.fillPath(PlantShapes::elderTrunk(layout.trunk, layout.shift), elderBark(p, layout.trunk));
              for (const QRectF& moss : layout.moss) {
                  g.setBrush(Gradients::radial(
                      QPointF(moss.left() + 0.4 * moss.width(), moss.top() + 0.3 * moss.height()), 0,
                      0.7 * moss.width(), {p.light.withOpacity(0.95), p.mid, p.dark.withOpacity(0.8)}));
                  g.drawEllipse(moss);
              }
          });

    // A rune's glow lies under its line, so the pair fades as one group; it stands on a whole device pixel.
    for (const ElderRune& rune : layout.runes) {
        const int glyph = RuneShape::runeGlyph(rune.kind);
        ground.save();
        ground.translate(elderOnDevicePixel(ground, rune.box.topLeft()));
        paintElderGroup(
            ground, elderRuneReach(glyph), SpriteKey(elderRuneLineSpriteKind).add(glyph),
            [glyph](QPainter& g) { paintElderRuneStrokes(g, glyph, Elder::runeLine, Elder::runeLineWidth); },
            SpriteKey(elderRuneGlowSpriteKind).add(glyph),
            [glyph](QPainter& g) { paintElderRuneStrokes(g, glyph, Elder::runeGlow, Elder::runeGlowWidth); },
            rune.glowOpacity, rune.opacity, drawing);
        ground.restore();
    }

    ground.setTransform(layout.crown, true);
    // While the crown droops its transform changes every frame: the boughs are drawn as they are.
    const bool crownStill = !(params.wilt > 0 && params.wilt < 1);
    for (const ElderBough* bough : {&layout.leftBough, &layout.rightBough}) {
        ground.save();
        if (crownStill) {
            const double angle = std::round(bough->angle * elderBoughSteps) / elderBoughSteps;
            ground.translate(elderOnDevicePixel(ground, bough->offset));
            const QTransform turn =
                ArtTransform().rotate(angle, QPointF(bough->box.center().x(), bough->box.bottom())).transform();
            const auto fill = [&p, bough, turn](QPainter& g) {
                g.setPen(Qt::NoPen);
                g.setTransform(turn, true);
                g.fillPath(Shapes::capsule(bough->box), elderBark(p, bough->box));
            };
            still(turn.mapRect(bough->box).adjusted(-1, -1, 1, 1),
                  SpriteKey(elderBoughSpriteKind)
                      .add(p.trunkLight)
                      .add(p.trunkDark)
                      .add(bough->box.width())
                      .add(bough->box.height())
                      .add(angle),
                  fill);
        } else {
            ground.setTransform(bough->placement(), true);
            ground.fillPath(Shapes::capsule(bough->box), elderBark(p, bough->box));
        }
        ground.restore();
    }
    for (const LeafCluster::Placement& cluster : layout.clusters)
        LeafCluster::paintPlaced(ground, p, cluster);

    if (p.accent) {
        const Rgb accent = *p.accent;
        const double halo = Elder::moteBox / 2;
        const double core = Elder::moteCore / 2;
        const QRectF reach = QRectF(-halo, -halo, 2 * halo, 2 * halo).adjusted(-1, -1, 1, 1);
        // A mote's halo lies under its core, so the pair fades as one group; it stands on a whole device pixel.
        for (const ElderMote& mote : layout.motes) {
            ground.save();
            ground.translate(elderOnDevicePixel(ground, mote.box.center()));
            paintElderGroup(
                ground, reach, SpriteKey(elderMoteCoreSpriteKind).add(accent),
                [accent, core](QPainter& g) {
                    g.setPen(Qt::NoPen);
                    g.setBrush(accent.toQColor());
                    g.drawEllipse(QPointF(0, 0), core, core);
                },
                SpriteKey(elderMoteHaloSpriteKind).add(accent),
                [accent, halo](QPainter& g) {
                    g.setPen(Qt::NoPen);
                    g.setBrush(Gradients::radial({0, 0}, 0, halo, {accent, accent.withOpacity(0)}));
                    g.drawEllipse(QPointF(0, 0), halo, halo);
                },
                mote.haloOpacity, mote.opacity, drawing);
            ground.restore();
        }
    }
    ground.restore();
}

void paintElder(QPainter& ground, const IllustratedTreeParams& params)
{
    paintElder(ground, palette(params.species), params);
}

} // namespace wren

#include "Features/Focus/Art/GardenArt.h"

#include "Features/Focus/Art/DeviceLayer.h"
#include "Features/Focus/Art/DeviceSpriteCache.h"
#include "Features/Focus/Art/GardenBackdrop.h"
#include "Features/Focus/Art/Gradients.h"
#include "Features/Focus/Art/Shadow.h"
#include "Features/Focus/Art/TreeArt.h"
#include "Features/Focus/Art/WeatherLayers.h"
#include "Features/Focus/Art/WeatherMotion.h"

#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <utility>

namespace wren {

namespace {

constexpr double secondsPerGardenDay = 86400;
constexpr double darkSceneSaturation = 0.85;
/// `Fade` and `Dim` leave what they modify alone up to this amount.
constexpr double gardenFilterThreshold = 0.001;
/// The kind of the card edge's sprites in the device sprite cache.
constexpr std::uint64_t gardenCardEdgeSpriteKind = 0x6761726465646765; // "gardedge"
/// The kind of the dark veil's rim sprites.
constexpr std::uint64_t gardenCardVeilSpriteKind = 0x676172647665696c; // "gardveil"
/// Rows of device pixels the veil's middle fills at a time.
constexpr int gardenCardBandRows = 64;

double gardenSmoothstep(double x)
{
    const double u = std::clamp(x, 0.0, 1.0);
    return u * u * (3 - 2 * u);
}

Rgb gardenSaturated(const Rgb& color, double saturation)
{
    if (saturation == 1)
        return color;
    return ColorAdjust{saturation, 0, 1}.apply(color);
}

/// Erases what lies outside the card from a layer of its own, with antialiased corners. (A composition mode acts only
/// where its shape draws, so the shape is everything around the card.)
void eraseOutsideCard(QPainter& inner, const QRectF& card)
{
    QPainterPath outside;
    outside.setFillRule(Qt::OddEvenFill);
    outside.addRect(card.adjusted(-4, -4, 4, 4));
    outside.addPath(GardenArt::cardPath(card));
    inner.save();
    inner.setCompositionMode(QPainter::CompositionMode_DestinationOut);
    inner.setPen(Qt::NoPen);
    inner.setBrush(Qt::black);
    inner.drawPath(outside);
    inner.restore();
}

/// Where `rect` lies in device pixels, if the painter only scales it up or down and moves it, and to a sane place.
std::optional<QRectF> gardenDevicePixels(const QTransform& device, const QRectF& rect)
{
    if (device.type() > QTransform::TxScale || !(device.m11() > 0) || !(device.m22() > 0))
        return std::nullopt;
    const QRectF pixels = device.mapRect(rect);
    if (!std::isfinite(pixels.left()) || !std::isfinite(pixels.top()) || !std::isfinite(pixels.right()) ||
        !std::isfinite(pixels.bottom()) || pixels.width() > 1e5 || pixels.height() > 1e5)
        return std::nullopt;
    return pixels;
}

/// Whether the device pixels of a layer over `bounds` all lie where the card covers them whole: inside its edges
/// and clear of its rounded corners (with a pixel to spare for the antialiasing).
bool gardenLayerInsideCard(const QTransform& device, const QRectF& card, const QRectF& bounds)
{
    const std::optional<QRectF> cardDevice = gardenDevicePixels(device, card);
    const std::optional<QRectF> layerDevice = gardenDevicePixels(device, bounds);
    if (!cardDevice || !layerDevice)
        return false;
    const QRectF& cardPixels = *cardDevice;
    const QRect layer = layerDevice->toAlignedRect();
    const QRect whole(QPoint(int(std::ceil(cardPixels.left())), int(std::ceil(cardPixels.top()))),
                      QPoint(int(std::floor(cardPixels.right())) - 1, int(std::floor(cardPixels.bottom())) - 1));
    if (!whole.contains(layer))
        return false;
    const int cornerColumns = int(std::ceil(GardenArt::cardRadius * device.m11())) + 1;
    const int cornerRows = int(std::ceil(GardenArt::cardRadius * device.m22())) + 1;
    // Clear of the corners: between the corner columns, or between the corner rows.
    return whole.adjusted(cornerColumns, 0, -cornerColumns, 0).contains(layer) ||
           whole.adjusted(0, cornerRows, 0, -cornerRows).contains(layer);
}

/// Draws `group` clipped to the card with antialiased corners: rendered on its own, then cut by the card's outline.
void paintClippedToCard(QPainter& painter, const QRectF& card, const std::function<void(QPainter&)>& group)
{
    const QPainterPath outline = GardenArt::cardPath(card);
    std::optional<DeviceLayer> layer = DeviceLayer::render(painter, card, 0, [&](QPainter& inner) {
        inner.save();
        group(inner);
        inner.restore();
        eraseOutsideCard(inner, card);
    });
    if (layer) {
        layer->composite(painter, layer->image());
        return;
    }
    painter.save();
    painter.setClipPath(outline, Qt::IntersectClip);
    group(painter);
    painter.restore();
}

void paintSkyAndBody(QPainter& painter, const QRectF& card, const GardenLayout& layout)
{
    const double saturation = layout.saturation;
    painter.fillRect(card, Gradients::topToBottom(card, {gardenSaturated(layout.sky.top.withOpacity(1), saturation),
                                                         gardenSaturated(layout.sky.bottom.withOpacity(1), saturation)}));
    if (layout.sky.stars > 0)
        GardenBackdrop::paintStars(painter, card, layout.sky.stars);
    GardenBackdrop::paintCelestialBody(painter, card, layout.isNight, layout.bodyAltitude, layout.bodyPosition,
                                       layout.bodyOpacity, saturation);
}

void paintHillsAndGlow(QPainter& painter, const QRectF& card, const GardenLayout& layout)
{
    GardenBackdrop::paintHills(painter, card, layout.hillBlend, layout.hillDim, layout.saturation);
    if (layout.glowIntensity)
        GardenBackdrop::paintLegendaryGlow(painter, card, *layout.glowIntensity, layout.saturation);
}

/// The card's faint inner edge: white at 0.08, 1 point wide, just inside the outline.
void paintCardEdgeStroke(QPainter& painter, const QRectF& card)
{
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor::fromRgbF(1, 1, 1, 0.08f), 1));
    QPainterPath edge;
    edge.addRoundedRect(card.adjusted(0.5, 0.5, -0.5, -0.5), GardenArt::cardRadius - 0.5, GardenArt::cardRadius - 0.5);
    painter.drawPath(edge);
}

/// The card split on whole device pixels: the rows of its rounded ends (the radius and a point for the
/// antialiasing), and between them the columns of its sides (two points, its outline and the inner edge) and what
/// lies between those, which the card covers whole. None when the painter does more than scale or the card is too
/// small to split.
struct GardenCardPieces
{
    /// The top and bottom ends, then the left and right sides.
    std::array<QRect, 4> rims;
    QRect middle;
};

std::optional<GardenCardPieces> gardenCardPieces(const QTransform& device, const QRectF& card)
{
    const std::optional<QRectF> cardPixels = gardenDevicePixels(device, card);
    if (!cardPixels)
        return std::nullopt;
    const QRectF& pixels = *cardPixels;
    const double sx = device.m11();
    const double sy = device.m22();
    const int top = int(std::floor(pixels.top()));
    const int bottom = int(std::ceil(pixels.bottom()));
    const int left = int(std::floor(pixels.left()));
    const int right = int(std::ceil(pixels.right()));
    const int endRows = int(std::ceil((GardenArt::cardRadius + 1) * sy));
    const int sideColumns = int(std::ceil(2 * sx));
    if (bottom - top <= 2 * endRows || right - left <= 2 * sideColumns)
        return std::nullopt;
    return GardenCardPieces{
        {QRect(QPoint(left, top), QPoint(right - 1, top + endRows - 1)),
         QRect(QPoint(left, bottom - endRows), QPoint(right - 1, bottom - 1)),
         QRect(QPoint(left, top + endRows), QPoint(left + sideColumns - 1, bottom - endRows - 1)),
         QRect(QPoint(right - sideColumns, top + endRows), QPoint(right - 1, bottom - endRows - 1))},
        QRect(QPoint(left + sideColumns, top + endRows), QPoint(right - sideColumns - 1, bottom - endRows - 1))};
}

/// Whether the device pixels `piece` lie outside what the painter's device lets it change: a widget's paint reaches
/// only the region being repainted, often a small part of the card.
bool gardenOutsideSystemClip(QPainter& painter, const QRect& piece)
{
    const QPaintEngine* engine = painter.paintEngine();
    if (!engine)
        return false;
    const QRegion system = engine->systemClip();
    return !system.isEmpty() && !system.intersects(piece);
}

/// Draws `paint` (everything of it inside the card) through device sprites of the card's rims, kept under
/// `kind` and `values` (which must fix what `paint` draws) and copied each frame.
void paintGardenCardRims(QPainter& painter, const QRectF& card, const GardenCardPieces& pieces, std::uint64_t kind,
                         std::initializer_list<double> values, const std::function<void(QPainter&)>& paint)
{
    const QTransform toPoints = painter.deviceTransform().inverted();
    const QPoint corner = pieces.rims[0].topLeft();
    DeviceSpriteCache& cache = DeviceSpriteCache::forThisThread();
    for (std::size_t index = 0; index < pieces.rims.size(); ++index) {
        const QRect& piece = pieces.rims[index];
        if (gardenOutsideSystemClip(painter, piece))
            continue;
        // Pulled in by a thousandth of a pixel so that rounding cannot widen a piece onto its neighbour.
        const QRectF bounds = toPoints.mapRect(QRectF(piece).adjusted(1e-3, 1e-3, -1e-3, -1e-3));
        SpriteKey key(kind);
        key.add(card.left()).add(card.top()).add(card.width()).add(card.height());
        key.add(double(index)).add(double(piece.left() - corner.x())).add(double(piece.top() - corner.y()));
        key.add(double(piece.width())).add(double(piece.height()));
        for (const double value : values)
            key.add(value);
        cache.paint(painter, bounds, key, paint);
    }
}

/// The inner edge is the same every frame, so its rims are kept as device sprites and copied. Stroked afresh it
/// was the costliest line of the frame: an antialiased outline of the whole card, which Qt's raster engine hands
/// to its worker threads in chunks of rows and waits for. Each piece holds exactly the pixels the whole stroke
/// gives it, and the middle has none.
void paintCardEdge(QPainter& painter, const QRectF& card)
{
    const std::optional<GardenCardPieces> pieces = gardenCardPieces(painter.deviceTransform(), card);
    if (!pieces) {
        painter.save();
        paintCardEdgeStroke(painter, card);
        painter.restore();
        return;
    }
    paintGardenCardRims(painter, card, *pieces, gardenCardEdgeSpriteKind, {},
                        [&](QPainter& p) { paintCardEdgeStroke(p, card); });
}

/// The dark appearance's veil, black at `opacity` over the card. Its rims come from device sprites like the edge's;
/// the middle, which the card covers whole, is filled as plain rectangles of whole pixels a band of rows at a time,
/// so no fill reaches the raster engine's hand-off to its worker threads (one span a row, fewer than 96 rows).
void paintCardVeil(QPainter& painter, const QRectF& card, double opacity)
{
    const QColor veil = QColor::fromRgbF(0, 0, 0, static_cast<float>(opacity));
    const auto fillCard = [&](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(veil);
        p.drawPath(GardenArt::cardPath(card));
    };
    const QTransform device = painter.deviceTransform();
    const std::optional<GardenCardPieces> pieces = gardenCardPieces(device, card);
    if (!pieces) {
        painter.save();
        fillCard(painter);
        painter.restore();
        return;
    }
    paintGardenCardRims(painter, card, *pieces, gardenCardVeilSpriteKind, {opacity}, fillCard);
    const QTransform toPoints = device.inverted();
    const QRect& middle = pieces->middle;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (int top = middle.top(); top <= middle.bottom(); top += gardenCardBandRows) {
        const int bottom = std::min(top + gardenCardBandRows, middle.bottom() + 1);
        if (gardenOutsideSystemClip(painter, QRect(QPoint(middle.left(), top), QPoint(middle.right(), bottom - 1))))
            continue;
        const QRectF band(QPointF(middle.left(), top), QPointF(middle.right() + 1, bottom));
        painter.fillRect(toPoints.mapRect(band), veil);
    }
    painter.restore();
}

void paintOverClipped(QPainter& painter, const QRectF& card, const std::function<void(QPainter&)>& draw)
{
    painter.save();
    painter.setClipPath(GardenArt::cardPath(card), Qt::IntersectClip);
    draw(painter);
    painter.restore();
}

} // namespace

namespace GardenArt {

Rgb cloudTint(double daylight, const WeatherState& weather)
{
    const double f = 1 - 0.32 * weather.intensity - (weather.kind == WeatherKind::thunderstorm ? 0.12 : 0.0);
    return {(0.30 + 0.70 * daylight) * f, (0.33 + 0.67 * daylight) * f, (0.46 + 0.54 * daylight) * f};
}

double realHour(const GardenParams& params)
{
    if (params.sunTimes && params.sunTimes->isUsable()) {
        const double local = params.date.unixSeconds() + static_cast<double>(params.sunTimes->utcOffsetSeconds);
        const double ofDay = std::fmod(std::fmod(local, secondsPerGardenDay) + secondsPerGardenDay, secondsPerGardenDay);
        return ofDay / 3600;
    }
    const DateComponents parts = params.calendar.components(params.date);
    return parts.hour + parts.minute / 60.0;
}

QPainterPath cardPath(const QRectF& card)
{
    thread_local std::optional<QRectF> keptCard;
    thread_local QPainterPath kept;
    // Exactly the same card: QRectF's own comparison is fuzzy.
    const auto same = [&](const QRectF& a) {
        return a.x() == card.x() && a.y() == card.y() && a.width() == card.width() && a.height() == card.height();
    };
    if (!keptCard || !same(*keptCard)) {
        QPainterPath path;
        path.addRoundedRect(card, cardRadius, cardRadius);
        kept = std::move(path);
        keptCard = card;
    }
    return kept;
}

ShadowStyle cardShadow(const GardenLayout& layout)
{
    return {Rgb{0, 0, 0, layout.shadowOpacity}, 12, QPointF(0, 6)};
}

std::optional<Shadow::Cast> castCardShadow(QPainter& painter, const QRectF& card, const GardenLayout& layout)
{
    const QTransform device = painter.deviceTransform();
    const QRectF pixels = device.mapRect(card);
    const auto whole = [](double v) { return std::isfinite(v) && std::floor(v) == v; };
    if (device.type() > QTransform::TxScale || !whole(pixels.left()) || !whole(pixels.top()) ||
        !whole(pixels.right()) || !whole(pixels.bottom()))
        return std::nullopt;
    return Shadow::cast(painter, card, cardShadow(layout), [&](QPainter& p) {
        paintClippedToCard(p, card, [&](QPainter& q) { q.fillRect(card, Qt::black); });
    });
}

void paintBackdrop(QPainter& painter, const QRectF& card, const GardenLayout& layout, BackdropPass pass,
                   CardShadow shadow)
{
    const auto below = [&](QPainter& p) {
        paintClippedToCard(p, card, [&](QPainter& q) { paintSkyAndBody(q, card, layout); });
    };
    const auto whole = [&](QPainter& p) {
        paintClippedToCard(p, card, [&](QPainter& q) {
            paintSkyAndBody(q, card, layout);
            paintHillsAndGlow(q, card, layout);
        });
    };
    const auto withShadow = [&](const std::function<void(QPainter&)>& content) {
        if (shadow == CardShadow::cast) {
            Shadow::paint(painter, card, cardShadow(layout), content);
        } else {
            painter.save();
            content(painter);
            painter.restore();
        }
    };
    switch (pass) {
    case BackdropPass::belowClouds:
        withShadow(below);
        break;
    case BackdropPass::aboveClouds:
        paintClippedToCard(painter, card, [&](QPainter& q) { paintHillsAndGlow(q, card, layout); });
        break;
    case BackdropPass::whole:
        withShadow(whole);
        break;
    }
}

void paintClouds(QPainter& painter, const QRectF& card, const GardenParams& params, const GardenLayout& layout)
{
    if (!layout.cloudsDraw)
        return;
    paintOverClipped(painter, card, [&](QPainter& p) {
        WeatherLayers::paintClouds(p, card, params.weather, gardenSaturated(layout.cloudTint, layout.saturation),
                                   params.cloudTime);
    });
}

std::optional<DeviceLayer> renderUntonedContent(QPainter& painter, const QRectF& card, const GardenParams& params,
                                                const GardenLayout& layout, const GardenContentPainter& content,
                                                QImage recycled)
{
    if (!content || !(params.contentOpacity > 0) || !(layout.contentScale > 0))
        return std::nullopt;
    const QRectF box = layout.contentBox.translated(card.topLeft());
    const QPointF foot(box.center().x(), box.bottom());
    QTransform scaled;
    scaled.translate(foot.x(), foot.y());
    scaled.scale(layout.contentScale, layout.contentScale);
    scaled.translate(-foot.x(), -foot.y());
    // The plant reaches into its bleed around the box; nothing of it shows beyond the card.
    const QRectF bleed = TreeArt::bleedBounds.translated(box.topLeft());
    const QRectF bounds = scaled.mapRect(bleed).intersected(card);
    if (bounds.isEmpty())
        return std::nullopt;
    // A layer whose pixels the card covers whole has nothing outside it to erase.
    const bool inside = gardenLayerInsideCard(painter.deviceTransform(), card, bounds);
    return DeviceLayer::render(painter, bounds, 0, [&](QPainter& inner) {
        inner.save();
        inner.setTransform(scaled, true);
        content(inner, box);
        inner.restore();
        if (!inside)
            eraseOutsideCard(inner, card);
    }, std::move(recycled));
}

ColorAdjust contentTone(const GardenLayout& layout)
{
    ColorAdjust adjust = layout.contentAdjust;
    adjust.saturation *= layout.saturation;
    return adjust;
}

std::optional<DeviceLayer> renderContent(QPainter& painter, const QRectF& card, const GardenParams& params,
                                         const GardenLayout& layout, const GardenContentPainter& content,
                                         QImage recycled)
{
    std::optional<DeviceLayer> layer =
        renderUntonedContent(painter, card, params, layout, content, std::move(recycled));
    if (layer)
        contentTone(layout).apply(layer->image());
    return layer;
}

void compositeContent(QPainter& painter, const DeviceLayer& content, const GardenParams& params)
{
    painter.save();
    painter.setOpacity(painter.opacity() * std::min(params.contentOpacity, 1.0));
    content.composite(painter, content.image());
    painter.restore();
}

void paintFront(QPainter& painter, const QRectF& card, const GardenParams& params, const GardenLayout& layout,
                const GardenContentPainter& content)
{
    // Layer 7: the content.
    if (const std::optional<DeviceLayer> layer = renderContent(painter, card, params, layout, content))
        compositeContent(painter, *layer, params);
    paintOverContent(painter, card, params, layout);
}

void paintOverContent(QPainter& painter, const QRectF& card, const GardenParams& params, const GardenLayout& layout)
{
    const bool leaves = params.windSpecies && params.windLeaves;
    const bool precipitation = layout.precipitationDraws && params.precipitationTime;
    if (leaves || precipitation) {
        // Most leaves and drops lie where the card covers every pixel and need none of its outline's clip.
        const QTransform device = painter.deviceTransform();
        const std::optional<GardenCardPieces> pieces = gardenCardPieces(device, card);
        EdgeClip clip{cardPath(card), pieces ? pieces->middle : QRect(), QRect(), 0};
        // On whole device pixels the card's straight sides clip as its rectangle does.
        if (const std::optional<QRectF> pixels = gardenDevicePixels(device, card)) {
            const auto whole = [](double v) { return std::floor(v) == v; };
            if (whole(pixels->left()) && whole(pixels->top()) && whole(pixels->right()) && whole(pixels->bottom())) {
                clip.box = pixels->toRect();
                clip.cornerSide = int(std::ceil(cardRadius * std::max(device.m11(), device.m22()))) + 1;
            }
        }
        // Layer 8: the wind leaves.
        if (leaves) {
            painter.save();
            params.windLeaves(painter, card, layout, clip);
            painter.restore();
        }
        // Layer 9: rain or snow.
        if (precipitation)
            WeatherLayers::paintPrecipitation(painter, card, params.weather, layout.daylight,
                                              *params.precipitationTime, layout.saturation, &clip);
    }
    // Layer 10: the legendary celebration.
    if (params.legendaryCelebration && params.celebration)
        paintOverClipped(painter, card, [&](QPainter& p) { params.celebration(p, card, layout); });

    // Layer 11: the veil of the dark appearance.
    if (layout.veilOpacity)
        paintCardVeil(painter, card, *layout.veilOpacity);
    // The card's faint inner edge.
    paintCardEdge(painter, card);
}

} // namespace GardenArt

const Calendar& gardenUtcCalendar()
{
    static const Calendar utc{QTimeZone::utc(), QLocale::c()};
    return utc;
}

GardenLayout gardenLayout(const GardenParams& params, QSizeF size)
{
    GardenLayout layout;
    const double w = size.width();
    const double h = size.height();
    const WeatherState& weather = params.weather;
    layout.realHour = GardenArt::realHour(params);
    layout.scheduleHour = SkyModel::scheduleHour(layout.realHour, params.sunTimes);
    layout.baseSky = SkyModel::skyAtHour(layout.scheduleHour);
    layout.sky = layout.baseSky.weathered(weather);
    const double altitude = layout.baseSky.sunAltitude;
    const double stars = layout.baseSky.stars;
    layout.daylight = gardenSmoothstep((altitude + 0.25) / 0.65);
    layout.isNight = altitude < 0;
    layout.saturation = params.dark ? darkSceneSaturation : 1.0;
    layout.shadowOpacity = params.dark ? 0.4 : 0.12;

    layout.bodyAltitude = std::abs(altitude);
    layout.bodyPosition = SkyModel::bodyPosition(layout.realHour, params.sunTimes);
    const GardenBackdrop::BodyPlacement body =
        GardenBackdrop::bodyPlacement(QRectF(QPointF(0, 0), size), layout.bodyAltitude, layout.bodyPosition);
    layout.bodyCentre = body.centre;
    layout.bodyDiameter = body.diameter;
    const double fade = 0.85 * weather.cloudCover;
    layout.bodyOpacity = fade > gardenFilterThreshold ? 1 - fade : 1.0;

    layout.hillBlend = layout.isNight ? 1 - 0.4 * stars : 0.0;
    const double dim = 0.12 * weather.cloudCover;
    layout.hillDim = dim > gardenFilterThreshold ? dim : 0.0;
    const bool legendaryGlow = params.glowSpecies && isLegendary(*params.glowSpecies);
    if (legendaryGlow)
        layout.glowIntensity = 0.2 + 0.8 * gardenSmoothstep((stars - 0.05) / (0.85 - 0.05));

    layout.contentPad = 0.08 * h;
    layout.contentBox = QRectF(w / 2 - GardenArt::contentSide / 2, h - layout.contentPad - GardenArt::contentSide,
                               GardenArt::contentSide, GardenArt::contentSide);
    layout.contentScale = std::min(h / GardenArt::fullContentHeight, 1.0) * params.contentScale;
    const bool dimmed = layout.isNight && !legendaryGlow;
    layout.contentAdjust = dimmed ? ColorAdjust{1 - 0.08 * stars, -0.04 * stars, 1} : ColorAdjust{1.04, 0.02, 1};

    layout.cloudTint = GardenArt::cloudTint(layout.daylight, weather);
    layout.cloudsDraw = WeatherMotion::cloudCount(weather) > 0;
    layout.precipitationDraws = WeatherMotion::precipitates(weather) && params.precipitationTime.has_value();
    if (params.dark)
        layout.veilOpacity = layout.isNight ? 0.12 : 0.28;
    return layout;
}

void paintGarden(QPainter& painter, const QRectF& card, const GardenParams& params, const GardenContentPainter& content)
{
    const GardenLayout layout = gardenLayout(params, card.size());
    if (layout.cloudsDraw) {
        GardenArt::paintBackdrop(painter, card, layout, GardenArt::BackdropPass::belowClouds);
        GardenArt::paintClouds(painter, card, params, layout);
        GardenArt::paintBackdrop(painter, card, layout, GardenArt::BackdropPass::aboveClouds);
    } else {
        GardenArt::paintBackdrop(painter, card, layout, GardenArt::BackdropPass::whole);
    }
    GardenArt::paintFront(painter, card, params, layout, content);
}

} // namespace wren

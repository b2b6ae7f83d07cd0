#include "Features/Focus/Art/GardenArt.h"

#include "Features/Focus/Art/DeviceLayer.h"
#include "Features/Focus/Art/GardenBackdrop.h"
#include "Features/Focus/Art/Gradients.h"
#include "Features/Focus/Art/Shadow.h"
#include "Features/Focus/Art/TreeArt.h"
#include "Features/Focus/Art/WeatherLayers.h"
#include "Features/Focus/Art/WeatherMotion.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace wren {

namespace {

constexpr double secondsPerGardenDay = 86400;
constexpr double darkSceneSaturation = 0.85;
/// `Fade` and `Dim` leave what they modify alone up to this amount.
constexpr double gardenFilterThreshold = 0.001;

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

void paintOverClipped(QPainter& painter, const QRectF& card, const std::function<void(QPainter&)>& draw)
{
    painter.save();
    painter.setClipPath(GardenArt::cardPath(card), Qt::IntersectClip);
    draw(painter);
    painter.restore();
}

void paintGardenContent(QPainter& painter, const QRectF& card, const GardenParams& params, const GardenLayout& layout,
                        const GardenContentPainter& content)
{
    if (!content || !(params.contentOpacity > 0) || !(layout.contentScale > 0))
        return;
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
        return;
    ColorAdjust adjust = layout.contentAdjust;
    adjust.saturation *= layout.saturation;
    std::optional<DeviceLayer> layer = DeviceLayer::render(painter, bounds, 0, [&](QPainter& inner) {
        inner.save();
        inner.setTransform(scaled, true);
        content(inner, box);
        inner.restore();
        eraseOutsideCard(inner, card);
    });
    if (!layer)
        return;
    adjust.apply(layer->image());
    painter.save();
    painter.setOpacity(painter.opacity() * std::min(params.contentOpacity, 1.0));
    layer->composite(painter, layer->image());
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
    QPainterPath path;
    path.addRoundedRect(card, cardRadius, cardRadius);
    return path;
}

void paintBackdrop(QPainter& painter, const QRectF& card, const GardenLayout& layout, BackdropPass pass)
{
    const ShadowStyle shadow{Rgb{0, 0, 0, layout.shadowOpacity}, 12, QPointF(0, 6)};
    switch (pass) {
    case BackdropPass::belowClouds:
        Shadow::paint(painter, card, shadow, [&](QPainter& p) {
            paintClippedToCard(p, card, [&](QPainter& q) { paintSkyAndBody(q, card, layout); });
        });
        break;
    case BackdropPass::aboveClouds:
        paintClippedToCard(painter, card, [&](QPainter& q) { paintHillsAndGlow(q, card, layout); });
        break;
    case BackdropPass::whole:
        Shadow::paint(painter, card, shadow, [&](QPainter& p) {
            paintClippedToCard(p, card, [&](QPainter& q) {
                paintSkyAndBody(q, card, layout);
                paintHillsAndGlow(q, card, layout);
            });
        });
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

void paintFront(QPainter& painter, const QRectF& card, const GardenParams& params, const GardenLayout& layout,
                const GardenContentPainter& content)
{
    // Layer 7: the content.
    paintGardenContent(painter, card, params, layout, content);
    // Layer 8: the wind leaves.
    if (params.windSpecies && params.windLeaves)
        paintOverClipped(painter, card, [&](QPainter& p) { params.windLeaves(p, card, layout); });
    // Layer 9: rain or snow.
    if (layout.precipitationDraws && params.precipitationTime) {
        paintOverClipped(painter, card, [&](QPainter& p) {
            WeatherLayers::paintPrecipitation(p, card, params.weather, layout.daylight, *params.precipitationTime,
                                              layout.saturation);
        });
    }
    // Layer 10: the legendary celebration.
    if (params.legendaryCelebration && params.celebration)
        paintOverClipped(painter, card, [&](QPainter& p) { params.celebration(p, card, layout); });

    painter.save();
    painter.setPen(Qt::NoPen);
    // Layer 11: the veil of the dark appearance.
    if (layout.veilOpacity) {
        painter.setBrush(QColor::fromRgbF(0, 0, 0, static_cast<float>(*layout.veilOpacity)));
        painter.drawPath(cardPath(card));
    }
    // The card's faint inner edge.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor::fromRgbF(1, 1, 1, 0.08f), 1));
    QPainterPath edge;
    edge.addRoundedRect(card.adjusted(0.5, 0.5, -0.5, -0.5), cardRadius - 0.5, cardRadius - 0.5);
    painter.drawPath(edge);
    painter.restore();
}

} // namespace GardenArt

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

#pragma once

#include "Features/Focus/Art/ColorAdjust.h"
#include "Features/Focus/Art/DeviceLayer.h"
#include "Features/Focus/Art/EdgeClip.h"
#include "Features/Focus/Art/Rgb.h"
#include "Features/Focus/Art/Shadow.h"
#include "Features/Focus/Art/ShadowStyle.h"
#include "Features/Focus/Art/SkyModel.h"
#include "Features/Focus/Art/SunTimes.h"
#include "Features/Focus/Art/WeatherState.h"
#include "WrenCore/Calendar.h"
#include "WrenCore/Focus/TreeSpecies.h"
#include "WrenCore/Instant.h"

#include <QMarginsF>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QTimeZone>

#include <functional>
#include <optional>

class QPainter;
class QPainterPath;

namespace wren {

/// Everything the garden draws at one moment, worked out from `GardenParams` and the card's size; positions are
/// in the card's own coordinates (its top-left corner at (0, 0)).
struct GardenLayout
{
    /// The local hour shown (14:45 is 14.75) and the hour of the sky's schedule day it maps to.
    double realHour = 0;
    double scheduleHour = 0;
    /// The sky of the hour, and the same greyed by the weather: the gradient and the stars show the weathered
    /// sky, everything else follows the base sky.
    SkyModel::Sky baseSky;
    SkyModel::Sky sky;
    /// 0 at night to 1 by day.
    double daylight = 0;
    /// The sun is below the horizon: the moon shows, the hills turn to their night colours, the content dims.
    bool isNight = false;
    /// The whole scene's saturation: 0.85 in dark appearance, folded into the colours of every layer as they are
    /// drawn (the colours below are before it).
    double saturation = 1;
    /// The card's shadow: black at 0.4 in dark appearance, 0.12 in light.
    double shadowOpacity = 0.12;

    QPointF bodyCentre;
    double bodyDiameter = 0;
    /// The body's height on its arc (the base sky's |sunAltitude|) and its place along it.
    double bodyAltitude = 0;
    double bodyPosition = 0;
    /// Clouds fade the sun or moon.
    double bodyOpacity = 1;

    /// How far the hills are mixed toward their night colours, and how much the clouds darken them.
    double hillBlend = 0;
    double hillDim = 0;
    /// The legendary glow's intensity; none when the glow species is not the elder.
    std::optional<double> glowIntensity;

    /// The content's 200 × 200 box before scaling, standing on the bottom centre 0.08 H above the bottom edge.
    QRectF contentBox;
    /// Its scale about the box's bottom centre: min(H / 340, 1) times the caller's own scale.
    double contentScale = 1;
    double contentPad = 0;
    /// The content's tone by the hour.
    ColorAdjust contentAdjust;

    /// The clouds' colour, and whether clouds and precipitation draw.
    Rgb cloudTint;
    bool cloudsDraw = false;
    bool precipitationDraws = false;
    /// Black over the whole card in dark appearance.
    std::optional<double> veilOpacity;

    bool operator==(const GardenLayout&) const = default;
};

/// A layer drawn by another part of the art over the whole card (wind leaves, the legendary celebration). It
/// folds `layout.saturation` into its colours.
using GardenOverlay = std::function<void(QPainter& painter, const QRectF& card, const GardenLayout& layout)>;
/// A layer drawn by another part of the art over the whole card that clips itself to the card through `clip` (the
/// wind leaves): only what it draws at the card's rounded edge needs the outline. It folds `layout.saturation` into
/// its colours.
using GardenClippedOverlay =
    std::function<void(QPainter& painter, const QRectF& card, const GardenLayout& layout, const EdgeClip& clip)>;
/// Paints the garden's content (a plant or an animal) into the 200 × 200 box it is given; it may reach beyond it
/// by the plant's bleed.
using GardenContentPainter = std::function<void(QPainter& painter, const QRectF& box)>;

/// UTC in the C locale, built once: a time zone is costly to build, and a garden's inputs are made every frame.
const Calendar& gardenUtcCalendar();

/// The inputs of one garden frame.
struct GardenParams
{
    /// The moment whose hour the sky shows.
    Instant date;
    /// The calendar the hour is read in when there are no usable sun times.
    Calendar calendar = gardenUtcCalendar();
    std::optional<SunTimes> sunTimes;
    WeatherState weather;
    bool dark = false;
    /// Only the elder has an effect.
    std::optional<TreeSpecies> glowSpecies;
    std::optional<TreeSpecies> windSpecies;
    bool legendaryCelebration = false;
    /// The focus screens' own scale and fade of the content.
    double contentScale = 1;
    double contentOpacity = 1;
    /// The clouds' time (seconds since 2001-01-01 UTC) and the rain's or snow's; no precipitation time draws none.
    double cloudTime = 0;
    std::optional<double> precipitationTime;
    /// Layer 8: the leaves of `windSpecies` blown across the garden (`GardenScene` gives its `WindLeavesLayer`);
    /// empty draws none.
    GardenClippedOverlay windLeaves;
    /// Layer 10: the legendary celebration while `legendaryCelebration` is set (`GardenScene` gives its
    /// `LegendaryCelebrationLayer`); empty draws none.
    GardenOverlay celebration;
};

namespace GardenArt {

inline constexpr double cardRadius = 22;
/// How far the card's shadow (blur radius 12, 6 points down) reaches beyond it.
inline constexpr QMarginsF shadowMargins{18, 12, 18, 24};
/// The content's box side, and the card height from which it stands at full size.
inline constexpr double contentSide = 200;
inline constexpr double fullContentHeight = 340;

/// The clouds' colour at `daylight`: a blue-grey at night, white by day, darker in heavy weather.
Rgb cloudTint(double daylight, const WeatherState& weather);
/// The local hour of `params.date`: from the sun times' offset when they are usable, else from the calendar.
double realHour(const GardenParams& params);
/// The card's outline for `card` (the last one is kept per thread: a frame asks for it several times).
QPainterPath cardPath(const QRectF& card);

/// The backdrop is drawn in two passes around the clouds, so both can be cached while the clouds drift.
enum class BackdropPass {
    /// The card's shadow, the sky, the stars and the sun or moon.
    belowClouds,
    /// The hills and the legendary glow.
    aboveClouds,
    /// Both, when no clouds draw.
    whole,
};
/// Whether a pass that starts with the card's shadow draws it; `omitted` lets a caller draw a kept `Shadow::Cast`
/// of `castCardShadow` beneath instead.
enum class CardShadow { cast, omitted };
void paintBackdrop(QPainter& painter, const QRectF& card, const GardenLayout& layout, BackdropPass pass,
                   CardShadow shadow = CardShadow::cast);
/// The card's shadow: black at `layout.shadowOpacity`, blur radius 12, 6 points down.
ShadowStyle cardShadow(const GardenLayout& layout);
/// The shadow the backdrop's first pass casts, worked out from the card's outline alone, so it holds for every sky
/// of the card's size. That is exact only while the card lies on whole device pixels: the sky then covers each of
/// its pixels opaquely, so its silhouette is the outline's. Otherwise (a fractional place or scale, a rotation)
/// none, and the pass must cast its own.
std::optional<Shadow::Cast> castCardShadow(QPainter& painter, const QRectF& card, const GardenLayout& layout);
/// The clouds (layer 4), clipped to the card.
void paintClouds(QPainter& painter, const QRectF& card, const GardenParams& params, const GardenLayout& layout);
/// Everything in front of the backdrop, per frame: the content, the overlays, the rain or snow, the veil and the
/// card's inner edge.
void paintFront(QPainter& painter, const QRectF& card, const GardenParams& params, const GardenLayout& layout,
                const GardenContentPainter& content);
/// The content (layer 7) on its own, at the painter's device pixels: scaled, toned by the hour, erased outside the
/// card; none when nothing of it shows. A host may keep it while the content and the layout stay the same, and
/// hand back a layer it no longer needs as `recycled` to be drawn into.
std::optional<DeviceLayer> renderContent(QPainter& painter, const QRectF& card, const GardenParams& params,
                                         const GardenLayout& layout, const GardenContentPainter& content,
                                         QImage recycled = QImage());
/// `renderContent` before its tone: the tone works on each pixel alone, so a host that keeps both can tone only the
/// pixels a new frame changes.
std::optional<DeviceLayer> renderUntonedContent(QPainter& painter, const QRectF& card, const GardenParams& params,
                                                const GardenLayout& layout, const GardenContentPainter& content,
                                                QImage recycled = QImage());
/// The tone `renderContent` gives the content: the hour's, with the scene's saturation folded in.
ColorAdjust contentTone(const GardenLayout& layout);
/// Draws a layer of `renderContent` with the content's fade.
void compositeContent(QPainter& painter, const DeviceLayer& content, const GardenParams& params);
/// What `paintFront` draws over the content: the overlays, the rain or snow, the veil and the card's inner edge.
void paintOverContent(QPainter& painter, const QRectF& card, const GardenParams& params, const GardenLayout& layout);

} // namespace GardenArt

/// The garden card's layout for a card of `size`.
GardenLayout gardenLayout(const GardenParams& params, QSizeF size);

/// The whole garden card in `card`, back to front: sky, stars, sun or moon, clouds, hills, legendary glow,
/// content, wind leaves, rain or snow, celebration, dark veil; clipped to a card of corner radius 22 with a faint
/// inner edge, over a soft shadow that reaches beyond `card` (12 points of blur, 6 down).
void paintGarden(QPainter& painter, const QRectF& card, const GardenParams& params,
                 const GardenContentPainter& content);

} // namespace wren

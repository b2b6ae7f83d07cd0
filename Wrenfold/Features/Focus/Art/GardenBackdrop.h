#pragma once

#include "Features/Focus/Art/Rgb.h"

#include <QPainterPath>
#include <QPointF>
#include <QRectF>

class QPainter;

namespace wren::GardenBackdrop {

// The fixed pieces of the garden behind its content: the stars, the sun or moon, the hills and the legendary
// glow. Each fills the whole scene rectangle it is given. `saturation` is the scene's saturation factor (0.85 in
// dark appearance), folded into every colour drawn, so the scene needs no whole-card filter.

/// The 40 stars, each white at opacity 0.5 + 0.3·r, drawn as one group at `opacity`.
void paintStars(QPainter& painter, const QRectF& scene, double opacity);

/// Where the sun or moon stands: d = 0.11·min(W, H); its centre on an arc from (0.12 W, 0.55 H) to
/// (0.88 W, 0.55 H), rising in the middle by 0.4 H times `altitude` (at least 0.25).
struct BodyPlacement
{
    QPointF centre;
    double diameter = 0;
};
BodyPlacement bodyPlacement(const QRectF& scene, double altitude, double position);

/// The moon (a pale disc with a soft white glow and a crater) or the sun (a disc in a warm halo) at its
/// placement, the whole body at `opacity`.
void paintCelestialBody(QPainter& painter, const QRectF& scene, bool isNight, double altitude, double position,
                        double opacity, double saturation);

/// One hill's outline in `rect`: its crest leaning toward `peak` (a fraction of the width), `height` a fraction
/// of the rectangle's height.
QPainterPath hillShape(const QRectF& rect, double peak, double height);

/// The day colour of a hill mixed toward its night colour by `night`, then darkened by `dim` (a brightness shift,
/// none at 0.001 or less) and saturated by `saturation`.
Rgb hillColor(const Rgb& day, const Rgb& night, double blend, double dim, double saturation);

/// The far, middle and near hills.
void paintHills(QPainter& painter, const QRectF& scene, double night, double dim, double saturation);

/// The green aura and the golden ground glow behind the legendary plant; nothing at intensity 0.
void paintLegendaryGlow(QPainter& painter, const QRectF& scene, double intensity, double saturation);

} // namespace wren::GardenBackdrop

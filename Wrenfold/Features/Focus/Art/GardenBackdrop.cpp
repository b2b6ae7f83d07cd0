/*
 * Draws the scenery behind the garden's content as free functions that keep no state between
 * calls. Positions and hill sizes come from fractions of the scene rectangle, so the picture
 * follows the card's size, and tinted colours pass through one saturation helper just before they
 * reach a brush. The stars and the sun or moon are composed in an offscreen group that fades as a
 * whole, while the hills and the glow draw straight onto the caller's painter between a save and a
 * restore.
 */
#include "Features/Focus/Art/GardenBackdrop.h"

#include "Features/Focus/Art/ColorAdjust.h"
#include "Features/Focus/Art/Gradients.h"
#include "Features/Focus/Art/OffscreenLayer.h"
#include "Features/Focus/Art/Shadow.h"
#include "Features/Focus/Art/StarField.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace wren::GardenBackdrop {

namespace {

// Exactly 1 returns the colour untouched, skipping the adjustment when the scene keeps its full
// saturation.
Rgb backdropSaturated(const Rgb& color, double saturation)
{
    if (saturation == 1)
        return color;
    return ColorAdjust{saturation, 0, 1}.apply(color);
}

struct HillRow
{
    // A fraction of the width: where the curve's control point stands, which pulls the crest
    // toward it without the crest reaching it.
    double peak;
    double height;
    // Below 1 the sky behind shows through the hill, as with the far row's 0.8.
    double opacity;
    Rgb day;
    Rgb night;
    /// The near hill's second gradient stop; the others are flat.
    Rgb daySecond;
    Rgb nightSecond;
};

constexpr HillRow farHillRow{0.3, 0.36, 0.8, {0.56, 0.76, 0.56}, {0.13, 0.22, 0.26}, {}, {}};
constexpr HillRow middleHillRow{0.78, 0.3, 1, {0.47, 0.70, 0.44}, {0.11, 0.20, 0.22}, {}, {}};
constexpr HillRow nearHillRow{0.5, 0.17, 1, {0.52, 0.76, 0.38}, {0.13, 0.25, 0.20}, {0.36, 0.60, 0.27},
                              {0.08, 0.17, 0.14}};

} // namespace

void paintStars(QPainter& painter, const QRectF& scene, double opacity)
{
    // One group at `opacity`, so two overlapping stars do not fade each other.
    OffscreenLayer::paint(painter, scene, opacity, std::nullopt, [&scene](QPainter& p) {
        p.setPen(Qt::NoPen);
        for (const StarField::Star& star : StarField::stars()) {
            // A star of r = 1 gets alpha 0.8. The sum must not pass 1, the top of the range
            // fromRgbF accepts, so r has to stay under about 1.66.
            p.setBrush(QColor::fromRgbF(1, 1, 1, static_cast<float>(0.5 + 0.3 * star.r)));
            // The place scales with the scene but r does not, so stars keep their size on a larger
            // card.
            p.drawEllipse(QRectF(scene.left() + star.x * scene.width(), scene.top() + star.y * scene.height(),
                                 2 * star.r, 2 * star.r));
        }
    });
}

BodyPlacement bodyPlacement(const QRectF& scene, double altitude, double position)
{
    const double w = scene.width();
    const double h = scene.height();
    // The sine is 0 at positions 0 and 1, so both ends of the arc lie at 0.55 H whatever the
    // altitude. At position 0.5, altitude 1 lifts the centre to 0.15 H; altitude 0.1 counts as
    // 0.25 and lifts it only to 0.45 H.
    const double rise = 0.4 * std::sin(std::numbers::pi * position) * std::max(altitude, 0.25);
    return {QPointF(scene.left() + w * (0.12 + 0.76 * position), scene.top() + h * (0.55 - rise)),
            0.11 * std::min(w, h)};
}

void paintCelestialBody(QPainter& painter, const QRectF& scene, bool isNight, double altitude, double position,
                        double opacity, double saturation)
{
    const BodyPlacement body = bodyPlacement(scene, altitude, position);
    const QPointF c = body.centre;
    const double d = body.diameter;
    // The halo reaches 1.6 d; the moon's glow about 0.4 d + its blur.
    const QRectF bounds(c.x() - 1.6 * d, c.y() - 1.6 * d, 3.2 * d, 3.2 * d);
    // The fade applies to the finished group; fading each shape by itself would let the halo show
    // through the sun's disc.
    OffscreenLayer::paint(painter, bounds, opacity, std::nullopt, [&](QPainter& p) {
        p.setPen(Qt::NoPen);
        if (isNight) {
            const double moon = 0.8 * d;
            const QRectF disc(c.x() - moon / 2, c.y() - moon / 2, moon, moon);
            const ShadowStyle glow{Rgb{1, 1, 1, 0.5}, 0.4 * d, QPointF(0, 0)};
            Shadow::paint(p, disc.adjusted(-1, -1, 1, 1), glow, [&](QPainter& q) {
                q.setPen(Qt::NoPen);
                q.setBrush(backdropSaturated({0.96, 0.95, 0.86}, saturation).toQColor());
                q.drawEllipse(disc);
            });
            // Drawn after the shadow call, so the crater adds no glow of its own. Its far edge
            // lies about 0.22 d from the moon's centre, well inside the disc's radius of 0.4 d.
            const double crater = 0.16 * d;
            const QPointF craterCentre = c + QPointF(-0.12 * d, 0.08 * d);
            p.setBrush(backdropSaturated({0.84, 0.83, 0.75}, saturation).toQColor());
            p.drawEllipse(craterCentre, crater / 2, crater / 2);
        } else {
            const Rgb halo = backdropSaturated({1.0, 0.95, 0.75}, saturation);
            // The outer stop is the same colour at zero opacity and falls on the ellipse's rim, so
            // the halo ends without a visible edge.
            p.setBrush(Gradients::radial(c, 0, 1.6 * d, {halo.withOpacity(0.7), halo.withOpacity(0)}));
            p.drawEllipse(c, 1.6 * d, 1.6 * d);
            p.setBrush(backdropSaturated({1.0, 0.93, 0.62}, saturation).toQColor());
            p.drawEllipse(c, d / 2, d / 2);
        }
    });
}

QPainterPath hillShape(const QRectF& rect, double peak, double height)
{
    const double h = rect.height();
    const double top = rect.bottom() - height * h;
    QPainterPath path;
    path.moveTo(rect.left(), rect.bottom());
    path.lineTo(rect.left(), top + 0.45 * height * h);
    // A quadratic curve passes below its control point: the crest ends up about 0.06 of the hill's
    // height above `top`. With peak 0.3 it lies near 0.4 of the width, with 0.78 near 0.64.
    path.quadTo(QPointF(rect.left() + peak * rect.width(), top - 0.55 * height * h),
                QPointF(rect.right(), top + 0.4 * height * h));
    path.lineTo(rect.right(), rect.bottom());
    path.closeSubpath();
    return path;
}

Rgb hillColor(const Rgb& day, const Rgb& night, double blend, double dim, double saturation)
{
    // Linear per channel: day 0.56 and night 0.13 at blend 0.5 give 0.345. The blend is not
    // clamped here, so callers keep it within 0 to 1.
    Rgb color{day.r + (night.r - day.r) * blend, day.g + (night.g - day.g) * blend, day.b + (night.b - day.b) * blend};
    // Darkened first, then the scene's saturation: the order of the layers they stand for.
    if (dim > 0.001)
        color = ColorAdjust{1, -dim, 1}.apply(color);
    return backdropSaturated(color, saturation);
}

void paintHills(QPainter& painter, const QRectF& scene, double night, double dim, double saturation)
{
    painter.save();
    painter.setPen(Qt::NoPen);
    // Back to front: each later hill covers the foot of the one before it.
    for (const HillRow* row : {&farHillRow, &middleHillRow}) {
        // setOpacity replaces the painter's opacity instead of multiplying it, so a fade set by
        // the caller does not carry into the hills.
        painter.setOpacity(row->opacity);
        painter.setBrush(hillColor(row->day, row->night, night, dim, saturation).toQColor());
        painter.drawPath(hillShape(scene, row->peak, row->height));
    }
    painter.setOpacity(1);
    // The near hill's gradient spans the whole scene, so the hill shows only its lower part.
    painter.setBrush(Gradients::topToBottom(
        scene, {hillColor(nearHillRow.day, nearHillRow.night, night, dim, saturation),
                hillColor(nearHillRow.daySecond, nearHillRow.nightSecond, night, dim, saturation)}));
    painter.drawPath(hillShape(scene, nearHillRow.peak, nearHillRow.height));
    painter.restore();
}

void paintLegendaryGlow(QPainter& painter, const QRectF& scene, double intensity, double saturation)
{
    // Written as a negated test so that NaN returns early too, along with zero and negative
    // values.
    if (!(intensity > 0))
        return;
    const double w = scene.width();
    const double h = scene.height();
    painter.save();
    painter.setPen(Qt::NoPen);
    const QPointF auraCentre(scene.left() + 0.5 * w, scene.top() + 0.56 * h);
    const Rgb auraInner = backdropSaturated({0.55, 1.0, 0.8}, saturation);
    const Rgb auraMiddle = backdropSaturated({0.4, 0.9, 0.7}, saturation);
    painter.setBrush(Gradients::radial(
        auraCentre, 0, 0.55 * w,
        {auraInner.withOpacity(0.55 * intensity), auraMiddle.withOpacity(0.18 * intensity), auraMiddle.withOpacity(0)}));
    painter.drawEllipse(auraCentre, 0.55 * w, 0.55 * w);

    // A round glow squashed to 0.24 of its height about its own centre.
    const QPointF groundCentre(scene.left() + 0.5 * w, scene.top() + 0.88 * h);
    const Rgb gold = backdropSaturated({1.0, 0.92, 0.55}, saturation);
    // Translating before scaling keeps the squash centred on the glow; in the other order the
    // centre's y would shrink to 0.24 as well. For W = 300 the ellipse reaches 108 sideways and
    // about 26 up and down, and the gradient flattens with it.
    painter.translate(groundCentre);
    painter.scale(1, 0.24);
    painter.setBrush(Gradients::radial(QPointF(0, 0), 0, 0.36 * w, {gold.withOpacity(0.5 * intensity), gold.withOpacity(0)}));
    painter.drawEllipse(QPointF(0, 0), 0.36 * w, 0.36 * w);
    painter.restore();
}

} // namespace wren::GardenBackdrop

/*
 * Paints a small set of stars, then the sun or moon over them, with position, visibility and
 * dimming all decided by TrophyGeometry. A body at full opacity is drawn straight onto the
 * caller's painter. A dimmed one is drawn into a transparent image first and blended in a single
 * step. The caller's painter state is saved before the first change and restored at the end.
 */
#include "Features/Focus/Trophy/SkyBodies.h"

#include "Features/Focus/Trophy/TrophyGeometry.h"
#include "WrenCore/Focus/StableHash.h"

#include <QPainter>
#include <QImage>
#include <QPaintDevice>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>

namespace wren {

namespace {

constexpr int kSkyStarCount = 40;
constexpr double kSkyGlowRadius = 70;

void paintTrophyStars(QPainter& painter, const QRectF& rect, double visibility)
{
    painter.setPen(Qt::NoPen);
    // The clamp keeps the alpha in the range fromRgbF accepts; a visibility of 0.5 gives 0.4.
    painter.setBrush(QColor::fromRgbF(1, 1, 1, static_cast<float>(std::clamp(visibility * 0.8, 0.0, 1.0))));
    for (int k = 0; k < kSkyStarCount; ++k) {
        // Each star has three indices of its own: star 0 uses 1 to 3, star 1 uses 4 to 6. Changing
        // the stride would make stars share values.
        const double x = rect.left() + rect.width() * StableHash::unit(3 * k + 1);
        const double y = rect.top() + rect.height() * StableHash::unit(3 * k + 2) * 0.5;
        const double d = 0.6 + 1.2 * StableHash::unit(3 * k + 3);
        painter.drawEllipse(QRectF(x, y, d, d));
    }
}

/// The disc with its gradient and the glow over it, centred on `centre`.
void paintTrophyBody(QPainter& painter, QPointF centre, bool moon)
{
    painter.setPen(Qt::NoPen);
    const double diameter = moon ? 44 : 58;
    // Both bodies share a gradient radius of 28. The moon's edge at 22 therefore stops short of
    // the end colour, while the sun's edge at 29 lies just past it.
    QRadialGradient disc(centre, 28);
    if (moon) {
        disc.setColorAt(0, QColor::fromRgbF(0.97f, 0.97f, 0.97f));
        disc.setColorAt(1, QColor::fromRgbF(0.82f, 0.82f, 0.82f));
    } else {
        disc.setColorAt(0, QColor::fromRgbF(1.0f, 0.95f, 0.70f));
        disc.setColorAt(1, QColor::fromRgbF(1.0f, 0.83f, 0.40f));
    }
    painter.setBrush(disc);
    painter.drawEllipse(centre, diameter / 2, diameter / 2);

    // The glow lies over the disc: white at its strongest out to 20 points, clear at 70.
    const double strength = moon ? 0.12 : 0.35;
    QRadialGradient glow(centre, kSkyGlowRadius);
    glow.setColorAt(0, QColor::fromRgbF(1, 1, 1, static_cast<float>(strength)));
    // Repeating the first stop's colour here holds the glow flat up to 20/70 of its radius, and
    // only then does it fade.
    glow.setColorAt(20.0 / kSkyGlowRadius, QColor::fromRgbF(1, 1, 1, static_cast<float>(strength)));
    glow.setColorAt(1, QColor::fromRgbF(1, 1, 1, 0));
    painter.setBrush(glow);
    painter.drawEllipse(centre, kSkyGlowRadius, kSkyGlowRadius);
}

} // namespace

void paintSkyBodies(QPainter& painter, const QRectF& rect, const SkyBodiesParams& params)
{
    if (rect.isEmpty())
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (TrophyGeometry::showsStars(params.sky))
        paintTrophyStars(painter, rect, params.sky.stars);

    // bodyCentre works from a size alone, so the rectangle's corner is added to place the body in
    // the painter's coordinates.
    const QPointF centre = rect.topLeft() + TrophyGeometry::bodyCentre(TrophyGeometry::arcPosition(params.hour),
                                                                       rect.size());
    const double opacity = TrophyGeometry::bodyOpacity(params.cover);
    if (opacity >= 1) {
        paintTrophyBody(painter, centre, TrophyGeometry::showsMoon(params.sky));
    } else {
        // Clouds dim the body and its glow as one picture, so the glow does not brighten the dimmed disc.
        const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
        // The glow reaches further than either disc, so a square of twice its radius holds the
        // whole body. At a ratio of 1.5 the 140 points become 210 pixels.
        const int side = static_cast<int>(std::ceil(2 * kSkyGlowRadius * ratio));
        QImage layer(side, side, QImage::Format_ARGB32_Premultiplied);
        layer.setDevicePixelRatio(ratio);
        layer.fill(Qt::transparent);
        {
            // The inner scope ends this painter before the image is drawn below.
            QPainter layerPainter(&layer);
            layerPainter.setRenderHint(QPainter::Antialiasing);
            paintTrophyBody(layerPainter, QPointF(kSkyGlowRadius, kSkyGlowRadius), TrophyGeometry::showsMoon(params.sky));
        }
        // Multiplying keeps an opacity the caller has already set: 0.5 under full cover becomes
        // 0.075.
        painter.setOpacity(painter.opacity() * opacity);
        painter.drawImage(centre - QPointF(kSkyGlowRadius, kSkyGlowRadius), layer);
    }
    painter.restore();
}

} // namespace wren

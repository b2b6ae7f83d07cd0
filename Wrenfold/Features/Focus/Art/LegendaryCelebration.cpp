#include "Features/Focus/Art/LegendaryCelebration.h"

#include "Features/Focus/Art/Gradients.h"
#include "Features/Focus/Art/Magic.h"
#include "Features/Focus/Art/PlantShapes.h"
#include "Features/Focus/Art/SystemColors.h"

#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace wren {

namespace {

constexpr double legendaryMinOpacity = 0.01;
constexpr double legendaryStarInnerShare = 0.32;
constexpr double legendaryOrbCoreRadius = 1.6;

double legendaryUnitProgress(double progress)
{
    return std::isnan(progress) ? 0.0 : std::clamp(progress, 0.0, 1.0);
}

/// Rows of device pixels filled at a time by a ring: Qt's raster engine hands a fill of more than about 96 spans
/// to its worker threads and waits, and a band fills one span a row.
constexpr int legendaryRingBandRows = 32;

/// A ring of `width` points centred on the circle of `radius` about `centre`, in `color`, as a pen of that width
/// would stroke it. Where the painter only scales and moves, evenly, it is filled as a radial gradient that is
/// the ring's colour between its two edges and ramps to clear across one device pixel at each (the antialiasing
/// a stroke gives), in bands of rows of plain rectangles that hold the ring's pixels on either side: a stroke of
/// the whole circle was most of the celebration's frame, its hundreds of rows cut into spans that Qt's raster
/// engine handed to its worker threads and waited for, every frame.
void paintLegendaryRing(QPainter& painter, QPointF centre, double radius, double width, const Rgb& color)
{
    const QTransform device = painter.deviceTransform();
    const double scale = device.m11();
    const double inner = (radius - width / 2) * scale;
    const double outer = (radius + width / 2) * scale;
    const QPointF c = device.map(centre);
    if (device.type() > QTransform::TxScale || scale != device.m22() || !(scale > 0) || !(inner > 1) ||
        !std::isfinite(c.x()) || !std::isfinite(c.y()) || !std::isfinite(outer) || outer > 1e5) {
        painter.save();
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(color.toQColor(), width));
        painter.drawEllipse(centre, radius, radius);
        painter.restore();
        return;
    }
    // In device pixels: clear up to half a pixel inside the inner edge, the colour from half a pixel past it to
    // half a pixel before the outer edge, clear again half a pixel beyond that.
    const double reach = outer + 0.5;
    const QColor solid = color.toQColor();
    const QColor clear = color.withOpacity(0).toQColor();
    QRadialGradient ring(centre, reach / scale);
    ring.setColorAt(0, clear);
    ring.setColorAt((inner - 0.5) / reach, clear);
    ring.setColorAt((inner + 0.5) / reach, solid);
    ring.setColorAt((outer - 0.5) / reach, solid);
    ring.setColorAt(1, clear);

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ring);
    const QTransform toPoints = device.inverted();
    const auto fill = [&](double left, double top, double right, double bottom) {
        const QRectF pixels(QPointF(std::floor(left), top), QPointF(std::ceil(right), bottom));
        painter.drawRect(toPoints.mapRect(pixels));
    };
    const double hole = inner - 0.5;
    const int firstRow = static_cast<int>(std::floor(c.y() - reach));
    const int lastRow = static_cast<int>(std::ceil(c.y() + reach));
    for (int top = firstRow; top < lastRow; top += legendaryRingBandRows) {
        const int bottom = std::min(top + legendaryRingBandRows, lastRow);
        // The band's nearest and farthest rows from the centre: the ring's widest and the hole's narrowest.
        const double nearest =
            (top <= c.y() && c.y() <= bottom) ? 0.0 : std::min(std::abs(top - c.y()), std::abs(bottom - c.y()));
        const double farthest = std::max(std::abs(top - c.y()), std::abs(bottom - c.y()));
        if (nearest >= reach)
            continue;
        const double half = std::sqrt(reach * reach - nearest * nearest);
        const double gap = hole > farthest ? std::sqrt(hole * hole - farthest * farthest) : 0.0;
        if (std::ceil(c.x() - gap) < std::floor(c.x() + gap)) {
            fill(c.x() - half, top, c.x() - gap, bottom);
            fill(c.x() + gap, top, c.x() + half, bottom);
        } else {
            fill(c.x() - half, top, c.x() + half, bottom);
        }
    }
    painter.restore();
}

} // namespace

LegendaryCelebration::RingState LegendaryCelebration::ringState(double progress)
{
    const double q = 1 - legendaryUnitProgress(progress);
    RingState rings;
    rings.alpha = 0.8 * q;
    rings.visible = rings.alpha > legendaryMinOpacity;
    rings.radius = 150 * (1 - q * q * q) + 20;
    return rings;
}

double LegendaryCelebration::progressAt(double elapsedSeconds)
{
    return legendaryUnitProgress(elapsedSeconds / durationSeconds);
}

QPointF LegendaryCelebration::centre(const QRectF& rect)
{
    return {rect.left() + 0.5 * rect.width(), rect.top() + 0.56 * rect.height()};
}

QPainterPath LegendaryCelebration::starPath(double radius)
{
    QPainterPath path;
    for (int k = 0; k < 8; ++k) {
        const double r = k % 2 == 0 ? radius : legendaryStarInnerShare * radius;
        const double angle = k * std::numbers::pi / 4;
        const QPointF point(r * std::cos(angle), r * std::sin(angle));
        if (k == 0)
            path.moveTo(point);
        else
            path.lineTo(point);
    }
    path.closeSubpath();
    path.setFillRule(Qt::WindingFill);
    return path;
}

void paintLegendary(QPainter& painter, const QRectF& rect, double progress, const ColorAdjust& tone)
{
    using namespace LegendaryCelebration;
    const double p = legendaryUnitProgress(progress);
    const QPointF c = centre(rect);
    const Rgb goldTone = tone.apply(gold);
    const Rgb emeraldTone = tone.apply(emerald);
    const std::array<QColor, 2> starColors{goldTone.toQColor(), tone.apply(SystemColors::white).toQColor()};
    const std::array<QColor, 2> leafColors{emeraldTone.toQColor(), tone.apply(deepEmerald).toQColor()};
    const QColor orbCore = starColors[1];

    painter.save();
    const RingState rings = ringState(p);
    if (rings.visible) {
        paintLegendaryRing(painter, c, rings.radius, 3, goldTone.withOpacity(rings.alpha));
        paintLegendaryRing(painter, c, innerRingShare * rings.radius, 2, emeraldTone.withOpacity(rings.alpha));
    }

    painter.setPen(Qt::NoPen);
    for (int i = 0; i < Magic::burstParticleCount; ++i) {
        const BurstParticle b = Magic::burst(i, p);
        if (b.opacity <= legendaryMinOpacity)
            continue;
        const std::size_t parity = static_cast<std::size_t>(i % 2);
        painter.save();
        painter.setOpacity(painter.opacity() * b.opacity);
        painter.translate(c.x() + b.x, c.y() + b.y);
        switch (b.shape) {
        case BurstShape::star:
            painter.rotate(b.rotation);
            painter.fillPath(starPath(10 * b.scale), starColors[parity]);
            break;
        case BurstShape::leaf: {
            painter.rotate(b.rotation);
            const double s = b.scale;
            painter.fillPath(PlantShapes::leafShape(QRectF(-9 * s, -5 * s, 18 * s, 10 * s)), leafColors[parity]);
            break;
        }
        case BurstShape::orb: {
            const double r = 9 * b.scale;
            Gradients::paintFadingDisc(painter, {0, 0}, r,
                                       Gradients::radial({0, 0}, 0, r, {goldTone, goldTone.withOpacity(0)}));
            painter.setBrush(orbCore);
            painter.drawEllipse(QPointF(0, 0), legendaryOrbCoreRadius, legendaryOrbCoreRadius);
            break;
        }
        }
        painter.restore();
    }
    painter.restore();
}

} // namespace wren

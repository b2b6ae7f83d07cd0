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
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(goldTone.withOpacity(rings.alpha).toQColor(), 3));
        painter.drawEllipse(c, rings.radius, rings.radius);
        const double inner = innerRingShare * rings.radius;
        painter.setPen(QPen(emeraldTone.withOpacity(rings.alpha).toQColor(), 2));
        painter.drawEllipse(c, inner, inner);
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
            painter.setBrush(Gradients::radial({0, 0}, 0, r, {goldTone, goldTone.withOpacity(0)}));
            painter.drawEllipse(QPointF(0, 0), r, r);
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

#include "Features/Focus/Art/BeeArt.h"

#include "Features/Focus/Art/AnimalShapes.h"
#include "Features/Focus/Art/BeeMetrics.h"
#include "Features/Focus/Art/BeeMotion.h"
#include "Features/Focus/Art/Blink.h"
#include "Features/Focus/Art/Gradients.h"
#include "Features/Focus/Art/Shapes.h"
#include "Features/Focus/Art/SystemColors.h"

#include <QPainter>

#include <algorithm>

namespace wren {

namespace {

namespace AS = AnimalShapes;

constexpr Rgb beeGold{1, 0.8, 0.16};
constexpr Rgb beeBrown{0.2, 0.14, 0.1};
constexpr Rgb beePupil{0.12, 0.1, 0.1};
constexpr Rgb beeWingBottom{0.8, 0.92, 1, 0.55};
constexpr Rgb beeSmile{0.4, 0.2, 0.1};
constexpr Rgb beeCheek{1, 0.5, 0.5, 0.5};

QRectF beeBox(QSizeF size, QPointF centre)
{
    return {centre.x() - size.width() / 2, centre.y() - size.height() / 2, size.width(), size.height()};
}

QRectF beeCircle(double diameter, QPointF centre)
{
    return beeBox({diameter, diameter}, centre);
}

} // namespace

void paintBee(QPainter& painter, const QRectF& box, const AnimalInputs& inputs)
{
    const double k = std::min(box.width(), box.height()) / 200;
    if (!(k > 0))
        return;
    const BeeMetrics m = BeeMetrics::of(inputs.growth);
    const BeeMotion motion = BeeMotion::at(inputs.time, inputs.asleep, inputs.seed);
    const double L = m.L;

    QPainter& p = painter;
    p.save();
    p.translate(box.center());
    p.scale(k, k);
    p.setTransform(m.drawingTransform(motion.hover), true);
    p.setPen(Qt::NoPen);

    p.setBrush(SystemColors::black.withOpacity(0.14).toQColor());
    p.drawEllipse(beeBox({L, 10}, {0, 78}));

    for (const int s : {-1, 1}) {
        AS::inLayer(p, AS::placeLayer(m.wing, {14.0 * s - 10, -0.62 * m.H}, motion.wingAngle(s)), [&] {
            const QRectF wing = AS::layerBox(m.wing);
            p.setBrush(Gradients::topToBottom(wing, {SystemColors::white.withOpacity(0.85), beeWingBottom}));
            p.setPen(AS::stroke(SystemColors::white.withOpacity(0.8), 1.5, Qt::FlatCap));
            p.drawEllipse(wing);
            p.setPen(Qt::NoPen);
        });
    }

    // The stripes are bands across the body: drawn over its gradient inside its outline.
    const QRectF body = beeBox({L, m.H}, {-8, 28});
    p.setBrush(AS::soft(beeGold, 0.8 * L, body));
    p.drawEllipse(body);
    p.save();
    QPainterPath bodyOutline;
    bodyOutline.addEllipse(body);
    p.setClipPath(bodyOutline, Qt::IntersectClip);
    p.setBrush(beeBrown.toQColor());
    for (int i = 0; i < m.stripes; ++i)
        p.drawPath(Shapes::capsule(beeBox({12, 1.2 * m.H}, {m.stripeX(i), 28})));
    p.restore();

    const QSizeF stinger(12, 16);
    AS::inLayer(p, AS::placeLayer(stinger, m.stingerCentre(), -90),
                [&] { p.fillPath(AS::pointedEarPath(AS::layerBox(stinger)), beeBrown.toQColor()); });

    const QRectF head = beeCircle(m.D, m.headCentre());
    p.setBrush(AS::soft(beeGold, 40, head));
    p.drawEllipse(head);

    const bool highlight = Blink::showsHighlight(motion.openness);
    const QSizeF antenna(2.5, 20);
    for (const int s : {-1, 1}) {
        AS::inLayer(p, AS::placeLayer(antenna, {m.hx + 9 * s, -2}, 22.0 * s),
                    [&] { p.fillPath(Shapes::capsule(AS::layerBox(antenna)), beeBrown.toQColor()); });
        p.setBrush(beeBrown.toQColor());
        p.drawEllipse(beeCircle(7, {m.hx + 13 * s, -10}));
        const QPointF eye(m.hx + 9 * s + 3, 18);
        p.setBrush(beePupil.toQColor());
        p.drawEllipse(beeBox({m.E, m.E * motion.openness}, eye));
        if (highlight) {
            p.setBrush(SystemColors::white.toQColor());
            p.drawEllipse(beeCircle(4, {eye.x() + 1.5, eye.y() - 2}));
        }
    }

    p.setBrush(Qt::NoBrush);
    p.setPen(AS::stroke(beeSmile, 2, Qt::RoundCap));
    p.drawPath(AS::smileArcPath(beeBox({12, 5}, {L / 2 - 6, 32}), false));
    p.setPen(Qt::NoPen);

    p.setBrush(beeCheek.toQColor());
    p.drawEllipse(beeCircle(9, {L / 2 + 8, 28}));
    p.restore();
}

} // namespace wren

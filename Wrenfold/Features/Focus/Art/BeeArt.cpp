/*
 * Paints the bee from back to front: shadow, wings, striped body, stinger, head, antennae and
 * eyes, smile and cheek. Sizes come from `BeeMetrics` by growth, and hover, wing angles and eye
 * openness from `BeeMotion` by time, sleep and seed. Coordinates have their origin at the centre
 * of the 200 × 200 frame, with the head toward the right.
 */
#include "Features/Focus/Art/BeeArt.h"

#include "Features/Focus/Art/AnimalFill.h"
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
    // Written negated so that a NaN scale is turned away along with an empty box, before the
    // painter is touched.
    if (!(k > 0))
        return;
    const BeeMetrics m = BeeMetrics::of(inputs.growth);
    const BeeMotion motion = BeeMotion::at(inputs.time, inputs.asleep, inputs.seed);
    const double L = m.L;

    QPainter& p = painter;
    p.save();
    p.translate(box.center());
    p.scale(k, k);
    // Acts first on each point, before the scale by `k` and the move to the box's centre, so its
    // lengths are in frame points. The shadow is drawn under it too.
    p.setTransform(m.drawingTransform(motion.hover), true);
    p.setPen(Qt::NoPen);

    AnimalFill::fillEllipse(p, beeBox({L, 10}, {0, 78}), SystemColors::black.withOpacity(0.14).toQColor());

    for (const int s : {-1, 1}) {
        // The wings centre on x = -24 and 4, either side of -10, and turn about their own middles.
        // Drawn before the body, they are overlapped by it.
        AS::inLayer(p, AS::placeLayer(m.wing, {14.0 * s - 10, -0.62 * m.H}, motion.wingAngle(s)), [&] {
            const QRectF wing = AS::layerBox(m.wing);
            AnimalFill::fillEllipse(
                p, wing, Gradients::topToBottom(wing, {SystemColors::white.withOpacity(0.85), beeWingBottom}));
            QPainterPath outline;
            outline.addEllipse(wing);
            AnimalFill::stroke(p, outline, AS::stroke(SystemColors::white.withOpacity(0.8), 1.5, Qt::FlatCap));
        });
    }

    // The stripes are bands across the body: drawn over its gradient inside its outline.
    const QRectF body = beeBox({L, m.H}, {-8, 28});
    AnimalFill::fillEllipse(p, body, AS::soft(beeGold, 0.8 * L, body));
    p.save();
    QPainterPath bodyOutline;
    bodyOutline.addEllipse(body);
    p.setClipPath(bodyOutline, Qt::IntersectClip);
    // The bands are 1.2 times the body's height so that they run past its outline and the clip
    // trims them to the curve.
    for (int i = 0; i < m.stripes; ++i)
        AnimalFill::fill(p, Shapes::capsule(beeBox({12, 1.2 * m.H}, {m.stripeX(i), 28})), beeBrown.toQColor());
    // The clip has to go before the head and stinger, which reach outside the body.
    p.restore();

    const QSizeF stinger(12, 16);
    // The ear outline points up, so a quarter turn anticlockwise aims it left, away from the head.
    AS::inLayer(p, AS::placeLayer(stinger, m.stingerCentre(), -90),
                [&] { AnimalFill::fill(p, AS::pointedEarPath(AS::layerBox(stinger)), beeBrown.toQColor()); });

    const QRectF head = beeCircle(m.D, m.headCentre());
    AnimalFill::fillEllipse(p, head, AS::soft(beeGold, 40, head));

    const bool highlight = Blink::showsHighlight(motion.openness);
    const QSizeF antenna(2.5, 20);
    for (const int s : {-1, 1}) {
        // Tilted outward, the 20 long stalk ends near (hx + 12.7, -11.3) on the right side, which
        // is where the knob at (hx + 13, -10) covers it.
        AS::inLayer(p, AS::placeLayer(antenna, {m.hx + 9 * s, -2}, 22.0 * s),
                    [&] { AnimalFill::fill(p, Shapes::capsule(AS::layerBox(antenna)), beeBrown.toQColor()); });
        AnimalFill::fillEllipse(p, beeCircle(7, {m.hx + 13 * s, -10}), beeBrown.toQColor());
        // The extra 3 moves both eyes to the right, to hx - 6 and hx + 12, so the face looks
        // forward.
        const QPointF eye(m.hx + 9 * s + 3, 18);
        // Blinking squashes only the height. The highlight below keeps its size, so it is left out
        // by `showsHighlight` instead of shrinking.
        AnimalFill::fillEllipse(p, beeBox({m.E, m.E * motion.openness}, eye), beePupil.toQColor());
        if (highlight) {
            AnimalFill::fillEllipse(p, beeCircle(4, {eye.x() + 1.5, eye.y() - 2}), SystemColors::white.toQColor());
        }
    }

    // Placed from the body length rather than the head centre: it runs from L/2 - 12 to L/2 and
    // sags from y = 29.5 to 32.
    AnimalFill::stroke(p, AS::smileArcPath(beeBox({12, 5}, {L / 2 - 6, 32}), false),
                       AS::stroke(beeSmile, 2, Qt::RoundCap));

    AnimalFill::fillEllipse(p, beeCircle(9, {L / 2 + 8, 28}), beeCheek.toQColor());
    p.restore();
}

} // namespace wren

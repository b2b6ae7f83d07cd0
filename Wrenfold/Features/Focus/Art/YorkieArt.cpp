/*
 * Paints the yorkie from simple filled shapes, back to front. The growth gives the measures, the
 * measures' head radius feeds the motion, and both then place every piece in a frame whose origin
 * is the box's centre. Tail, legs, body, sheen, chest and paws go down first; the origin then
 * moves to the head, which is painted last over the body. Since later shapes cover the joins of
 * earlier ones, the order of the calls is part of the drawing.
 */
#include "Features/Focus/Art/YorkieArt.h"

#include "Features/Focus/Art/AnimalFill.h"
#include "Features/Focus/Art/AnimalShapes.h"
#include "Features/Focus/Art/ArtTransform.h"
#include "Features/Focus/Art/Blink.h"
#include "Features/Focus/Art/ColorMix.h"
#include "Features/Focus/Art/Shapes.h"
#include "Features/Focus/Art/SystemColors.h"
#include "Features/Focus/Art/YorkieMetrics.h"
#include "Features/Focus/Art/YorkieMotion.h"

#include <QPainter>

#include <algorithm>

namespace wren {

namespace {

namespace AS = AnimalShapes;

constexpr Rgb yorkieCrownShade{0.7, 0.45, 0.22, 0.5};
constexpr Rgb yorkieNose{0.12, 0.1, 0.1};
constexpr Rgb yorkieMouth{0.3, 0.18, 0.12};
constexpr Rgb yorkieEye{0.14, 0.1, 0.1};
constexpr Rgb yorkieCheek{1, 0.55, 0.55, 0.5};
constexpr Rgb yorkieBowLoop{0.92, 0.22, 0.38};
constexpr Rgb yorkieBowKnot{0.74, 0.12, 0.28};

QRectF yorkieBox(QSizeF size, QPointF centre)
{
    return {centre.x() - size.width() / 2, centre.y() - size.height() / 2, size.width(), size.height()};
}

/// A breathing piece of height `h`: stretched vertically by `breath` about (0, h/4).
QTransform yorkieBreathing(double breath, double h)
{
    return ArtTransform().scale(1, breath, {0, h / 4}).transform();
}

// Draws the head about the painter's current origin, so the caller must have moved it to the
// head's centre. Most sizes are multiples of the radius `r`; the strand width, brow thickness and
// mouth line are fixed in points and do not shrink with it.
void paintYorkieHead(QPainter& p, const YorkieParams& params, double r, double openness)
{
    const Rgb beard = ColorMix::mix(params.gold, params.tan, 0.4);
    const Rgb brow = ColorMix::mix(params.gold, params.tan, 0.3);

    const QSizeF ear(0.78 * r, r);
    const QSizeF innerEar(0.4 * r, 0.66 * r);
    // Multiplying both the x offset and the angle by s mirrors the pair.
    for (const int s : {-1, 1}) {
        // The ear and its inner ear lean outward together about the outer ear's centre.
        AS::inLayer(p, AS::placeLayer(ear, {0.62 * r * s, -0.9 * r}, 15.0 * s), [&] {
            const QRectF box = AS::layerBox(ear);
            AnimalFill::fill(p, AS::pointedEarPath(box), AS::soft(params.steel, r, box));
            // The corner that centres the inner ear sideways and sets its middle 0.14 r below the
            // outer ear's: at r = 30, a 12 × 19.8 shape 4.2 points lower.
            const QPointF innerTopLeft(box.center().x() - innerEar.width() / 2,
                                       box.center().y() + 0.14 * r - innerEar.height() / 2);
            AnimalFill::fill(p, AS::pointedEarPath(AS::layerBox(innerEar)).translated(innerTopLeft),
                             params.tan.toQColor());
        });
    }

    const QRectF head(-r, -r, 2 * r, 2 * r);
    AnimalFill::fillEllipse(p, head, AS::soft(params.tan, 1.3 * r, head));
    AnimalFill::fillEllipse(p, yorkieBox({1.5 * r, 0.8 * r}, {0, -0.52 * r}), yorkieCrownShade.toQColor());
    AS::paintBlob(p, params.gold, yorkieBox({0.95 * r, 0.7 * r}, {0, 0.46 * r}));

    const QSizeF strand(2.2, 0.26 * r);
    // Counting from i − 2 fans the strands evenly about the middle: x runs from −0.36 r to 0.36 r
    // and the tilt from −18° to 18°.
    for (int i = 0; i < 5; ++i) {
        AS::inLayer(p, AS::placeLayer(strand, {0.18 * r * (i - 2), 0.8 * r}, 9.0 * (i - 2)),
                    [&] { AnimalFill::fill(p, Shapes::capsule(AS::layerBox(strand)), beard.toQColor()); });
    }

    const QRectF nose = yorkieBox({0.3 * r, 0.21 * r}, {0, 0.24 * r});
    AnimalFill::fillEllipse(p, nose, yorkieNose.toQColor());
    AnimalFill::fillEllipse(p, yorkieBox({0.1 * r, 0.06 * r}, nose.center() + QPointF(-0.05 * r, -0.05 * r)),
                            SystemColors::white.withOpacity(0.55).toQColor());

    AnimalFill::stroke(p, AS::smileArcPath(yorkieBox({0.3 * r, 0.12 * r}, {0, 0.45 * r}), false),
                       AS::stroke(yorkieMouth, 1.8, Qt::RoundCap));

    // Decided once, so both eyes gain and lose their highlights together.
    const bool highlight = Blink::showsHighlight(openness);
    const QSizeF browSize(0.34 * r, 3);
    for (const int s : {-1, 1}) {
        // The eye closes by shrinking its frame; the brow above it stays put.
        const QPointF eye(0.43 * r * s, -0.02 * r);
        AnimalFill::fillEllipse(p, yorkieBox({0.36 * r, 0.44 * r * openness}, eye), yorkieEye.toQColor());
        if (highlight) {
            // The highlight offsets are not multiplied by s, so both eyes catch the light on the
            // same side instead of mirroring each other.
            AnimalFill::fillEllipse(p, yorkieBox({0.14 * r, 0.14 * r}, eye + QPointF(0.06 * r, -0.1 * r)),
                                    SystemColors::white.toQColor());
            AnimalFill::fillEllipse(p, yorkieBox({0.06 * r, 0.06 * r}, eye + QPointF(-0.06 * r, 0.08 * r)),
                                    SystemColors::white.withOpacity(0.8).toQColor());
        }
        AS::inLayer(p, AS::placeLayer(browSize, eye + QPointF(0, -0.26 * r), 9.0 * s),
                    [&] { AnimalFill::fill(p, Shapes::capsule(AS::layerBox(browSize)), brow.toQColor()); });
    }

    for (const int s : {-1, 1})
        AnimalFill::fillEllipse(p, yorkieBox({0.3 * r, 0.3 * r}, {0.7 * r * s, 0.3 * r}), yorkieCheek.toQColor());

    // The bow sits 0.05 r right of the middle. Its loops are centred 0.18 r to either side of
    // that, and the knot comes last to cover where they meet.
    const QSizeF loop(0.34 * r, 0.23 * r);
    for (const int s : {-1, 1}) {
        AS::inLayer(p, AS::placeLayer(loop, {0.05 * r + 0.18 * r * s, -0.92 * r}, 22.0 * s),
                    [&] { AnimalFill::fillEllipse(p, AS::layerBox(loop), yorkieBowLoop.toQColor()); });
    }
    AnimalFill::fillEllipse(p, yorkieBox({0.16 * r, 0.16 * r}, {0.05 * r, -0.92 * r}), yorkieBowKnot.toQColor());
}

} // namespace

void paintYorkie(QPainter& painter, const QRectF& box, const YorkieParams& params)
{
    // The shorter side sets the scale, so a 100 × 300 box gives k = 0.5 and the drawing stays in
    // proportion. The test below also turns away empty, negative and NaN sizes.
    const double k = std::min(box.width(), box.height()) / 200;
    if (!(k > 0))
        return;
    const AnimalInputs& in = params.inputs;
    const YorkieMetrics m = YorkieMetrics::of(in.growth);
    const YorkieMotion motion = YorkieMotion::at(in.time, in.asleep, in.seed, m.r);
    const double c = m.c;

    QPainter& p = painter;
    p.save();
    p.translate(box.center());
    p.scale(k, k);
    // Scaling about (0, 82) keeps the ground line almost still while the dog grows: at the
    // smallest scale, 0.6076, the leg bottoms at y = 84 land at about 83.2.
    p.setTransform(ArtTransform().scale(m.S, {0, 82}).transform(), true);
    p.setPen(Qt::NoPen);

    AnimalFill::fillEllipse(p, yorkieBox({1.1 * m.W, 12}, {-10, 85}), SystemColors::black.withOpacity(0.18).toQColor());

    // The metrics give the tail's base, while the layer is placed by its centre, half a height
    // further up. The anchor {0.5, 1} then makes it turn about that base.
    const QPointF tailCentre = m.tailPivot - QPointF(0, m.tail.height() / 2);
    AS::inLayer(p, AS::placeLayer(m.tail, tailCentre, motion.tailAngle, {0.5, 1}),
                [&] { AS::paintBlob(p, params.steel, AS::layerBox(m.tail)); });

    const QSizeF leg(11 + 3 * c, m.G + 14);
    for (const double f : {-0.28, -0.12, 0.2, 0.34}) {
        // Subtracting half the height pins the leg's bottom at y = 84 for any length. Its top
        // reaches 24 points above the body's lower edge, so the body, painted next, hides the
        // joint.
        const QRectF legBox = yorkieBox(leg, {f * m.W - 14, 84 - leg.height() / 2});
        AnimalFill::fill(p, Shapes::capsule(legBox), AS::soft(params.tan, 24, legBox));
    }

    AS::inLayer(p, yorkieBreathing(motion.breath, m.B), [&] {
        const QRectF body = yorkieBox({m.W, m.B}, {-14, m.Y});
        AnimalFill::fillEllipse(p, body, AS::soft(params.steel, 0.7 * m.W, body));
    });
    const QSizeF sheen(0.55 * m.W, 7);
    // Qt applies the left factor of a product first: the sheen is placed and tilted, then
    // stretched by the breath.
    AS::inLayer(p, AS::placeLayer(sheen, {-16, m.Y - 0.3 * m.B}, -4) * yorkieBreathing(motion.breath, 7), [&] {
        AnimalFill::fill(p, Shapes::capsule(AS::layerBox(sheen)), SystemColors::white.withOpacity(0.22).toQColor());
    });
    AS::inLayer(p, yorkieBreathing(motion.breath, 0.8 * m.B), [&] {
        AS::paintBlob(p, params.tan, yorkieBox({0.3 * m.W, 0.8 * m.B}, {0.36 * m.W - 14, m.Y + 3}));
    });

    // Painted outside the breathing layers, so the paws stay planted while the body moves.
    for (const double f : {-0.22, 0.3})
        AnimalFill::fillEllipse(p, yorkieBox({13 + 4 * c, 7}, {f * m.W - 10, 83}), params.gold.toQColor());

    // The head is shifted by the bob but not stretched by the breath. From here on the origin is
    // the head's centre.
    p.translate(m.headCentre + QPointF(0, motion.headBob));
    paintYorkieHead(p, params, m.r, motion.openness);
    p.restore();
}

} // namespace wren

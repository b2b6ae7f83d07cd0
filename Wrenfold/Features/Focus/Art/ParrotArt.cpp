/*
 * Paints the parrot from back to front in one pass: shadow, perch, tail, feet, body, wing, head,
 * eye, beak and, for a chick, the crest. Sizes come from ParrotMetrics and the pose from
 * ParrotMotion, both worked out once before any drawing. The order of the calls is the stacking
 * order, so moving a block changes what covers what. Coordinates are points about the frame's
 * centre with y downward.
 */
#include "Features/Focus/Art/ParrotArt.h"

#include "Features/Focus/Art/AnimalFill.h"
#include "Features/Focus/Art/AnimalShapes.h"
#include "Features/Focus/Art/Blink.h"
#include "Features/Focus/Art/Gradients.h"
#include "Features/Focus/Art/ParrotMetrics.h"
#include "Features/Focus/Art/ParrotMotion.h"
#include "Features/Focus/Art/Shapes.h"
#include "Features/Focus/Art/SystemColors.h"

#include <QPainter>

#include <algorithm>
#include <array>

namespace wren {

namespace {

namespace AS = AnimalShapes;

constexpr Rgb parrotPerchTop{0.6, 0.42, 0.28};
constexpr Rgb parrotPerchBottom{0.4, 0.27, 0.18};
constexpr Rgb parrotChickFeather{0.7, 0.7, 0.74};
constexpr Rgb parrotFeet{0.4, 0.38, 0.36};
constexpr Rgb parrotDownTuft{0.92, 0.9, 0.9};
constexpr Rgb parrotBelly{0.98, 0.72, 0.2, 0.9};
constexpr Rgb parrotChickWingTop{0.8, 0.8, 0.84};
constexpr Rgb parrotChickWingBottom{0.66, 0.66, 0.72};
constexpr Rgb parrotWingTop{0.2, 0.5, 0.95};
constexpr Rgb parrotWingBottom{0.08, 0.3, 0.7};
constexpr Rgb parrotEye{0.1, 0.09, 0.1};
constexpr Rgb parrotBeakTop{0.98, 0.92, 0.82};
constexpr Rgb parrotBeakBottom{0.78, 0.74, 0.7};
constexpr Rgb parrotLowerBeak{0.2, 0.18, 0.18};
constexpr Rgb parrotCrest{0.88, 0.86, 0.88};

/// The adult's tail, drawn in this order: each feather's turn and colour.
struct ParrotTailFeather
{
    // Clockwise turn about the middle of the feather's top edge.
    double degrees;
    Rgb color;
};
constexpr std::array<ParrotTailFeather, 3> parrotTailFeathers = {{
    {-16, {0.12, 0.4, 0.9}},
    {0, {0.95, 0.78, 0.2}},
    {16, {0.88, 0.14, 0.16}},
}};

// Places shapes by their centre, as all the coordinates below are given; QRectF itself wants the
// top left corner.
QRectF parrotBox(QSizeF size, QPointF centre)
{
    return {centre.x() - size.width() / 2, centre.y() - size.height() / 2, size.width(), size.height()};
}

} // namespace

void paintParrot(QPainter& painter, const QRectF& box, const AnimalInputs& inputs)
{
    // The shorter side sets the scale, so a box that is not square still gets an undistorted
    // parrot. The test below also stops on an empty box or NaN.
    const double k = std::min(box.width(), box.height()) / 200;
    if (!(k > 0))
        return;
    const ParrotMetrics m = ParrotMetrics::of(inputs.growth);
    const ParrotMotion motion = ParrotMotion::at(inputs.time, inputs.asleep, inputs.seed);
    const double A = m.A;

    QPainter& p = painter;
    p.save();
    p.translate(box.center());
    p.scale(k, k);
    // Combined with the painter's transform, so a point is first swayed and scaled by growth, then
    // scaled to the box and moved to its centre.
    p.setTransform(m.drawingTransform(motion.sway), true);
    p.setPen(Qt::NoPen);

    // Spans y 77 to 87. The perch, drawn next, covers it down to 84, which leaves a thin rim of
    // shadow below the wood.
    AnimalFill::fillEllipse(p, parrotBox({70, 10}, {0, 82}), SystemColors::black.withOpacity(0.16).toQColor());

    const QRectF perch = parrotBox({130, 12}, {0, 78});
    AnimalFill::fill(p, Shapes::capsule(perch), Gradients::topToBottom(perch, {parrotPerchTop, parrotPerchBottom}));

    // The feathers hang from y = 50, each turned about the middle of its top edge, behind the body.
    const QSizeF feather(15, m.T);
    for (const ParrotTailFeather& f : parrotTailFeathers) {
        // The centre lies half a feather below 50, which puts the top edge at 50 for every length.
        // A grown tail with T = 88 is centred at 94 and runs to 138 before its turn.
        AS::inLayer(p, AS::placeLayer(feather, {-4, m.T / 2 + 50}, f.degrees, {0.5, 0}), [&] {
            AnimalFill::fill(p, Shapes::capsule(AS::layerBox(feather)),
                             (m.chick ? parrotChickFeather : f.color).toQColor());
        });
    }

    // The feet span y 61 to 75 and overlap the perch, whose top is at 72. The body comes later and
    // hides their upper part once it is tall enough: grown, it reaches down to 68.
    for (const double x : {-9.0, 9.0})
        AnimalFill::fill(p, Shapes::capsule(parrotBox({7, 14}, {x, 68})), parrotFeet.toQColor());

    const QRectF body = parrotBox({m.W, m.B}, {0, 24});
    AnimalFill::fillEllipse(p, body, AS::soft(m.plumage, 70, body));

    if (m.chick) {
        // Lays the tufts in two rows of three: i % 3 picks x from -15, 0 and 15, and the integer
        // division i / 3 picks y 12 or 36. For i = 4 that is (0, 36).
        for (int i = 0; i < 6; ++i)
            AnimalFill::fillEllipse(p, parrotBox({12, 12}, {15.0 * (i % 3 - 1), 24.0 * (i / 3) + 12}),
                                    parrotDownTuft.toQColor());
    } else {
        AnimalFill::fillEllipse(p, parrotBox({0.55 * m.W, 0.4 * m.B}, {4, 42}), parrotBelly.toQColor());
    }

    const QSizeF wing(0.5 * m.W, 0.74 * m.B);
    // Wing size and position follow the body width and height, so the wing stays on the body's
    // left half as the bird grows.
    AS::inLayer(p, AS::placeLayer(wing, {-0.18 * m.W, 28}, 8), [&] {
        const QRectF box = AS::layerBox(wing);
        AnimalFill::fillEllipse(p, box,
                                m.chick ? Gradients::topToBottom(box, {parrotChickWingTop, parrotChickWingBottom})
                                        : Gradients::topToBottom(box, {parrotWingTop, parrotWingBottom}));
    });

    // Spans y -56 to -4 when grown, while the body starts at -20; the overlap hides the neck
    // joint.
    const QRectF head = parrotBox({2 * A, 2 * A}, {0, -30});
    AnimalFill::fillEllipse(p, head, AS::soft(m.plumage, 50, head));
    AnimalFill::fillEllipse(p, parrotBox({1.15 * A, A}, {0.2 * A, -28}), SystemColors::white.toQColor());

    const QPointF eye(0.2 * A, -32);
    // Only the height follows the openness, so the eye closes to a line at full width.
    AnimalFill::fillEllipse(p, parrotBox({m.F, m.F * motion.openness}, eye), parrotEye.toQColor());
    // The highlight has a fixed size and would stick out of a nearly shut eye, hence the test.
    if (Blink::showsHighlight(motion.openness)) {
        AnimalFill::fillEllipse(p, parrotBox({4, 4}, {eye.x() + 1.5, eye.y() - 2}), SystemColors::white.toQColor());
    }

    // Reaches past the head so that it shows in profile: with A = 26 its right edge is at 33, the
    // head's at 26.
    const QRectF upperBeak = parrotBox({0.9 * A, 0.95 * A}, {0.82 * A, -20});
    AnimalFill::fillEllipse(p, upperBeak, Gradients::topToBottom(upperBeak, {parrotBeakTop, parrotBeakBottom}));
    AnimalFill::fillEllipse(p, parrotBox({0.5 * A, 0.4 * A}, upperBeak.center() + QPointF(0.08 * A, 0.3 * A)),
                            parrotLowerBeak.toQColor());

    if (m.chick) {
        const QSizeF crest(5, 14);
        // One number serves as both the x position and the turn in degrees, so the outer plumes
        // lean outward. Their lower ends, at y -55, lie over the top of the head.
        for (const double e : {-8.0, 0.0, 8.0}) {
            AS::inLayer(p, AS::placeLayer(crest, {e, -62}, e),
                        [&] { AnimalFill::fill(p, Shapes::capsule(AS::layerBox(crest)), parrotCrest.toQColor()); });
        }
    }
    p.restore();
}

} // namespace wren

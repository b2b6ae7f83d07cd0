/*
 * Paints an animal's head around the painter's origin, from back to front, with most lengths given
 * as a share of the head radius R or the eye size e. paintQuadrupedHead is the entry point: it
 * calls the ear, eye and crown helpers between its own shapes, and the order of those calls
 * decides what covers what. Paired parts are drawn from one set of numbers through a sign s, -1
 * for the left and 1 for the right, which mirrors the x position. Nothing is kept between calls,
 * and the painter's state is saved at the start and restored at the end.
 */
#include "Features/Focus/Art/QuadrupedHead.h"

#include "Features/Focus/Art/AnimalFill.h"
#include "Features/Focus/Art/AnimalShapes.h"
#include "Features/Focus/Art/Blink.h"
#include "Features/Focus/Art/ColorMix.h"
#include "Features/Focus/Art/Gradients.h"
#include "Features/Focus/Art/Shapes.h"
#include "Features/Focus/Art/SystemColors.h"

#include <QPainter>

namespace wren {

namespace {

namespace AS = AnimalShapes;

constexpr Rgb quadrupedPupil{0.12, 0.1, 0.1};
// The fourth component is the opacity, so the coat shows through the cheeks.
constexpr Rgb quadrupedCheek{1, 0.6, 0.62, 0.45};
constexpr Rgb terrierDarkPatch{0.2, 0.17, 0.16};
constexpr Rgb terrierTanPatch{0.78, 0.52, 0.28};
constexpr Rgb crownGoldTop{1, 0.88, 0.4};
constexpr Rgb crownGoldBottom{0.85, 0.62, 0.1};
constexpr Rgb crownJewelRuby{0.9, 0.15, 0.3};
constexpr Rgb crownJewelSapphire{0.2, 0.45, 0.9};

/// A blob of `size` placed at `centre`, turned `degrees` about `anchor`.
void paintQuadrupedBlob(QPainter& p, const Rgb& color, QSizeF size, QPointF centre, double degrees = 0,
                     QPointF anchor = {0.5, 0.5})
{
    AS::inLayer(p, AS::placeLayer(size, centre, degrees, anchor), [&] { AS::paintBlob(p, color, AS::layerBox(size)); });
}

void fillQuadrupedPart(QPainter& p, const QPainterPath& path, const QBrush& brush)
{
    p.setPen(Qt::NoPen);
    AnimalFill::fill(p, path, brush);
}

void paintQuadrupedEars(QPainter& p, const QuadrupedHeadParams& h)
{
    const double R = h.radius;
    const AnimalDesign& d = h.design;
    for (const int s : {-1, 1}) {
        // There is no default case, so a style without a case here would draw no ears.
        switch (d.ears) {
        case EarStyle::floppy:
            // The tilt has the opposite sign to that of the other tilted styles, so these ears
            // lean the other way. Centred 0.95 R to the side and 0.7 R wide, about half of each
            // hangs outside a round head.
            paintQuadrupedBlob(p, d.ear, {0.7 * R, 1.25 * R}, {0.95 * R * s, 0.12 * R}, -14.0 * s);
            break;
        case EarStyle::pointy: {
            const QSizeF outer(0.78 * R, 0.9 * R);
            AS::inLayer(p, AS::placeLayer(outer, {0.62 * R * s, -0.86 * R}, 16.0 * s), [&] {
                const QRectF box = AS::layerBox(outer);
                fillQuadrupedPart(p, AS::pointedEarPath(box), AS::soft(d.coat, R, box));
                const QSizeF inner(0.42 * R, 0.58 * R);
                // The inner ear sits 0.12 R below the middle of the outer one. That leaves a
                // coat-coloured rim of 0.28 R at the top but only 0.04 R at the base: 0.45 - 0.12
                // - 0.29.
                const QRectF innerBox(box.center().x() - inner.width() / 2,
                                      box.center().y() + 0.12 * R - inner.height() / 2, inner.width(), inner.height());
                // The path is built in a box of the inner size and then moved to innerBox's
                // corner, so it lands in innerBox only as long as layerBox starts at (0, 0).
                fillQuadrupedPart(p, AS::pointedEarPath(AS::layerBox(inner)).translated(innerBox.topLeft()), d.ear.toQColor());
            });
            break;
        }
        case EarStyle::tall:
        case EarStyle::large: {
            // Both styles are the same drawing, a coat-coloured blob with an ellipse in the ear
            // colour at its middle; only the sizes, place, tilt and anchor differ.
            const bool tall = d.ears == EarStyle::tall;
            const QSizeF group = tall ? QSizeF(0.62 * R, 1.9 * R) : QSizeF(0.95 * R, 1.25 * R);
            const QSizeF inner = tall ? QSizeF(0.3 * R, 1.4 * R) : QSizeF(0.55 * R, 0.85 * R);
            const QPointF centre = tall ? QPointF(0.45 * R * s, -1.45 * R) : QPointF(0.82 * R * s, -0.7 * R);
            const double tilt = tall ? 10.0 * s : 24.0 * s;
            // Tall ears stand on the middle of their base; large ones turn about their centre.
            const QPointF anchor = tall ? QPointF(0.5, 1) : QPointF(0.5, 0.5);
            AS::inLayer(p, AS::placeLayer(group, centre, tilt, anchor), [&] {
                const QRectF box = AS::layerBox(group);
                AS::paintBlob(p, d.coat, box);
                AnimalFill::fillEllipse(p,
                                        QRectF(box.center().x() - inner.width() / 2,
                                               box.center().y() - inner.height() / 2, inner.width(), inner.height()),
                                        d.ear.toQColor());
            });
            break;
        }
        case EarStyle::small:
            paintQuadrupedBlob(p, d.ear, {0.34 * R, 0.4 * R}, {0.72 * R * s, -0.78 * R});
            break;
        case EarStyle::folded: {
            const QSizeF size(0.8 * R, 0.7 * R);
            // Turning 62 degrees about the middle of the base tips the ear over to its side while
            // the base stays where it was placed.
            AS::inLayer(p, AS::placeLayer(size, {0.68 * R * s, -0.68 * R}, 62.0 * s, {0.5, 1}),
                        [&] { fillQuadrupedPart(p, AS::pointedEarPath(AS::layerBox(size)), d.ear.toQColor()); });
            break;
        }
        }
    }
}

void paintQuadrupedEye(QPainter& p, const QuadrupedHeadParams& h, int s)
{
    const double R = h.radius;
    const double e = h.eye;
    const QPointF c(0.42 * R * s, -0.1 * R);
    // Only the height follows the openness, so a closing eye flattens to a line of unchanged
    // width. With e = 6.48 the pupil is about 7.8 high at openness 1 and about 0.47 at 0.06.
    const double pupilHeight = 1.2 * e * h.openness;
    AnimalFill::fillEllipse(p, QRectF(c.x() - e / 2, c.y() - pupilHeight / 2, e, pupilHeight),
                            quadrupedPupil.toQColor());
    // The highlight keeps its size and place while the pupil flattens. Its top is 0.39 e above the
    // eye's centre and the pupil's is 0.6 e times the openness, so on a nearly closed eye it would
    // lie outside the pupil without this test.
    if (Blink::showsHighlight(h.openness)) {
        const double d = 0.34 * e;
        AnimalFill::fillEllipse(p, QRectF(c.x() + 0.14 * e - d / 2, c.y() - 0.22 * e - d / 2, d, d),
                                SystemColors::white.toQColor());
    }
    if (h.design.grumpy) {
        // The lid must come after the pupil and the highlight, because it hides them with coat
        // colour. It spans from 0.65 e above the centre to 0.05 e below it, which leaves just
        // under half of a fully open pupil in view.
        const QRectF lid(c.x() - 0.75 * e, c.y() - 0.3 * e - 0.35 * e, 1.5 * e, 0.7 * e);
        AnimalFill::fill(p, Shapes::capsule(lid), h.design.coat.toQColor());
        // The brow's length follows the eye, but its thickness stays at 2.5 points for any head
        // size.
        const QSizeF brow(1.5 * e, 2.5);
        const QColor browColor = ColorMix::mix(h.design.coat, SystemColors::black, 0.5).toQColor();
        AS::inLayer(p, AS::placeLayer(brow, {c.x(), c.y() - 0.7 * e}, 14.0 * s),
                    [&] { AnimalFill::fill(p, Shapes::capsule(AS::layerBox(brow)), browColor); });
    }
}

void paintQuadrupedCrown(QPainter& p, double R)
{
    const QSizeF crown(0.95 * R, 0.6 * R);
    AS::inLayer(p, AS::placeLayer(crown, {-0.04 * R, -1.02 * R}), [&] {
        const QRectF box = AS::layerBox(crown);
        fillQuadrupedPart(p, AS::crownPath(box), Gradients::topToBottom(box, {crownGoldTop, crownGoldBottom}));
        const double d = 0.14 * R;
        // The middle jewel is the ruby. Comparing x with 0 is exact here, because x comes straight
        // from the literal in this list with no arithmetic before it.
        for (const double x : {-0.3, 0.0, 0.3}) {
            const QPointF jewel(box.center().x() + x * R, box.center().y() + 0.14 * R);
            AnimalFill::fillEllipse(p, QRectF(jewel.x() - d / 2, jewel.y() - d / 2, d, d),
                                    (x == 0 ? crownJewelRuby : crownJewelSapphire).toQColor());
        }
    });
    // This band is drawn outside the crown's layer, in head coordinates: it lies across the lower
    // edge of the head, from 0.83 R to 1.13 R below the centre.
    AnimalFill::fill(p, Shapes::capsule(QRectF(-0.75 * R, 0.98 * R - 0.15 * R, 1.5 * R, 0.3 * R)),
                     SystemColors::white.toQColor());
}

} // namespace

void paintQuadrupedHead(QPainter& p, const QuadrupedHeadParams& h)
{
    const double R = h.radius;
    const AnimalDesign& d = h.design;
    p.save();
    p.setPen(Qt::NoPen);

    // The ears come first: they lie behind the head, so only what reaches past its outline shows.
    paintQuadrupedEars(p, h);

    if (d.block) {
        // The block head is centred on the origin like the round one, but slightly wider and
        // clearly lower: 55.35 by 47.25 for R = 27, against 54 by 54.
        const QRectF head(-1.025 * R, -0.875 * R, 2.05 * R, 1.75 * R);
        fillQuadrupedPart(p, Shapes::roundedRect(head, 0.55 * R), AS::soft(d.coat, 1.3 * R, head));
    } else {
        const QRectF head(-R, -R, 2 * R, 2 * R);
        AnimalFill::fillEllipse(p, head, AS::soft(d.coat, 1.3 * R, head));
    }

    // The patches go on after the head and before the muzzle, so the muzzle lies on top where they
    // meet.
    if (d.marking == Marking::terrierPatches) {
        paintQuadrupedBlob(p, terrierDarkPatch, {0.8 * R, 0.95 * R}, {-0.62 * R, -0.28 * R});
        paintQuadrupedBlob(p, terrierTanPatch, {0.55 * R, 0.5 * R}, {0.7 * R, -0.35 * R});
    }

    const QSizeF muzzle = d.block ? QSizeF(1.5 * R, 0.95 * R) : QSizeF(1.05 * R, 0.72 * R);
    paintQuadrupedBlob(p, d.muzzle, muzzle, {0, (d.block ? 0.34 : 0.4) * R});

    const QSizeF nose = d.block ? QSizeF(0.66 * R, 0.34 * R) : QSizeF(0.36 * R, 0.24 * R);
    const double noseY = (d.block ? 0.14 : 0.24) * R;
    p.setPen(Qt::NoPen);
    AnimalFill::fillEllipse(p, QRectF(-nose.width() / 2, noseY - nose.height() / 2, nose.width(), nose.height()),
                            d.nose.toQColor());

    // A grumpy mouth sits 0.1 R lower, 2.7 points for R = 27, and the same flag is passed on to
    // the arc's shape.
    const QRectF mouth(-0.21 * R, (d.grumpy ? 0.62 : 0.52) * R - 0.08 * R, 0.42 * R, 0.16 * R);
    AnimalFill::stroke(p, AS::smileArcPath(mouth, d.grumpy), AS::stroke(d.nose.withOpacity(0.85), 2, Qt::RoundCap));

    // The cheeks switch on and off at this limit rather than fading: a baby value of 0.4 shows
    // them in full, 0.2 not at all.
    if (h.baby > 0.3) {
        const double c = 0.3 * R;
        for (const int s : {-1, 1})
            AnimalFill::fillEllipse(p, QRectF(0.62 * R * s - c / 2, 0.28 * R - c / 2, c, c), quadrupedCheek.toQColor());
    }

    for (const int s : {-1, 1})
        paintQuadrupedEye(p, h, s);

    if (d.whiskers) {
        const QSizeF whisker(0.62 * R, 1.1);
        const QColor whiskerColor = SystemColors::white.withOpacity(0.85).toQColor();
        for (const int s : {-1, 1}) {
            // The value a serves twice, as the tilt in degrees and, times 0.4, as a vertical shift
            // in points. The two whiskers of a side are thus centred 4 points apart whatever the
            // radius.
            for (const double a : {-5.0, 5.0}) {
                AS::inLayer(p, AS::placeLayer(whisker, {0.78 * R * s, 0.36 * R + 0.4 * a}, a),
                            [&] { AnimalFill::fill(p, Shapes::capsule(AS::layerBox(whisker)), whiskerColor); });
            }
        }
    }

    if (d.accessory == Accessory::royal)
        paintQuadrupedCrown(p, R);
    p.restore();
}

} // namespace wren

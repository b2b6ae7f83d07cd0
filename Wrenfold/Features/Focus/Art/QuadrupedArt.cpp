/*
 * Draws a four-legged animal from back to front, each part covering the ones before it: ground
 * shadow, back of the cape, tail, far legs, body, belly, markings, near legs, front of the cape,
 * head. paintQuadruped first derives the metrics from design and growth and the motion from time,
 * sleep and seed, then hands them to the helpers, which keep nothing between calls. Everything is
 * laid out in a 200-unit frame with its origin at the centre of the box, so the helpers rely on
 * the transform set up there.
 */
#include "Features/Focus/Art/QuadrupedArt.h"

#include "Features/Focus/Art/AnimalFill.h"
#include "Features/Focus/Art/AnimalShapes.h"
#include "Features/Focus/Art/ArtTransform.h"
#include "Features/Focus/Art/ColorMix.h"
#include "Features/Focus/Art/Gradients.h"
#include "Features/Focus/Art/QuadrupedHead.h"
#include "Features/Focus/Art/QuadrupedMetrics.h"
#include "Features/Focus/Art/QuadrupedMotion.h"
#include "Features/Focus/Art/Shapes.h"
#include "Features/Focus/Art/SystemColors.h"

#include <QPainter>

#include <algorithm>

namespace wren {

namespace {

namespace AS = AnimalShapes;

// These four colours are the same whatever coat the design has.
constexpr Rgb royalCapeRed{0.72, 0.1, 0.2};
constexpr Rgb terrierBodyDark{0.2, 0.17, 0.16};
constexpr Rgb terrierBodyTan{0.78, 0.52, 0.28};
constexpr Rgb pomTailCream{0.93, 0.9, 0.86};

/// The rectangle of `size` centred at `centre`.
QRectF quadrupedBox(QSizeF size, QPointF centre)
{
    return {centre.x() - size.width() / 2, centre.y() - size.height() / 2, size.width(), size.height()};
}

void paintQuadrupedTail(QPainter& p, const AnimalDesign& d, const QuadrupedMetrics& m, double wag)
{
    if (d.tail == TailStyle::none)
        return;
    // Size, tilt and centre (from the tail point) of each style.
    struct TailLayout
    {
        QSizeF size;
        double tilt;
        QPointF fromTailPoint;
    };
    const TailLayout layout = [&d]() -> TailLayout {
        switch (d.tail) {
        case TailStyle::curl:
            return {{26, 26}, -30, {-8, -12}};
        case TailStyle::tuft:
            return {{20, 34}, -35, {-6, -10}};
        case TailStyle::longTail:
            return {{11, 62}, -62, {-20, -14}};
        case TailStyle::stub:
            return {{17, 20}, -20, {-3, -5}};
        case TailStyle::plume:
            return {{20, 56}, -58, {-18, -2}};
        case TailStyle::pom:
        case TailStyle::none:
            break;
        }
        // Only the pom gets here, since a design without a tail has already returned.
        return {{24, 24}, 0, {-2, 6}};
    }();
    const QSizeF size = layout.size;
    const QPointF centre = m.tailPoint + layout.fromTailPoint;
    const double tilt = layout.tilt;
    // Tilted about its own centre, placed, then swung by the wag about the frame's centre.
    const QTransform place = ArtTransform()
                                 .rotate(tilt, {size.width() / 2, size.height() / 2})
                                 .offset(centre.x() - size.width() / 2, centre.y() - size.height() / 2)
                                 .rotate(wag, {0, 0})
                                 .transform();
    AS::inLayer(p, place, [&] {
        const QRectF box = AS::layerBox(size);
        switch (d.tail) {
        case TailStyle::curl: {
            QPainterPath arc;
            // Qt's angles turn counter-clockwise on screen: 5 % to 70 % of the circle clockwise from its right.
            arc.arcMoveTo(box, -18);
            // The sweep is 65 % of the circle, 0.65·360 = 234 degrees, negative to run clockwise;
            // the remaining 126 degrees leave the curl open.
            arc.arcTo(box, -18, -234);
            AnimalFill::stroke(p, arc, AS::stroke(d.coat, 9, Qt::RoundCap));
            break;
        }
        case TailStyle::tuft:
        case TailStyle::plume:
            AS::paintBlob(p, d.belly, box);
            break;
        case TailStyle::longTail:
            AnimalFill::fill(p, Shapes::capsule(box), d.coat.toQColor());
            break;
        case TailStyle::stub:
            AS::paintBlob(p, d.coat, box);
            break;
        case TailStyle::pom:
            AnimalFill::fillEllipse(p, box,
                                    Gradients::radial(box.center(), 0, 14, {SystemColors::white, pomTailCream}));
            break;
        case TailStyle::none:
            break;
        }
    });
}

void paintQuadrupedCapeBack(QPainter& p, const QuadrupedMetrics& m)
{
    const QSizeF size(0.95 * m.W, 1.25 * m.H);
    // Larger than the body and set back, so that a rim still shows once the body is painted over
    // it: before the tilt it reaches 0.075·W beyond the body at the back, 0.075·H above and
    // 0.175·H below.
    AS::inLayer(p, AS::placeLayer(size, {-14 - 0.1 * m.W, m.Y + 0.05 * m.H}, -8), [&] {
        const QRectF box = AS::layerBox(size);
        AnimalFill::fillEllipse(p, box,
                                Gradients::topToBottom(box, {ColorMix::mix(royalCapeRed, SystemColors::white, 0.15),
                                                             ColorMix::mix(royalCapeRed, SystemColors::black, 0.25)}));
    });
}

void paintQuadrupedCapeFront(QPainter& p, const QuadrupedMetrics& m)
{
    const QRectF cape = quadrupedBox({0.8 * m.W, 0.62 * m.H}, {-14 - 0.08 * m.W, m.Y - 0.22 * m.H});
    AnimalFill::fillEllipse(
        p, cape, Gradients::topToBottom(cape, {ColorMix::mix(royalCapeRed, SystemColors::white, 0.2), royalCapeRed}));
    const QRectF collar = quadrupedBox({0.74 * m.W, 9}, {-14 - 0.08 * m.W, m.Y + 0.04 * m.H});
    AnimalFill::fill(p, Shapes::capsule(collar), SystemColors::white.toQColor());
    // The spots step by 0.14·W from −0.3·W to 0.26·W, which keeps them on the collar, whose ends
    // are at −0.45·W and 0.29·W: for W = 100 they sit at x = −44, −30, −16, −2 and 12.
    for (int i = 0; i < 5; ++i)
        AnimalFill::fillEllipse(p, quadrupedBox({3, 3}, {-14 - 0.3 * m.W + 0.14 * i * m.W, m.Y + 0.04 * m.H}),
                                SystemColors::black.toQColor());
}

void paintQuadrupedMarkings(QPainter& p, const AnimalDesign& d, const QuadrupedMetrics& m)
{
    switch (d.marking) {
    case Marking::none:
        return;
    case Marking::tabby: {
        // Nothing clips the markings to the body; their places are fractions of its W and H, so
        // they follow its size. For W = 100 the stripes are centred at x = −42, −25, −8 and 9.
        const QSizeF stripe(7, 0.42 * m.H);
        const QColor color = ColorMix::mix(d.coat, SystemColors::black, 0.3).toQColor();
        for (int i = 0; i < 4; ++i) {
            const QPointF centre(-14 - 0.28 * m.W + 0.17 * i * m.W, m.Y - 0.24 * m.H);
            AS::inLayer(p, AS::placeLayer(stripe, centre, 12),
                        [&] { AnimalFill::fill(p, Shapes::capsule(AS::layerBox(stripe)), color); });
        }
        return;
    }
    case Marking::terrierPatches:
        AS::paintBlob(p, terrierBodyDark, quadrupedBox({0.34 * m.W, 0.5 * m.H}, {-14 - 0.12 * m.W, m.Y - 0.16 * m.H}));
        AS::paintBlob(p, terrierBodyTan, quadrupedBox({0.2 * m.W, 0.32 * m.H}, {-14 + 0.22 * m.W, m.Y - 0.2 * m.H}));
        return;
    }
}

} // namespace

void paintQuadruped(QPainter& painter, const QRectF& box, const QuadrupedParams& params)
{
    const double k = std::min(box.width(), box.height()) / 200;
    // Written as a negation so that a k that is not a number returns too, along with zero and
    // negative ones. It comes before save(), so the painter's state stays balanced.
    if (!(k > 0))
        return;
    const AnimalDesign& d = params.design;
    const AnimalInputs& in = params.inputs;
    const QuadrupedMetrics m = QuadrupedMetrics::of(d, in.growth);
    const QuadrupedMotion motion = QuadrupedMotion::at(in.time, in.asleep, in.seed, d.tail, m.R);
    const bool royal = d.accessory == Accessory::royal;

    QPainter& p = painter;
    p.save();
    p.translate(box.center());
    p.scale(k, k);
    // Combined with `true`, this scale acts inside the 200-unit frame. Its anchor at y = 82 lies
    // just above the soles at 84, so the feet hardly shift when m.S changes.
    p.setTransform(ArtTransform().scale(m.S, {0, 82}).transform(), true);
    p.setPen(Qt::NoPen);

    AnimalFill::fillEllipse(p, quadrupedBox({1.15 * m.W, 12}, {-8, 85}),
                            SystemColors::black.withOpacity(0.18).toQColor());

    if (royal)
        paintQuadrupedCapeBack(p, m);
    paintQuadrupedTail(p, d, m, motion.wag);

    const QSizeF legSize(m.w, m.L + 10);
    // Keeps the soles at y = 84 whatever the leg's length: with m.L = 30 the leg is 40 high,
    // centred at 64, and runs from 44 to 84.
    const double legCentreY = 84 - (m.L + 10) / 2;
    // The far pair goes down before the body, which hides the tops of the legs. The near pair
    // stands 0.1·W further right, so both pairs remain visible.
    for (const double e : {-0.3, 0.24}) {
        const QRectF leg = quadrupedBox(legSize, {-14 + e * m.W, legCentreY});
        AnimalFill::fill(p, Shapes::roundedRect(leg, m.w / 2), m.coatDark.toQColor());
    }

    // Body and belly breathe: stretched vertically about a point at 79 % of their own height.
    const QRectF body = quadrupedBox({m.W, m.H}, {-14, m.Y});
    AS::inLayer(p, ArtTransform().scale(1, motion.breath, {0, 0.29 * m.H}).transform(),
                [&] { AnimalFill::fillEllipse(p, body, AS::soft(d.coat, 0.75 * m.W, body)); });
    const QRectF belly = quadrupedBox({0.62 * m.W, 0.5 * m.H}, {-14 + 0.1 * m.W, m.Y + 0.26 * m.H});
    AS::inLayer(p, ArtTransform().scale(1, motion.breath, {0, 0.145 * m.H}).transform(), [&] {
        // Multiplied into the current opacity, not set outright, so that an animal painted at 0.5
        // gets its belly at 0.45.
        p.setOpacity(p.opacity() * 0.9);
        AnimalFill::fillEllipse(p, belly, AS::soft(d.belly, 0.5 * m.W, belly));
    });

    // Painted outside the two breathing layers, so the markings keep still while the body
    // stretches beneath them.
    paintQuadrupedMarkings(p, d, m);

    const QColor pawColor = d.belly.toQColor();
    for (const double e : {-0.2, 0.34}) {
        const QRectF leg = quadrupedBox(legSize, {-14 + e * m.W, legCentreY});
        AnimalFill::fill(p, Shapes::roundedRect(leg, m.w / 2), AS::soft(d.coat, 30, leg));
        // The paw shares the leg's centre line and bottom edge: for m.w = 20 it is 19 × 11 and
        // covers y = 73 to 84.
        const QSizeF paw(0.95 * m.w, 0.55 * m.w);
        AnimalFill::fill(p,
                         Shapes::capsule(QRectF(leg.center().x() - paw.width() / 2, leg.bottom() - paw.height(),
                                                paw.width(), paw.height())),
                         pawColor);
    }

    if (royal)
        paintQuadrupedCapeFront(p, m);

    const QPointF head(m.headCentre.x(), m.headCentre.y() + motion.bob);
    // The bob is added to the head alone. This shift moves the origin to the head's centre and
    // lasts until restore(), so anything to be drawn in body coordinates must come before it.
    p.translate(head);
    paintQuadrupedHead(p, {d, m.R, m.baby, m.eye, motion.openness});
    p.restore();
}

} // namespace wren

/*
 * Draws four kinds of flower head, each from its colours and one size. The layout functions give
 * every piece as a rectangle about (0, 0), and the painters move the origin to the centre of the
 * box before using them. The box therefore sets only the position: its width and height never
 * scale the head. Pieces go down back to front, petals before the disc that covers their inner
 * ends.
 */
#include "Features/Focus/Art/FlowerHeads.h"

#include "Features/Focus/Art/ColorMix.h"
#include "Features/Focus/Art/Gradients.h"
#include "Features/Focus/Art/PlantShapes.h"
#include "Features/Focus/Art/Shapes.h"
#include "Features/Focus/Art/SystemColors.h"

#include <QPainter>

#include <algorithm>

namespace wren {

namespace {

// The rectangle is centred on the origin and then moved by dy; a negative dy lifts it, since y
// runs down.
QRectF headCentredRect(double width, double height, double dy = 0)
{
    return {-width / 2, -height / 2 + dy, width, height};
}

/// The tulip cup outline for a rectangle anywhere: the shape is designed for rectangles at the origin.
QPainterPath tulipCupAt(const QRectF& rect)
{
    // Only the size goes into the shape; the finished path is then moved to the rectangle's
    // corner.
    return PlantShapes::tulipCup(QRectF(QPointF(0, 0), rect.size())).translated(rect.topLeft());
}

/// Runs `paint` with the painter's origin on the centre of `box`.
template <class Paint> void paintHeadAbout(QPainter& painter, const QRectF& box, Paint paint)
{
    // The save and restore keep the moved origin, the pen and any brush that `paint` sets from
    // reaching the caller.
    painter.save();
    painter.translate(box.center());
    painter.setPen(Qt::NoPen);
    paint();
    painter.restore();
}

} // namespace

namespace FlowerHeadLayout {

QSizeF daisyFrame(double size)
{
    return {size, size};
}
QSizeF sunflowerFrame(double size)
{
    return {size, size};
}
QSizeF tulipFrame(double size)
{
    return {size, 1.1 * size};
}
QSizeF lavenderFrame(double size)
{
    return {size, 1.8 * size};
}

QRectF daisyPetal(double size)
{
    // For s = 100 the petal runs from y = −52 to −2: its tip passes the 100 × 100 frame by 2, and
    // its inner end lies under the disc, whose radius is 19. A cached picture of the head needs a
    // margin for that tip.
    return headCentredRect(0.2 * size, 0.5 * size, -0.27 * size);
}
QRectF daisyDisc(double size)
{
    return headCentredRect(0.38 * size, 0.38 * size);
}
QRectF sunflowerPetal(double size)
{
    // For s = 100 this spans y = −52 to −6, so the inner end is hidden by the disc of radius 25
    // and the tip passes the frame by 2.
    return headCentredRect(0.2 * size, 0.46 * size, -0.29 * size);
}
QRectF sunflowerDisc(double size)
{
    return headCentredRect(0.5 * size, 0.5 * size);
}
double sunflowerDiscGradientRadius(double size)
{
    return 0.3 * size;
}
QRectF tulipCup(double size)
{
    return headCentredRect(0.8 * size, 1.1 * size);
}
QRectF tulipHighlight(double size)
{
    return headCentredRect(0.36 * size, size);
}

QRectF lavenderRow(double size, int row)
{
    // Rows 0.34·s tall stepping 0.26·s down from the top of the 1.64·s stack, which starts 0.08·s into the frame.
    const double top = -0.9 * size + 0.08 * size + 0.26 * size * row;
    // For s = 100 row 0 spans y = −82 to −48 and row 5 spans 48 to 82, which leaves 8 free at both
    // ends of the 180 tall frame.
    return {-0.25 * size, top, 0.5 * size, 0.34 * size};
}
QRectF lavenderEllipse(double size, int row, int column)
{
    const QRectF r = lavenderRow(size, row);
    // Column 0 covers x = −0.25·s to 0.05·s and column 1 covers −0.05·s to 0.25·s, together the
    // full width of the row.
    return {r.left() + column * 0.2 * size, r.top(), 0.3 * size, 0.34 * size};
}
double lavenderRowScale(int row)
{
    return 1 - 0.06 * row;
}

} // namespace FlowerHeadLayout

void paintDaisyHead(QPainter& painter, const QRectF& box, const DaisyHeadParams& params)
{
    const double s = params.size;
    // The negated test also stops a NaN size, which `s <= 0` would let through.
    if (!(s > 0))
        return;
    paintHeadAbout(painter, box, [&] {
        const QRectF petal = FlowerHeadLayout::daisyPetal(s);
        const QPainterPath petalPath = Shapes::capsule(petal);
        // Made once in the coordinates of petal 0 and turned with the painter, so the light end
        // lies at the outer tip of each petal.
        const QBrush petalFill = Gradients::topToBottom(petal, {params.light, params.petal});
        for (int i = 0; i < FlowerHeadLayout::daisyPetalCount; ++i) {
            painter.save();
            painter.rotate(FlowerHeadLayout::daisyPetalTurn * i);
            painter.fillPath(petalPath, petalFill);
            painter.restore();
        }
        const QRectF disc = FlowerHeadLayout::daisyDisc(s);
        // The lit point sits up and to the left of the middle: for s = 100 it is at (−5.7, −7.6).
        painter.setBrush(Gradients::radial(
            QPointF(disc.left() + 0.35 * disc.width(), disc.top() + 0.3 * disc.height()), 0, 0.25 * s,
            {ColorMix::mix(params.centre, SystemColors::white, 0.35), params.centre}));
        painter.drawEllipse(disc);
    });
}

void paintSunflowerHead(QPainter& painter, const QRectF& box, const SunflowerHeadParams& params)
{
    const double s = params.size;
    if (!(s > 0))
        return;
    paintHeadAbout(painter, box, [&] {
        const QRectF petal = FlowerHeadLayout::sunflowerPetal(s);
        // Set before the loop, so each restore inside it comes back to this brush.
        painter.setBrush(Gradients::topToBottom(petal, {params.light, params.petal, params.dark}));
        for (int i = 0; i < FlowerHeadLayout::sunflowerPetalCount; ++i) {
            painter.save();
            painter.rotate(FlowerHeadLayout::sunflowerPetalTurn * i);
            painter.drawEllipse(petal);
            painter.restore();
        }
        const QRectF disc = FlowerHeadLayout::sunflowerDisc(s);
        painter.setBrush(Gradients::radial(QPointF(disc.left() + 0.4 * disc.width(), disc.top() + 0.35 * disc.height()),
                                           0, FlowerHeadLayout::sunflowerDiscGradientRadius(s),
                                           {ColorMix::mix(params.centre, SystemColors::white, 0.2), params.centre,
                                            ColorMix::mix(params.centre, SystemColors::black, 0.4)}));
        painter.drawEllipse(disc);
    });
}

void paintTulipHead(QPainter& painter, const QRectF& box, const TulipHeadParams& params)
{
    const double s = params.size;
    if (!(s > 0))
        return;
    paintHeadAbout(painter, box, [&] {
        const QRectF cup = FlowerHeadLayout::tulipCup(s);
        painter.fillPath(tulipCupAt(cup),
                         Gradients::linear(cup, {0, 0}, {1, 1}, {params.light, params.mid, params.dark}));
        // The highlight has the same outline in a box 0.36·s wide instead of 0.8·s, and its 0.7
        // opacity lets the gradient beneath show through.
        painter.fillPath(tulipCupAt(FlowerHeadLayout::tulipHighlight(s)),
                         ColorMix::mix(params.mid, SystemColors::white, 0.12).withOpacity(0.7).toQColor());
    });
}

void paintLavenderSpike(QPainter& painter, const QRectF& box, const LavenderSpikeParams& params)
{
    paintLavenderSpikeRows(painter, box, params, 0, FlowerHeadLayout::lavenderRowCount - 1);
}

void paintLavenderSpikeRows(QPainter& painter, const QRectF& box, const LavenderSpikeParams& params, int first,
                            int last)
{
    const double s = params.size;
    if (!(s > 0))
        return;
    const QColor light = params.light.toQColor();
    const QColor mid = params.mid.toQColor();
    const QColor dark = params.dark.toQColor();
    paintHeadAbout(painter, box, [&] {
        // Rows outside 0 to 5 are ignored and a `first` above `last` draws nothing. Rows run
        // downward because each is painted over the one above it.
        for (int row = std::max(first, 0); row <= std::min(last, FlowerHeadLayout::lavenderRowCount - 1); ++row) {
            const QPointF centre = FlowerHeadLayout::lavenderRow(s, row).center();
            const double scale = FlowerHeadLayout::lavenderRowScale(row);
            painter.save();
            // Scaling about the row's own centre narrows the row without moving it, so the centres
            // stay 0.26·s apart. For s = 100 row 5 shrinks from 50 × 34 to 35 × 23.8.
            painter.translate(centre);
            painter.scale(scale, scale);
            painter.translate(-centre);
            // Even rows are light then mid, odd rows mid then dark; the right ellipse is the
            // darker shade in the sequence and overlaps the left one.
            const bool even = row % 2 == 0;
            painter.setBrush(even ? light : mid);
            painter.drawEllipse(FlowerHeadLayout::lavenderEllipse(s, row, 0));
            painter.setBrush(even ? mid : dark);
            painter.drawEllipse(FlowerHeadLayout::lavenderEllipse(s, row, 1));
            painter.restore();
        }
    });
}

} // namespace wren

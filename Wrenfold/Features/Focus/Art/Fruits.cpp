/*
 * Paints three kinds of fruit with QPainter from pure geometry and colour functions. Each painter
 * centres a fixed-proportion frame in the given box, moves the origin to the frame's corner, then
 * fills the pieces at the rectangles that FruitLayout returns. Gradient colours are blended with
 * the unripe colour first, so ripeness changes colour and never shape. Nothing is kept between
 * calls, and the painter's state is saved and restored around the drawing.
 */
#include "Features/Focus/Art/Fruits.h"

#include "Features/Focus/Art/ColorMix.h"
#include "Features/Focus/Art/Gradients.h"
#include "Features/Focus/Art/PlantShapes.h"
#include "Features/Focus/Art/Shapes.h"
#include "Features/Focus/Art/SystemColors.h"

#include <QPainter>

#include <algorithm>

namespace wren {

namespace {

/// The frame of `size` centred in `box`.
QRectF fruitFrameIn(const QRectF& box, QSizeF size)
{
    // The box only supplies a centre: nothing is scaled to fit, so a frame larger than the box
    // overhangs it equally on opposite sides.
    return {box.center().x() - size.width() / 2, box.center().y() - size.height() / 2, size.width(), size.height()};
}

/// `color` on its way from `unripe` (ripeness 0) to itself (ripeness 1).
Rgb fruitRipened(const Rgb& color, const Rgb& unripe, double ripeness)
{
    // The weight belongs to the unripe colour, hence the inversion: ripeness 0.75 mixes in 0.25 of
    // it.
    return ColorMix::mix(color, unripe, 1 - ripeness);
}

} // namespace

namespace FruitLayout {

QSizeF strawberryFrame(double size)
{
    return {size, 1.15 * size};
}

QRectF strawberrySeed(double size, int index)
{
    const int row = index / 3;
    const int column = index - 3 * row;
    const double d = 0.07 * size;
    // For size 100, seed 4 is row 1, column 1: its centre is x = 50 + 0 + 10 = 60, so the 7-wide
    // seed starts at 56.5, with its top at 58.
    const double centreX = size / 2 + (column - 1) * 0.22 * size + (row == 1 ? 0.1 * size : 0);
    return {centreX - d / 2, (0.3 + 0.28 * row) * size, d, d};
}

QRectF strawberryCrown(double size)
{
    return {0.25 * size, -0.2 * size, 0.5 * size, 0.5 * size};
}

std::array<Rgb, 3> strawberryColors(const StrawberryBerryParams& params)
{
    const Rgb u = strawberryUnripe;
    // At ripeness 0 light and mid both become the plain green; the darkened target for the third
    // stop is what still gives an unripe berry some shading.
    return {fruitRipened(params.light, u, params.ripeness), fruitRipened(params.mid, u, params.ripeness),
            fruitRipened(params.dark, ColorMix::mix(u, SystemColors::black, 0.2), params.ripeness)};
}

QSizeF pumpkinFrame(double size)
{
    return {size, 0.95 * size};
}

QRectF pumpkinLobe(double size, int index)
{
    static constexpr std::array<double, pumpkinLobeCount> widths = {0.55, 0.8, 1.0};
    // The clamp keeps the array access in bounds; an index outside the range gets the nearest
    // lobe's width.
    const double w = widths[std::clamp(index, 0, pumpkinLobeCount - 1)] * size;
    return {(size - w) / 2, 0.15 * size, w, 0.8 * size};
}

QRectF pumpkinStem(double size)
{
    // The stalk ends at 0.21 of the size while the lobes start at 0.15, so the two overlap and no
    // gap shows.
    return {0.45 * size, 0.01 * size, 0.1 * size, 0.2 * size};
}

std::array<Rgb, 3> pumpkinColors(const PumpkinFruitParams& params)
{
    const Rgb u = pumpkinUnripe;
    return {fruitRipened(params.light, u, params.ripeness), fruitRipened(params.mid, u, params.ripeness),
            fruitRipened(params.dark, ColorMix::mix(u, SystemColors::black, 0.3), params.ripeness)};
}

QRectF grape(int index)
{
    int row = 0;
    int first = 0;
    // Walks down the rows until `first` is the index that starts the grape's row; the limit on
    // `row` keeps `inRow` at 1 or more.
    while (row < 3 && index >= first + (4 - row)) {
        first += 4 - row;
        ++row;
    }
    const int inRow = 4 - row;
    // Grape 5 has row 1 and first 4: three grapes span 33 - 6 = 27, so the row starts at 4 and the
    // grape lies at (12, 7).
    const double left = (grapeBunchFrame.width() - (inRow * grapeDiameter - (inRow - 1) * 3)) / 2;
    return {left + (index - first) * (grapeDiameter - 3), row * (grapeDiameter - 4), grapeDiameter, grapeDiameter};
}

std::array<Rgb, 3> grapeColors(const GrapeBunchParams& params)
{
    return {fruitRipened(params.light, params.unripe, params.ripeness), fruitRipened(params.mid, params.unripe, params.ripeness),
            fruitRipened(params.dark, params.unripe, params.ripeness)};
}

} // namespace FruitLayout

void paintStrawberryBerry(QPainter& painter, const QRectF& box, const StrawberryBerryParams& params)
{
    const double s = params.size;
    // Written as a negation so that NaN is rejected along with zero and negative sizes; returning
    // before `save` keeps the painter's state stack balanced.
    if (!(s > 0))
        return;
    const QRectF frame = fruitFrameIn(box, FruitLayout::strawberryFrame(s));
    painter.save();
    painter.translate(frame.topLeft());
    const QRectF berry(QPointF(0, 0), frame.size());
    const std::array<Rgb, 3> colors = FruitLayout::strawberryColors(params);
    painter.fillPath(PlantShapes::berryShape(berry),
                     Gradients::linear(berry, {0, 0}, {1, 1}, {colors[0], colors[1], colors[2]}));
    painter.setPen(Qt::NoPen);
    painter.setBrush(params.seed.withOpacity(0.85).toQColor());
    for (int i = 0; i < FruitLayout::strawberrySeedCount; ++i)
        painter.drawEllipse(FruitLayout::strawberrySeed(s, i));
    // Filled last to lie over the berry. It reaches above the frame, so a caller that clips to the
    // frame would cut it off.
    painter.fillPath(Shapes::leafGlyph(FruitLayout::strawberryCrown(s)), params.leaf.toQColor());
    painter.restore();
}

void paintPumpkinFruit(QPainter& painter, const QRectF& box, const PumpkinFruitParams& params)
{
    const double s = params.size;
    if (!(s > 0))
        return;
    const QRectF frame = fruitFrameIn(box, FruitLayout::pumpkinFrame(s));
    const std::array<Rgb, 3> colors = FruitLayout::pumpkinColors(params);
    painter.save();
    painter.translate(frame.topLeft());
    // Uses the palette's dark directly, so the outline does not follow ripeness, and its width of
    // 1 does not grow with `size`.
    const QPen outline(params.dark.withOpacity(0.25).toQColor(), 1);
    for (int i = 0; i < FruitLayout::pumpkinLobeCount; ++i) {
        const QRectF lobe = FruitLayout::pumpkinLobe(s, i);
        painter.setPen(outline);
        // The highlight sits up and left of each lobe's centre, but the radius follows the fruit's
        // size, so a narrow lobe spans less of the gradient across.
        painter.setBrush(Gradients::radial(QPointF(lobe.left() + 0.4 * lobe.width(), lobe.top() + 0.3 * lobe.height()),
                                           0, 0.6 * s, {colors[0], colors[1], colors[2]}));
        painter.drawEllipse(lobe);
    }
    painter.fillPath(Shapes::capsule(FruitLayout::pumpkinStem(s)), params.stem.toQColor());
    painter.restore();
}

void paintGrapeBunch(QPainter& painter, const QRectF& box, const GrapeBunchParams& params)
{
    const QRectF frame = fruitFrameIn(box, FruitLayout::grapeBunchFrame);
    const std::array<Rgb, 3> colors = FruitLayout::grapeColors(params);
    painter.save();
    painter.translate(frame.topLeft());
    painter.setPen(Qt::NoPen);
    // One gradient for every grape, moved with it: the radius is a fixed 8 points.
    const QRadialGradient fill = Gradients::radial(
        QPointF(0.35 * FruitLayout::grapeDiameter, 0.3 * FruitLayout::grapeDiameter), 0, 8, {colors[0], colors[1], colors[2]});
    for (int i = 0; i < FruitLayout::grapeCount; ++i) {
        const QRectF spot = FruitLayout::grape(i);
        // Saved per grape because `translate` accumulates; without the restore each grape would be
        // offset from the previous one.
        painter.save();
        painter.translate(spot.topLeft());
        painter.setBrush(fill);
        painter.drawEllipse(QRectF(QPointF(0, 0), spot.size()));
        painter.restore();
    }
    painter.restore();
}

} // namespace wren

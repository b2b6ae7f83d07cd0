/*
 * Draws the small plant parts: blossoms, trumpet blooms, fan leaves, fallen leaves, petal carpets
 * and palm fronds. The PlantPartLayout functions compute where repeated pieces go, and the paint
 * functions apply these transforms one piece at a time. Fan leaf and frond are shaped by their
 * box; the others take only an anchor from it, the centre or the bottom centre, and draw at a
 * fixed size, so a larger box does not enlarge them. Each paint function restores the painter
 * before it returns.
 */
#include "Features/Focus/Art/PlantPartViews.h"

#include "Features/Focus/Art/ArtTransform.h"
#include "Features/Focus/Art/ColorMix.h"
#include "Features/Focus/Art/Gradients.h"
#include "Features/Focus/Art/PlantShapes.h"
#include "Features/Focus/Art/Shadow.h"
#include "Features/Focus/Art/Shapes.h"
#include "Features/Focus/Art/SystemColors.h"

#include <QPainter>
#include <QPen>

#include <array>
#include <cmath>

namespace wren {

namespace {

// Where one fallen leaf lies: x from the centre line, y as a height that the layout turns into a
// painter offset, and its angle in degrees before a further quarter turn.
struct FallenFanLeafRow
{
    double x;
    double y;
    double angle;
};

constexpr std::array<FallenFanLeafRow, 8> fallenFanLeafRows = {{
    {-62, 2, -30},
    {-44, 7, 40},
    {-22, 3, -10},
    {30, 6, 25},
    {50, 2, -40},
    {66, 7, 15},
    {8, 9, 70},
    {-8, 1, 110},
}};

/// A thin outline pen with square ends and mitred joins. Qt measures the miter limit from the join point in pen
/// widths, half of the usual ratio, so 5 here is the common limit of 10.
QPen partOutlinePen(const Rgb& color, double width)
{
    QPen pen(color.toQColor(), width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    pen.setMiterLimit(5);
    return pen;
}

} // namespace

namespace PlantPartLayout {

QTransform blossomPetal(int index)
{
    // The petal is first pushed 4 up and then turned about the flower's centre, so the turn
    // carries it round the ring. Petal 1 goes from (0, -4) to about (3.8, -1.2).
    return ArtTransform().offset(0, -4).rotate(72.0 * index, {0, 0}).transform();
}

QTransform fallenFanLeaf(int index)
{
    // The remainder keeps any index inside the table; index 8 uses row 0 again.
    const FallenFanLeafRow& row = fallenFanLeafRows[static_cast<size_t>(index) % fallenFanLeafRows.size()];
    // The leaf turns about its own centre before it moves, so the angle does not affect where it
    // lies. Row 3 gives a turn of 115 degrees and an offset of (30, -2).
    return ArtTransform().rotate(row.angle + 90, fallenFanLeafFrame.center()).offset(row.x, 4 - row.y).transform();
}

QTransform petalCarpetPetal(int index)
{
    const double i = index;
    // Successive petals step 2.399 radians round an ellipse that widens by 3 per petal, while the
    // vertical offset stays within -2 to 6 and keeps the carpet flat. Petal 0 lies at (20, 2),
    // petal 1 at about (-17, 4.7) with a turn of 47 degrees.
    return ArtTransform()
        .rotate(47 * i, petalCarpetPetalFrame.center())
        .offset(std::cos(2.399 * i) * (3 * i + 20), std::sin(2.399 * i) * 4 + 2)
        .transform();
}

} // namespace PlantPartLayout

void paintBlossom(QPainter& painter, const QRectF& box, const BlossomParams& params)
{
    painter.save();
    painter.translate(box.center());
    // The petals reach 8 from the centre in every direction.
    Shadow::paint(painter, QRectF(-8.5, -8.5, 17, 17), {params.dark.withOpacity(0.3), 1, {0, 1}},
                  [&params](QPainter& p) {
                      p.setPen(Qt::NoPen);
                      p.setBrush(params.color.toQColor());
                      for (int i = 0; i < PlantPartLayout::blossomPetalCount; ++i) {
                          // Each petal's transform is combined with the current one, so it has to
                          // be undone before the next or the turns would add up.
                          p.save();
                          p.setTransform(PlantPartLayout::blossomPetal(i), true);
                          p.drawEllipse(PlantPartLayout::blossomPetalFrame);
                          p.restore();
                      }
                      // The dark centre is drawn last, over the petals' inner ends.
                      p.setBrush(params.dark.toQColor());
                      p.drawEllipse(QRectF(-2, -2, 4, 4));
                  });
    painter.restore();
}

void paintTrumpetBloom(QPainter& painter, const QRectF& box, const TrumpetBloomParams& params)
{
    painter.save();
    painter.translate(box.center());
    // The bounds leave half a point around the 7 × 13 body.
    Shadow::paint(painter, QRectF(-4, -7, 8, 14), {params.dark.withOpacity(0.35), 1, {0, 1}}, [&params](QPainter& p) {
        const QRectF body(-3.5, -6.5, 7, 13);
        p.fillPath(Shapes::capsule(body), Gradients::topToBottom(body, {params.light, params.mid}));
        p.setPen(Qt::NoPen);
        p.setBrush(params.dark.withOpacity(0.8).toQColor());
        // The dark spot sits near the lower end, from y 2.7 to 5.7, inside the body that ends at
        // 6.5.
        p.drawEllipse(QRectF(-1.5, 4.2 - 1.5, 3, 3));
    });
    painter.restore();
}

void paintFanLeaf(QPainter& painter, const QRectF& box, const FanLeafParams& params)
{
    painter.save();
    const QPainterPath fan = PlantShapes::fanShape(box);
    // Fill, outline and veins go in this order, so the thin lines stay visible on top of the
    // gradient.
    painter.fillPath(fan, Gradients::topToBottom(box, {params.light, params.mid}));
    painter.strokePath(fan, partOutlinePen(params.dark.withOpacity(0.8), 0.8));
    painter.strokePath(PlantShapes::fanVeins(box), partOutlinePen(params.dark.withOpacity(0.5), 0.5));
    painter.restore();
}

void paintFallenFanLeaves(QPainter& painter, const QRectF& box, const FanLeafParams& params)
{
    painter.save();
    // The origin moves to the middle of the ground line, which the row offsets are measured from.
    painter.translate(box.center().x(), box.bottom());
    for (int i = 0; i < PlantPartLayout::fallenFanLeafCount; ++i) {
        painter.save();
        painter.setTransform(PlantPartLayout::fallenFanLeaf(i), true);
        paintFanLeaf(painter, PlantPartLayout::fallenFanLeafFrame, params);
        painter.restore();
    }
    painter.restore();
}

void paintPetalCarpet(QPainter& painter, const QRectF& box, const PetalCarpetParams& params)
{
    painter.save();
    painter.translate(box.center().x(), box.bottom());
    painter.setPen(Qt::NoPen);
    // The glow: a 150 × 22 ellipse standing on the ground, moved 6 down, lit by a circle of radius 70.
    const QRectF glow(-75, -22 + 6, 150, 22);
    // Both stops use the same colour and differ only in opacity, so the glow fades without
    // shifting hue. The radius of 70 is shorter than the ellipse's half width of 75, so the colour
    // has run out before the left and right ends.
    painter.setBrush(
        Gradients::radial(glow.center(), 0, 70, {params.base.withOpacity(0.55), params.base.withOpacity(0)}));
    // Drawn before the petals, so they lie on the glow.
    painter.drawEllipse(glow);
    for (int i = 0; i < PlantPartLayout::petalCarpetPetalCount; ++i) {
        painter.save();
        painter.setTransform(PlantPartLayout::petalCarpetPetal(i), true);
        painter.setBrush((PlantPartLayout::petalCarpetPetalIsLight(i) ? params.light : params.base).toQColor());
        painter.drawEllipse(PlantPartLayout::petalCarpetPetalFrame);
        painter.restore();
    }
    painter.restore();
}

void paintFrond(QPainter& painter, const QRectF& box, const FrondParams& params)
{
    painter.save();
    const QPainterPath frond = PlantShapes::frondShape(box);
    painter.fillPath(frond, Gradients::topToBottom(box, {params.light, params.color}));
    // The outline is the frond's own colour mixed with black, so light and dark fronds each get a
    // matching edge that separates them where they overlap.
    painter.strokePath(frond, partOutlinePen(ColorMix::mix(params.color, SystemColors::black, 0.3), 0.8));
    painter.restore();
}

} // namespace wren

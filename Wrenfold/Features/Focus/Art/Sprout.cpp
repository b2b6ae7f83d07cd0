/*
 * Draws the sprout about its foot: the painter's origin moves to the bottom centre of the box, so
 * heights are negative y values and the box's size changes nothing. The stem is filled first and
 * the leaves go over it. Each leaf restores the painter, so its turn does not carry over to the
 * next.
 */
#include "Features/Focus/Art/Sprout.h"

#include "Features/Focus/Art/ArtTransform.h"
#include "Features/Focus/Art/Gradients.h"
#include "Features/Focus/Art/Leaf.h"
#include "Features/Focus/Art/Shapes.h"

#include <QPainter>

namespace wren {

namespace {

constexpr Rgb sproutStemLight{0.5, 0.72, 0.32};
constexpr Rgb sproutStemDark{0.3, 0.52, 0.22};

/// A leaf box standing on the foot, turned about its centre, then moved.
void paintSproutLeaf(QPainter& painter, QSizeF size, double degrees, QPointF offset, const Rgb& color)
{
    const QRectF leafBox(-size.width() / 2, -size.height(), size.width(), size.height());
    painter.save();
    painter.setTransform(ArtTransform().rotate(degrees, leafBox.center()).offset(offset).transform(), true);
    paintLeaf(painter, leafBox, {color});
    painter.restore();
}

} // namespace

void paintSprout(QPainter& painter, const QRectF& box, const SproutParams& params)
{
    painter.save();
    painter.translate(box.center().x(), box.bottom());
    const QRectF stem(-2.5, -40, 5, 40);
    painter.fillPath(Shapes::capsule(stem),
                     Gradients::linear(stem, {0, 0.5}, {1, 0.5}, {sproutStemLight, sproutStemDark}));
    paintSproutLeaf(painter, {30, 15}, -25, {-14, -32}, params.color);
    // Turned by 20 degrees, this leaf's box reaches about x = 33.7 and y = -61.3, just inside
    // `sproutReach` in TreeArt.cpp; a larger leaf needs that rectangle widened too.
    paintSproutLeaf(painter, {34, 16}, 20, {15, -40}, params.color);
    painter.restore();
}

} // namespace wren

#include "Features/Focus/Art/Shapes.h"

#include <QPainterPathStroker>
#include <QTransform>

#include <algorithm>

namespace wren::Shapes {

namespace {

/// Maps the 24 × 24 design box of the symbols onto `box`.
QTransform glyphDesignToBox(const QRectF& box)
{
    QTransform transform;
    transform.translate(box.left(), box.top());
    transform.scale(box.width() / 24.0, box.height() / 24.0);
    return transform;
}

} // namespace

QPainterPath capsule(const QRectF& box)
{
    const double radius = std::min(box.width(), box.height()) / 2;
    return roundedRect(box, radius);
}

QPainterPath roundedRect(const QRectF& box, double radius)
{
    QPainterPath path;
    const double r = std::clamp(radius, 0.0, std::min(box.width(), box.height()) / 2);
    path.addRoundedRect(box, r, r);
    return path;
}

QPainterPath sparkle(const QRectF& box)
{
    const QPointF c = box.center();
    // The sides bow in toward points this far from the centre, which gives the slim four points.
    const double bowX = box.width() * 0.09;
    const double bowY = box.height() * 0.09;
    QPainterPath path;
    path.moveTo(c.x(), box.top());
    path.quadTo(QPointF(c.x() + bowX, c.y() - bowY), QPointF(box.right(), c.y()));
    path.quadTo(QPointF(c.x() + bowX, c.y() + bowY), QPointF(c.x(), box.bottom()));
    path.quadTo(QPointF(c.x() - bowX, c.y() + bowY), QPointF(box.left(), c.y()));
    path.quadTo(QPointF(c.x() - bowX, c.y() - bowY), QPointF(c.x(), box.top()));
    path.closeSubpath();
    return path;
}

QPainterPath leafGlyphBlade(const QRectF& box)
{
    QPainterPath path;
    path.moveTo(4, 20);
    path.cubicTo(3, 10, 9, 4, 20, 4);
    path.cubicTo(20, 15, 14, 21, 4, 20);
    path.closeSubpath();
    return glyphDesignToBox(box).map(path);
}

QPainterPath leafGlyphRib(const QRectF& box)
{
    QPainterPath path;
    path.moveTo(4, 20);
    path.lineTo(15, 9);
    return glyphDesignToBox(box).map(path);
}

QPainterPath leafGlyph(const QRectF& box)
{
    // Cut in the design box, then scaled, so the rib keeps its proportion in any box.
    const QRectF design(0, 0, 24, 24);
    QPainterPathStroker stroker;
    stroker.setWidth(leafGlyphRibWidth);
    stroker.setCapStyle(Qt::RoundCap);
    stroker.setJoinStyle(Qt::RoundJoin);
    const QPainterPath cut = leafGlyphBlade(design).subtracted(stroker.createStroke(leafGlyphRib(design)).simplified());
    return glyphDesignToBox(box).map(cut);
}

} // namespace wren::Shapes

#pragma once

#include <QPointF>
#include <QTransform>

namespace wren {

/// The placement of one element built from the modifiers of its drawing, in the order they are listed: the first
/// one acts first. `ArtTransform().offset(0, -4).rotate(72, {})` moves a petal up and then swings it round the
/// centre; `ArtTransform().rotate(47, c).offset(20, 2)` turns a petal in place and then moves it. Angles are in
/// degrees, positive clockwise on screen (y grows downward).
class ArtTransform
{
public:
    ArtTransform& offset(double dx, double dy);
    ArtTransform& offset(QPointF delta) { return offset(delta.x(), delta.y()); }
    ArtTransform& rotate(double degrees, QPointF about);
    ArtTransform& scale(double factor, QPointF about) { return scale(factor, factor, about); }
    ArtTransform& scale(double sx, double sy, QPointF about);

    const QTransform& transform() const { return m_transform; }
    QPointF map(QPointF point) const { return m_transform.map(point); }

private:
    QTransform m_transform;
};

} // namespace wren

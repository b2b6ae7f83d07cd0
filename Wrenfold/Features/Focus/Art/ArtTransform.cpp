#include "Features/Focus/Art/ArtTransform.h"

namespace wren {

// QTransform maps row vectors (p · M), so appending a step on the right makes it act after the earlier ones.

ArtTransform& ArtTransform::offset(double dx, double dy)
{
    m_transform *= QTransform::fromTranslate(dx, dy);
    return *this;
}

ArtTransform& ArtTransform::rotate(double degrees, QPointF about)
{
    QTransform step = QTransform::fromTranslate(-about.x(), -about.y());
    step *= QTransform().rotate(degrees);
    step *= QTransform::fromTranslate(about.x(), about.y());
    m_transform *= step;
    return *this;
}

ArtTransform& ArtTransform::scale(double sx, double sy, QPointF about)
{
    QTransform step = QTransform::fromTranslate(-about.x(), -about.y());
    step *= QTransform::fromScale(sx, sy);
    step *= QTransform::fromTranslate(about.x(), about.y());
    m_transform *= step;
    return *this;
}

} // namespace wren

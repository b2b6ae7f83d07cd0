/*
 * Wraps a medal in a fixed-size widget that measures and paints with its own current font.
 */
#include "Features/Focus/Trophy/MedalView.h"

#include <QPainter>

#include <cmath>

namespace wren {

MedalView::MedalView(Medal medal, QWidget* parent) : QWidget(parent), m_medal(std::move(medal))
{
    setObjectName(QStringLiteral("medal"));
    setAccessibleName(m_medal.accessibleName());
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize MedalView::sizeHint() const
{
    const QSizeF size = medalSize(m_medal, font());
    // Room for the shadow below.
    return {static_cast<int>(std::ceil(size.width())) + 2, static_cast<int>(std::ceil(size.height())) + 3};
}

void MedalView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Offset by 1, the medal keeps 1 free above and at the sides and at least 2 below, which is
    // what its shadow needs.
    const QSizeF size = medalSize(m_medal, font());
    paintMedal(painter, QRectF(QPointF(1, 1), size), m_medal, font());
}

} // namespace wren

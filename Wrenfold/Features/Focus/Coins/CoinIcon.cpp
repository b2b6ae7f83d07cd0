/*
 * Gives the coin badge a fixed-size widget and leaves the drawing and the shadow's margin to the
 * shared coin painting functions.
 */
#include "Features/Focus/Coins/CoinIcon.h"

#include "Features/Focus/Coins/CoinPainting.h"

#include <QPainter>

#include <cmath>

namespace wren {

CoinIcon::CoinIcon(double size, QWidget* parent) : QWidget(parent), m_size(std::max(0.0, size))
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAttribute(Qt::WA_TranslucentBackground);
}

int CoinIcon::shadowMargin() const
{
    return coinShadowMargin(m_size);
}

QRectF CoinIcon::coinRect() const
{
    return QRectF(QPointF(width() / 2.0 - m_size / 2, height() / 2.0 - m_size / 2), QSizeF(m_size, m_size));
}

QSize CoinIcon::sizeHint() const
{
    // A coin of 20 has a margin of 2 (1.6 rounded up), which makes a side of 24.
    const int side = static_cast<int>(std::ceil(m_size)) + 2 * shadowMargin();
    return {side, side};
}

void CoinIcon::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintCoinIcon(painter, coinRect(), CoinIconParams{});
}

} // namespace wren

/*
 * Draws the coin badge and the badge with its amount, and supplies the colours, measures and texts
 * that go with them. The badge is built from layers inside a square, painted directly or handed to
 * the shadow painter as a callback. Everything scales with the badge's size, so the same code
 * serves any size. Measuring and painting an amount share one text function and one font rule,
 * which keeps the measured width true to what is drawn.
 */
#include "Features/Focus/Coins/CoinPainting.h"

#include "Features/Focus/Art/Shadow.h"
#include "Features/Shared/NumericText.h"
#include "Features/Shared/SymbolIcon.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>

namespace wren {

namespace {

void paintCoinLayers(QPainter& painter, const QRectF& square)
{
    const double size = square.width();
    const CoinRingWidths rings = coinRingWidths(size);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);

    QLinearGradient fill(square.topLeft(), square.bottomRight());
    fill.setColorAt(0, QColor::fromRgbF(1.0f, 0.88f, 0.4f));
    fill.setColorAt(1, coinGold());
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawEllipse(square);

    // Stroked inside the edge: the pen runs along a circle inset by half its width.
    painter.setBrush(Qt::NoBrush);
    QColor ring = coinRingColor();
    ring.setAlphaF(0.75f);
    painter.setPen(QPen(ring, rings.outer));
    const double outerInset = rings.outer / 2;
    painter.drawEllipse(square.adjusted(outerInset, outerInset, -outerInset, -outerInset));

    QColor shine(Qt::white);
    shine.setAlphaF(0.45f);
    painter.setPen(QPen(shine, rings.inner));
    // At size 100 the inner ring is 3.5 wide and its pen runs 11.75 inside the edge, so the stroke
    // begins exactly 10 in, clear of the outer ring, which ends at 7.
    const double innerInset = size * 0.1 + rings.inner / 2;
    painter.drawEllipse(square.adjusted(innerInset, innerInset, -innerInset, -innerInset));

    // The symbol at a point size of half the coin fills about that much of its height.
    const double leaf = size * 0.5;
    const QRectF leafBox(square.center().x() - leaf / 2, square.center().y() - leaf / 2 + size * 0.01, leaf, leaf);
    SymbolIcon::paint(painter, leafBox, u"leaf.fill", coinRingColor());
    painter.restore();
}

} // namespace

CoinRingWidths coinRingWidths(double size)
{
    // The lower bounds take over below a size of about 14.3, where the rings would otherwise
    // become too thin to see well: at size 10 they are 1 and 0.5 instead of 0.7 and 0.35.
    return {std::max(size * 0.07, 1.0), std::max(size * 0.035, 0.5)};
}

int coinShadowMargin(double size)
{
    // The tiny subtraction keeps a rounding error from lifting a whole product to the next number:
    // 25 gives 2, while 26 (2.08) gives 3. A negative size counts as 0.
    return static_cast<int>(std::ceil(std::max(0.0, size) * 0.08 - 1e-9));
}

QColor coinGold()
{
    // sRGB (0.93, 0.65, 0.1) in whole bytes, as every image holds it.
    return QColor(237, 166, 26);
}

QColor coinRingColor()
{
    return QColor::fromRgbF(0.72f, 0.46f, 0.04f);
}

void paintCoinIcon(QPainter& painter, const QRectF& rect, const CoinIconParams& params)
{
    const double size = std::min(rect.width(), rect.height());
    // Written as a negation so that a NaN size returns here too, as zero and negative ones do.
    if (!(size > 0))
        return;
    const QRectF square(rect.center().x() - size / 2, rect.center().y() - size / 2, size, size);
    if (!params.shadow) {
        paintCoinLayers(painter, square);
        return;
    }
    const ShadowStyle shadow{Rgb{0, 0, 0, 0.2}, size * 0.04, QPointF(0, size * 0.03)};
    Shadow::paint(painter, square, shadow, [&](QPainter& layer) { paintCoinLayers(layer, square); });
}

QString coinAmountText(qint64 amount, bool showsPlus)
{
    const QString digits = QString::number(amount);
    return showsPlus ? QStringLiteral("+") + digits : digits;
}

QString coinAmountSpokenText(qint64 amount)
{
    return QString::number(amount) + QStringLiteral(" coins");
}

QSizeF coinAmountSize(const CoinAmountParams& params, const QFont& base)
{
    const QFontMetricsF metrics(params.style.font(base));
    const double textWidth = NumericText::textWidth(metrics, coinAmountText(params.amount, params.showsPlus));
    // With an icon of 20 the gap is 8 and the text starts at 28. `paintCoinAmount` writes the same
    // offset as 1.4 × the icon size, so the two factors must change together.
    return {params.iconSize + params.iconSize * 0.4 + textWidth, std::max(params.iconSize, metrics.height())};
}

void paintCoinAmount(QPainter& painter, const QRectF& rect, const CoinAmountParams& params, const QFont& base)
{
    const QSizeF size = coinAmountSize(params, base);
    // The rectangle gives only the left edge and the vertical centre; its width and height neither
    // scale nor clip the content.
    const double top = rect.center().y() - size.height() / 2;
    paintCoinIcon(painter, QRectF(rect.left(), rect.center().y() - params.iconSize / 2, params.iconSize,
                                  params.iconSize),
                  CoinIconParams{});
    const QFont font = params.style.font(base);
    painter.save();
    painter.setFont(font);
    painter.setPen(params.color);
    const QRectF textBox(rect.left() + params.iconSize * 1.4, top, size.width() - params.iconSize * 1.4,
                         size.height());
    painter.drawText(textBox, Qt::AlignLeft | Qt::AlignVCenter, coinAmountText(params.amount, params.showsPlus));
    painter.restore();
}

} // namespace wren

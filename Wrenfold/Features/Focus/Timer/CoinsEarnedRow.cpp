/*
 * Paints a gold coin amount followed by a word, and brings it in by animating scale and opacity.
 * The constructor prepares the animation and calls enter at once or through the scheduler; each
 * animation value then passes through applyEntrance, which stores both properties and requests a
 * repaint. sizeHint and paintEvent measure the content separately with the same parameters, fonts
 * and spacing, so a change to one needs the same change in the other.
 */
#include "Features/Focus/Timer/CoinsEarnedRow.h"

#include "Features/Focus/ArtWidgets/ArtEnvironment.h"
#include "Features/Focus/Coins/CoinPainting.h"
#include "Features/Shared/TextStyle.h"
#include "WrenCore/Scheduler.h"

#include <QEasingCurve>
#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace wren {

namespace {

// Both measuring and painting take their parameters from here, so the space reserved matches what
// is drawn.
CoinAmountParams earnedCoinParams(qint64 coins)
{
    CoinAmountParams params;
    params.amount = coins;
    params.showsPlus = true;
    params.iconSize = CoinsEarnedRow::iconSize;
    params.style = TextStyle::headline;
    params.color = coinGold();
    return params;
}

QString earnedCoinsWord()
{
    return QStringLiteral("coins");
}

} // namespace

CoinsEarnedRow::CoinsEarnedRow(qint64 coins, Scheduler& scheduler, ArtEnvironment& art, QWidget* parent)
    : QWidget(parent), m_coins(coins), m_art(art)
{
    setObjectName(QStringLiteral("coinsEarned"));
    setAccessibleName(coinAmountSpokenText(coins));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    QEasingCurve curve(QEasingCurve::OutBack);
    curve.setOvershoot(2.0);
    m_entrance.setDuration(entranceDurationMs);
    m_entrance.setEasingCurve(curve);
    m_entrance.setStartValue(0.0);
    m_entrance.setEndValue(1.0);
    connect(&m_entrance, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { applyEntrance(value.toDouble()); });
    // Under reduced motion the row is simply there.
    if (art.reduceMotion())
        enter();
    else
        scheduler.after(entranceDelayMs, this, [this] { enter(); });
}

void CoinsEarnedRow::enter()
{
    m_showCoins = true;
    // Asked again because the setting may have changed during the delay since construction.
    if (m_art.reduceMotion()) {
        applyEntrance(1.0);
        return;
    }
    m_entrance.start();
}

// At t = 0 the scale is 0.3, at 0.5 it is 0.65, and at an overshooting 1.1 it is 1.07 while the
// opacity stays at 1.
void CoinsEarnedRow::applyEntrance(double t)
{
    // The curve overshoots past 1 on purpose for the size; the opacity stops at full.
    m_scale = hiddenScale + (1.0 - hiddenScale) * t;
    m_opacity = std::clamp(t, 0.0, 1.0);
    update();
}

// Leaves the current scale out, so the row holds its full space while still hidden and the layout
// does not jump when it enters.
QSize CoinsEarnedRow::sizeHint() const
{
    const QFont base = font();
    const QSizeF amount = coinAmountSize(earnedCoinParams(m_coins), base);
    const QFontMetricsF metrics(TextStyle(TextStyle::headline).font(base));
    const double width = amount.width() + spacing + metrics.horizontalAdvance(earnedCoinsWord());
    const double height = std::max(amount.height(), metrics.height());
    // Room for the overshoot and the badge's shadow.
    return {static_cast<int>(std::ceil(width)) + 8, static_cast<int>(std::ceil(height)) + 8};
}

void CoinsEarnedRow::paintEvent(QPaintEvent*)
{
    if (m_opacity <= 0)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setOpacity(m_opacity);
    const QPointF centre = QRectF(rect()).center();
    // Moves the origin to the centre for the scaling and back again, so the row grows from its
    // middle rather than from the top left corner.
    painter.translate(centre);
    painter.scale(m_scale, m_scale);
    painter.translate(-centre);

    const QFont base = font();
    const CoinAmountParams params = earnedCoinParams(m_coins);
    const QSizeF amount = coinAmountSize(params, base);
    const QFont wordFont = TextStyle(TextStyle::headline).font(base);
    const QFontMetricsF metrics(wordFont);
    const double width = amount.width() + spacing + metrics.horizontalAdvance(earnedCoinsWord());
    const double height = std::max(amount.height(), metrics.height());
    // Centring leaves half of the 8 extra pixels from sizeHint, about 4, free on each side.
    const QRectF content(centre.x() - width / 2, centre.y() - height / 2, width, height);
    paintCoinAmount(painter, QRectF(content.topLeft(), QSizeF(amount.width(), height)), params, base);
    painter.setFont(wordFont);
    painter.setPen(coinGold());
    // The left edge already includes the spacing but the width does not subtract it, so the box is
    // 8 wider than the word; left alignment keeps the word in place.
    painter.drawText(QRectF(content.left() + amount.width() + spacing, content.top(), width - amount.width(), height),
                     Qt::AlignLeft | Qt::AlignVCenter, earnedCoinsWord());
}

} // namespace wren

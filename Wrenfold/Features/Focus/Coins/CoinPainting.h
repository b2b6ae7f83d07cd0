#pragma once

#include "Features/Shared/TextStyle.h"

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QSizeF>
#include <QString>

class QPainter;

namespace wren {

/// How the coin badge is drawn; every measure is a fraction of the side of the square it fills.
struct CoinIconParams
{
    /// The drop shadow below the coin (black at 20 %, blur radius 0.04 × side, 0.03 × side down). It reaches
    /// beyond the square by at most `coinShadowMargin`.
    bool shadow = true;

    bool operator==(const CoinIconParams&) const = default;
};

/// The widths of the coin's two rings.
struct CoinRingWidths
{
    /// The dark outer ring: 0.07 × side, at least 1.
    double outer = 0;
    /// The white inner ring, inset 0.1 × side: 0.035 × side, at least 0.5.
    double inner = 0;

    bool operator==(const CoinRingWidths&) const = default;
};

CoinRingWidths coinRingWidths(double size);

/// The transparent room a coin of `size` keeps around itself for its shadow: ⌈0.08 × size⌉.
int coinShadowMargin(double size);

/// The coin gold: sRGB (0.93, 0.65, 0.1).
QColor coinGold();
/// The dark gold of the outer ring and the leaf: sRGB (0.72, 0.46, 0.04).
QColor coinRingColor();

/// Draws the coin badge into the square centred in `rect` whose side is the shorter of its sides: a disc with a
/// gradient from light gold (top left) to the coin gold (bottom right), a dark ring at 75 % inside its edge, a
/// white ring at 45 % inset by a tenth, and a dark gold leaf at half the side, 0.01 × side below the centre.
void paintCoinIcon(QPainter& painter, const QRectF& rect, const CoinIconParams& params);

/// A coin badge and a number, for views that paint their own cards.
struct CoinAmountParams
{
    qint64 amount = 0;
    bool showsPlus = false;
    double iconSize = 16;
    TextStyle style = TextStyle::body;
    /// The number's colour; the badge keeps its own.
    QColor color = Qt::black;
};

/// "+25", "25" or "-5": plain digits, never grouped.
QString coinAmountText(qint64 amount, bool showsPlus);
/// "25 coins": what a screen reader says; never a plus sign.
QString coinAmountSpokenText(qint64 amount);

/// The size of the badge, the gap (0.4 × icon size) and the number, without shadow room.
QSizeF coinAmountSize(const CoinAmountParams& params, const QFont& base);
/// Draws the badge and the number side by side, vertically centred, from the left of `rect`.
void paintCoinAmount(QPainter& painter, const QRectF& rect, const CoinAmountParams& params, const QFont& base);

} // namespace wren

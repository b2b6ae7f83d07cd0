/*
 * Builds the two sorts of medal, measures them and paints them. medalSize gives the size a caller
 * should reserve, and paintMedal lays out symbol and title inside the rectangle it is handed,
 * using the same font, paddings and symbol proportion. Changing one of the two without the other
 * would shorten titles or leave uneven padding.
 */
#include "Features/Focus/Trophy/Medal.h"

#include "Features/Shared/SymbolIcon.h"
#include "Features/Shared/TextStyle.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace wren {

namespace {

constexpr double kMedalPadX = 7;
constexpr double kMedalPadY = 2.5;
constexpr double kMedalSymbolGap = 3;

// A corner radius of half the height turns the short sides into half circles.
QPainterPath medalCapsule(const QRectF& rect)
{
    QPainterPath path;
    const double radius = rect.height() / 2;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

} // namespace

Medal Medal::record(TrophyBadges::Record record)
{
    // The last value is isGold, which selects both the gradient and the spoken suffix.
    return {TrophyBadges::title(record), TrophyBadges::symbol(record), true};
}

Medal Medal::achievement(const TrophyAchievements::Achievement& achievement)
{
    return {TrophyAchievements::title(achievement), TrophyAchievements::symbol(achievement), false};
}

QColor Medal::gold()
{
    static const QColor colour = QColor::fromRgbF(0.86f, 0.58f, 0.08f);
    return colour;
}

QString Medal::accessibleName() const
{
    return title + (isGold ? QStringLiteral(" record") : QStringLiteral(" badge"));
}

QFont medalFont(const QFont& base)
{
    QFont font = TextStyle::scaled(base, 10);
    font.setWeight(QFont::Bold);
    return font;
}

QSizeF medalSize(const Medal& medal, const QFont& base)
{
    const QFontMetricsF metrics(medalFont(base));
    const double symbol = metrics.height() * 0.8;
    // With a font height of 12 and a title 40 wide, the symbol is 9.6 and the size 7 + 9.6 + 3 +
    // 40 + 7 = 66.6 by 17.
    return {kMedalPadX + symbol + kMedalSymbolGap + metrics.horizontalAdvance(medal.title) + kMedalPadX,
            kMedalPadY + metrics.height() + kMedalPadY};
}

void paintMedal(QPainter& painter, const QRectF& rect, const Medal& medal, const QFont& base)
{
    if (rect.isEmpty())
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);

    // A soft shadow one point down: two faint capsules stand in for a 2-point blur.
    painter.setBrush(QColor(0, 0, 0, 20));
    // Shifted by 1 and grown by 1, this capsule reaches 1 past the sides and 2 below the rectangle
    // but not above it. Callers must leave that room or the shadow is cut off.
    painter.drawPath(medalCapsule(rect.translated(0, 1).adjusted(-1, -1, 1, 1)));
    painter.setBrush(QColor(0, 0, 0, 31));
    painter.drawPath(medalCapsule(rect.translated(0, 1)));

    QLinearGradient fill(rect.topLeft(), rect.bottomLeft());
    if (medal.isGold) {
        fill.setColorAt(0, QColor::fromRgbF(0.97f, 0.74f, 0.24f));
        fill.setColorAt(1, Medal::gold());
    } else {
        fill.setColorAt(0, QColor::fromRgbF(0.72f, 0.76f, 0.82f));
        fill.setColorAt(1, QColor::fromRgbF(0.46f, 0.51f, 0.60f));
    }
    painter.setBrush(fill);
    painter.drawPath(medalCapsule(rect));

    // The rim, inside the border.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(255, 255, 255, 153), 1));
    // The half-unit inset keeps the 1-wide stroke wholly inside the capsule.
    painter.drawPath(medalCapsule(rect.adjusted(0.5, 0.5, -0.5, -0.5)));

    const QFont font = medalFont(base);
    const QFontMetricsF metrics(font);
    // This factor has to match the one in medalSize.
    const double symbol = metrics.height() * 0.8;
    const double left = rect.left() + kMedalPadX;
    SymbolIcon::paint(painter, QRectF(left, rect.center().y() - symbol / 2, symbol, symbol), medal.symbol, Qt::white);
    painter.setFont(font);
    painter.setPen(Qt::white);
    const QRectF textRect(left + symbol + kMedalSymbolGap, rect.top(),
                          std::max(0.0, rect.right() - kMedalPadX - (left + symbol + kMedalSymbolGap)), rect.height());
    // The slack of 0.5 keeps rounding from eliding a title that exactly fits.
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     metrics.elidedText(medal.title, Qt::ElideRight, textRect.width() + 0.5));
    painter.restore();
}

} // namespace wren

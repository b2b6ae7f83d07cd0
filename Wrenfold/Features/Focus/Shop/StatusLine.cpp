/*
 * Measures and paints the one-line shop status of a species: a price beside a coin, or a word with
 * or without a check. `size` and `paint` take their font, words and price parameters from the same
 * helpers, so the box that `paint` fills is the one that `size` measured. Coin pictures come from
 * a cache kept for each thread, the only state that lasts between calls.
 */
#include "Features/Focus/Shop/StatusLine.h"

#include "Features/Focus/Coins/CoinPainting.h"
#include "Features/Shared/SymbolIcon.h"
#include "Features/Shared/TextStyle.h"
#include "Features/Shared/UiColor.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPaintDevice>
#include <QPair>
#include <QPixmap>
#include <QPainter>
#include <QPalette>

#include <algorithm>
#include <cmath>

namespace wren::StatusLine {

namespace {

using StatusKind = TreeShop::Status::Kind;

CoinAmountParams statusPriceParams(const TreeShop::Status& status)
{
    CoinAmountParams params;
    params.amount = status.price;
    params.iconSize = coinSize;
    params.style = TextStyle(TextStyle::caption2, QFont::DemiBold);
    params.color = coinGold();
    return params;
}

// Measuring and drawing both take the font from here: "Selected" is demi-bold and would outgrow a
// box measured in the regular weight.
QFont statusTextFont(const TreeShop::Status& status, const QFont& base)
{
    return status.kind == StatusKind::Selected ? TextStyle(TextStyle::caption2, QFont::DemiBold).font(base)
                                               : TextStyle(TextStyle::caption2).font(base);
}

// Meant for the two kinds without a price. Every kind but `Selected` gives "Owned", so callers
// switch on the kind first.
QString statusWords(const TreeShop::Status& status)
{
    return status.kind == StatusKind::Selected ? QStringLiteral("Selected") : QStringLiteral("Owned");
}

qreal statusPaintRatio(const QPainter& painter)
{
    const QPaintDevice* device = painter.device();
    const qreal ratio = device != nullptr ? device->devicePixelRatioF() : 1.0;
    // The determinant is the scale of areas, so its root is that of lengths. The absolute value
    // lets a mirrored painter, whose determinant is negative, through without a NaN.
    const qreal scale = std::sqrt(std::abs(painter.deviceTransform().determinant()));
    // A transform collapsed to nothing counts as unscaled, and the clamp bounds the size of the
    // pictures that the cache takes in.
    return std::clamp(ratio * (scale > 0 ? scale : 1.0), 1.0, 4.0);
}

/// The coin badge with its shadow, drawn once per size and ratio: a shop shows dozens of prices a frame, and the
/// shadow's blur is the dear part.
QPixmap statusCoinPicture(double size, qreal ratio)
{
    // Entries stay until the thread ends. Prices all use `coinSize`, so only a new ratio adds a
    // picture.
    thread_local QHash<QPair<int, int>, QPixmap> pictures;
    // Whole hundredths make exact keys out of floating-point values: a size of 12 at a ratio of
    // 1.25 gives (1200, 125), and tiny rounding differences still find the same picture.
    const QPair<int, int> key(static_cast<int>(std::lround(size * 100)), static_cast<int>(std::lround(ratio * 100)));
    const auto found = pictures.constFind(key);
    if (found != pictures.constEnd())
        return *found;
    // The shadow reaches past the coin, so the picture has the margin on both sides. With a margin
    // of 3, a coin of 12 needs 18 units, which are 27 pixels at a ratio of 1.5; fractions round up
    // so that the edge isn't cut.
    const int margin = coinShadowMargin(size);
    const double side = size + 2 * margin;
    const int pixels = static_cast<int>(std::ceil(side * ratio));
    QPixmap picture(pixels, pixels);
    picture.setDevicePixelRatio(ratio);
    // A new pixmap starts with undefined pixels, and the shadow is blended onto what is there.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    paintCoinIcon(painter, QRectF(margin, margin, size, size), CoinIconParams{});
    // Ended before the picture is copied into the cache: a pixmap that is still being painted on
    // is copied in full instead of shared.
    painter.end();
    pictures.insert(key, picture);
    return picture;
}

/// `paintCoinAmount`'s layout, with the badge from `statusCoinPicture`.
void paintStatusPrice(QPainter& painter, const QRectF& rect, const CoinAmountParams& params, const QFont& base)
{
    const QSizeF size = coinAmountSize(params, base);
    const int margin = coinShadowMargin(params.iconSize);
    const QPixmap coin = statusCoinPicture(params.iconSize, statusPaintRatio(painter));
    // Shifted by the margin up and to the left, so that the coin itself, not its shadow, meets the
    // left edge and the centre line.
    painter.drawPixmap(QPointF(rect.left() - margin, rect.center().y() - params.iconSize / 2 - margin), coin);
    painter.setFont(params.style.font(base));
    painter.setPen(params.color);
    // The text starts 1.4 coin sizes in, at 16.8 for a coin of 12. The same amount comes off the
    // measured width below, so the text's box ends where the line does.
    const double textLeft = rect.left() + params.iconSize * 1.4;
    painter.drawText(QRectF(textLeft, rect.center().y() - size.height() / 2, size.width() - params.iconSize * 1.4,
                            size.height()),
                     Qt::AlignLeft | Qt::AlignVCenter, coinAmountText(params.amount, params.showsPlus));
}

} // namespace

QSizeF size(const TreeShop::Status& status, const QFont& base)
{
    switch (status.kind) {
    case StatusKind::Buyable:
    case StatusKind::NeedsCoins:
        return coinAmountSize(statusPriceParams(status), base);
    case StatusKind::Selected:
    case StatusKind::Owned: {
        const QFontMetricsF metrics(statusTextFont(status, base));
        // The check of 11 and its gap of 3 put 14 before "Selected", and 14 is then also the least
        // height of the line.
        const double icon = status.kind == StatusKind::Selected ? checkSize + checkGap : 0;
        return {icon + metrics.horizontalAdvance(statusWords(status)), std::max(metrics.height(), icon)};
    }
    }
    return {};
}

void paint(QPainter& painter, const QRectF& rect, const TreeShop::Status& status, const QPalette& palette,
           const QFont& base, Qt::Alignment alignment)
{
    const QSizeF line = size(status, base);
    // Any alignment without horizontal centring, right alignment included, starts at the left
    // edge.
    const double left = alignment & Qt::AlignHCenter ? rect.center().x() - line.width() / 2 : rect.left();
    const QRectF box(left, rect.center().y() - line.height() / 2, line.width(), line.height());
    painter.save();
    switch (status.kind) {
    case StatusKind::NeedsCoins:
        // Scales the opacity already set instead of replacing it: under 0.8 the price is drawn at
        // 0.4. The `restore` at the end takes it back.
        painter.setOpacity(painter.opacity() * 0.5);
        [[fallthrough]];
    case StatusKind::Buyable:
        paintStatusPrice(painter, box, statusPriceParams(status), base);
        break;
    case StatusKind::Selected: {
        const QColor green = UiColor::green().resolve(palette);
        SymbolIcon::paint(painter, QRectF(box.left(), box.center().y() - checkSize / 2, checkSize, checkSize),
                          u"checkmark.circle.fill", green);
        painter.setFont(statusTextFont(status, base));
        painter.setPen(green);
        // Starts past the check and its gap, the same 14 that `size` added to the width.
        painter.drawText(box.adjusted(checkSize + checkGap, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                         statusWords(status));
        break;
    }
    case StatusKind::Owned:
        painter.setFont(statusTextFont(status, base));
        painter.setPen(UiColor::secondary(palette));
        painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, statusWords(status));
        break;
    }
    painter.restore();
}

} // namespace wren::StatusLine

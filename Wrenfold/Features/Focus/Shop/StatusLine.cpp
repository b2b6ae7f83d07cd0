#include "Features/Focus/Shop/StatusLine.h"

#include "Features/Focus/Coins/CoinPainting.h"
#include "Features/Shared/SymbolIcon.h"
#include "Features/Shared/TextStyle.h"
#include "Features/Shared/UiColor.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPalette>

#include <algorithm>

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

QFont statusTextFont(const TreeShop::Status& status, const QFont& base)
{
    return status.kind == StatusKind::Selected ? TextStyle(TextStyle::caption2, QFont::DemiBold).font(base)
                                               : TextStyle(TextStyle::caption2).font(base);
}

QString statusWords(const TreeShop::Status& status)
{
    return status.kind == StatusKind::Selected ? QStringLiteral("Selected") : QStringLiteral("Owned");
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
    const double left = alignment & Qt::AlignHCenter ? rect.center().x() - line.width() / 2 : rect.left();
    const QRectF box(left, rect.center().y() - line.height() / 2, line.width(), line.height());
    painter.save();
    switch (status.kind) {
    case StatusKind::NeedsCoins:
        painter.setOpacity(painter.opacity() * 0.5);
        [[fallthrough]];
    case StatusKind::Buyable:
        paintCoinAmount(painter, box, statusPriceParams(status), base);
        break;
    case StatusKind::Selected: {
        const QColor green = UiColor::green().resolve(palette);
        SymbolIcon::paint(painter, QRectF(box.left(), box.center().y() - checkSize / 2, checkSize, checkSize),
                          u"checkmark.circle.fill", green);
        painter.setFont(statusTextFont(status, base));
        painter.setPen(green);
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

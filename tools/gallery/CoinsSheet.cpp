/*
 * Builds the sheet for the coin badge and for coin amounts set as text with an icon. Each cell is
 * sized from the drawing's own measurements, and its closure then places the drawing inside the
 * box with the same numbers. Measuring and painting therefore have to use the same size,
 * parameters and base font.
 */
#include "GallerySheets.h"

#include "Features/Focus/Coins/CoinAmount.h"
#include "Features/Focus/Coins/CoinPainting.h"

#include <QGuiApplication>
#include <QPainter>

namespace wren::gallery {

GallerySheet coinsSheet(bool dark)
{
    GallerySheet sheet(QStringLiteral("Coins"), 520, dark);
    sheet.heading(QStringLiteral("Coin badge with its shadow room"));
    for (const int size : {10, 16, 20, 64}) {
        // The shadow margin is added on both sides. Small badges still get a cell 40 wide, while
        // the height stays at the room itself; the badge is centred, so extra width is shared
        // evenly.
        const double room = size + 2 * coinShadowMargin(size);
        sheet.cell(QString::number(size), {std::max(room, 40.0), room}, [size](QPainter& p, const QRectF& box) {
            paintCoinIcon(p, QRectF(box.center().x() - size / 2.0, box.center().y() - size / 2.0, size, size),
                          CoinIconParams{});
        });
    }
    sheet.newRow();
    sheet.heading(QStringLiteral("Amounts in the coin gold"));
    const QFont base = QGuiApplication::font();
    const struct
    {
        qint64 amount;
        bool plus;
        double icon;
        TextStyle style;
    } amounts[] = {{25, true, 16, TextStyle(TextStyle::callout, QFont::DemiBold)},
                   {-5, false, 16, TextStyle(TextStyle::callout, QFont::DemiBold)},
                   {25, true, 28, TextStyle(TextStyle::title, QFont::Bold)},
                   {1234, false, 20, TextStyle::body}};
    for (const auto& row : amounts) {
        const CoinAmountParams params{row.amount, row.plus, row.icon, row.style, CoinAmount::gold()};
        // Measured with the same parameters and font that the closure captures; a different font
        // there would make the text outgrow its cell.
        const QSizeF size = coinAmountSize(params, base);
        sheet.cell(coinAmountText(row.amount, row.plus), {size.width() + 8, size.height() + 8},
                   [params, base](QPainter& p, const QRectF& box) {
                       // The inset of 4 on each side takes back the 8 added to the cell, leaving
                       // exactly the measured size.
                       paintCoinAmount(p, box.adjusted(4, 4, -4, -4), params, base);
                   });
    }
    return sheet;
}

} // namespace wren::gallery

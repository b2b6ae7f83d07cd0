/*
 * Shows shop cards in four states, selected, owned, buyable and short of coins: small cards for
 * oak and cherry, then legendary cards for the elder. One palette and one font serve all cards,
 * and each callback keeps its parameters by value.
 */
#include "GallerySheets.h"

#include "Features/Focus/Shop/ShopCardPainting.h"
#include "Features/Shared/ThemeColor.h"

#include <QGuiApplication>
#include <QPalette>

namespace wren::gallery {

namespace {

/// A palette of the sheet's appearance: its ink for text, a blue accent.
QPalette shopSheetPalette(const GallerySheet& sheet)
{
    // Starts from the application's palette, so the roles not set below keep its colours.
    QPalette palette = QGuiApplication::palette();
    palette.setColor(QPalette::WindowText, sheet.ink());
    palette.setColor(QPalette::Highlight, sheet.dark() ? QColor(0x3d, 0x8b, 0xfd) : QColor(0x30, 0x8c, 0xc6));
    palette.setColor(QPalette::Window, sheet.dark() ? QColor(0x2b, 0x2b, 0x2d) : QColor(0xef, 0xef, 0xef));
    return palette;
}

} // namespace

GallerySheet shopCardsSheet(bool dark)
{
    GallerySheet sheet(QStringLiteral("Shop cards"), 760, dark);
    const QPalette palette = shopSheetPalette(sheet);
    const QFont base = QGuiApplication::font();
    using Status = TreeShop::Status;
    const struct
    {
        const char* label;
        Status status;
    } statuses[] = {{"selected", Status::selected()},
                    {"owned", Status::owned()},
                    {"buyable", Status::buyable(250)},
                    {"needs coins", Status::needsCoins(250, 30)}};

    sheet.heading(QStringLiteral("Small cards, 82 × 112"));
    for (const TreeSpecies species : {TreeSpecies::oak, TreeSpecies::cherry}) {
        for (const auto& row : statuses) {
            const ShopCardParams params{species, row.status, palette, base};
            sheet.cell(QString::fromLatin1(row.label), ShopCard::smallSize,
                       [params](QPainter& p, const QRectF& box) { paintTreeCard(p, box, params); });
        }
        // Ends the row after the four states, so the next species starts a row of its own.
        sheet.newRow();
    }

    sheet.heading(QStringLiteral("Legendary cards"));
    for (const auto& row : statuses) {
        // Works on a copy, as `statuses` is const. Only the two states with a price go from 250 to
        // 5000, and the 30 given to needsCoins stays as it is.
        Status status = row.status;
        if (status.kind == Status::Kind::Buyable || status.kind == Status::Kind::NeedsCoins)
            status.price = 5000;
        const ShopCardParams params{TreeSpecies::elder, status, palette, base};
        // The height depends on the width and the parameters, so it is asked for after the price
        // is set. Both uses of 358 must agree, or the card is measured for a width it is not
        // painted in.
        const QSizeF size(358, ShopCard::legendaryHeight(358, params));
        sheet.cell(QString::fromLatin1(row.label), size,
                   [params](QPainter& p, const QRectF& box) { paintLegendaryCard(p, box, params); });
    }
    return sheet;
}

} // namespace wren::gallery

/*
 * Builds the sheet of course colour swatches in both appearances, whichever theme the sheet itself
 * has. For each appearance it lays out a plain row and a selected row over all colour slots, then
 * a short focused row. Each closure first fills its cell with the appearance's ground and then
 * paints the swatch over it.
 */
#include "GallerySheets.h"

#include "Features/Courses/ColourSwatchPainter.h"
#include "Features/Shared/CoursePalette.h"
#include "WrenCore/ItemGroup.h"

#include <QPainter>

namespace wren::gallery {

GallerySheet coursesSwatchesSheet(bool dark)
{
    GallerySheet sheet(QStringLiteral("Course colour swatches"), 760, dark);
    // Each appearance on its own window colour, whatever the sheet's ground.
    const struct
    {
        const char* title;
        bool dark;
        QColor ground;
    } appearances[] = {{"Light", false, QColor(0xf5, 0xf5, 0xf5)}, {"Dark", true, QColor(0x1e, 0x1e, 0x1e)}};
    for (const auto& appearance : appearances) {
        for (const bool selected : {false, true}) {
            sheet.heading(QString::fromLatin1(appearance.title) +
                          (selected ? QStringLiteral(", selected") : QStringLiteral(", plain")));
            for (qint64 slot = 0; slot < ItemGroup::colorSlotCount; ++slot) {
                // The look takes its darkness from the appearance, not from the function's
                // argument, which reaches only the sheet.
                const SwatchLook look{slot, appearance.dark, selected, false, QColor(0x0a, 0x84, 0xff)};
                // The palette's name list is indexed by slot, so it needs an entry for every slot
                // below colorSlotCount.
                sheet.cell(CoursePalette::names()[int(slot)], {72, 32},
                           [look, ground = appearance.ground](QPainter& p, const QRectF& box) {
                               p.fillRect(box, ground);
                               // Centring 24 × 24 in a 72 × 32 cell leaves 24 at the sides and 4
                               // above and below.
                               paintColourSwatch(p, QRectF(box.center() - QPointF(12, 12), QSizeF(24, 24)), look);
                           });
            }
            sheet.newRow();
        }
        sheet.heading(QString::fromLatin1(appearance.title) + QStringLiteral(", focused"));
        for (const bool selected : {false, true}) {
            // Focus is shown on slot 0 alone, once plain and once selected.
            const SwatchLook look{0, appearance.dark, selected, true, QColor(0x0a, 0x84, 0xff)};
            sheet.cell(selected ? QStringLiteral("selected") : QStringLiteral("plain"), {72, 32},
                       [look, ground = appearance.ground](QPainter& p, const QRectF& box) {
                           p.fillRect(box, ground);
                           paintColourSwatch(p, QRectF(box.center() - QPointF(12, 12), QSizeF(24, 24)), look);
                       });
        }
        sheet.newRow();
    }
    return sheet;
}

} // namespace wren::gallery

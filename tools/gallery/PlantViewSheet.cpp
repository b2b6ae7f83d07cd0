/*
 * Builds one row of seven cells per species: five growth steps in swaying wind, then two dead
 * plants in calm air. The loops work out the parameters, and each painting lambda holds its own
 * copies of them, so nothing in a callback refers to a loop variable.
 */
#include "GallerySheets.h"

#include "Features/Focus/Art/TreeArt.h"
#include "Features/Focus/Art/TreeLabel.h"
#include "Features/Focus/Art/WindSample.h"

#include <QPainter>

#include <algorithm>

namespace wren::gallery {

GallerySheet plantViewSheet(bool dark)
{
    const QRectF bleed = TreeArt::bleedBounds;
    GallerySheet sheet(QStringLiteral("Plant view: progress 0.1, 0.3, 0.5, 0.7, 0.9 swaying, then dead at 0.3 and 0.9"),
                       24 * 2 + 7 * (bleed.width() + 16), dark);
    const QColor faint = sheet.faintInk();
    int row = 0;
    for (TreeSpecies species : allTreeSpecies) {
        sheet.heading(speciesName(species));
        for (int column = 0; column < 7; ++column) {
            const bool dead = column >= 5;
            // Columns 0 to 4 give 0.1, 0.3, 0.5, 0.7 and 0.9. Column 5 is set to 0.3, and column 6
            // is held at 4, so it repeats 0.9.
            const double progress = column == 5 ? 0.3 : 0.1 + 0.2 * std::min(column, 4);
            TreeParams params;
            params.species = species;
            params.progress = progress;
            params.deadness = dead ? 1 : 0;
            // A different moment of the same wind per row, so the rows do not all lean alike.
            params.wind = dead ? WindSample::calm() : WindSample::swaying(galleryTime + 7.0 * row, 1);
            sheet.cell(TreeLabel::text(species, progress, dead), bleed.size(),
                       [params, bleed, faint](QPainter& p, const QRectF& box) {
                           // The bleed is given relative to the frame's corner. Subtracting it
                           // puts the bleed on the cell: a bleed starting at -20 would place the
                           // frame 20 inside the cell.
                           const QRectF frame(box.topLeft() - bleed.topLeft(), QSizeF(200, 200));
                           p.setPen(QPen(faint, 1, Qt::DashLine));
                           p.drawRect(frame);
                           paintTree(p, frame, params);
                       });
        }
        ++row;
    }
    return sheet;
}

} // namespace wren::gallery

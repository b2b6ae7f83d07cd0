/*
 * Shows the round-canopy species at five maturities, wilted and in wind, then the young stage of
 * the species that grow from a sapling or a rosette. Each cell goes through one helper, which
 * draws a dashed frame and hands the same rectangle to the tree, sapling or rosette painter. The
 * parameters are captured by value, so the callbacks do not depend on the loops that made them.
 */
#include "GallerySheets.h"

#include "Features/Focus/Art/IllustratedTree.h"
#include "Features/Focus/Art/Rosette.h"
#include "Features/Focus/Art/Sapling.h"
#include "Features/Focus/Art/YoungStageGroups.h"

#include <QPainter>

#include <array>
#include <functional>

namespace wren::gallery {

namespace {

/// The fixed wind of the windy cells.
constexpr WindSample roundSheetWind{12.5, 1, 6};

/// A 200 × 200 frame with its outline, the drawing standing on its bottom centre.
GallerySheet::Paint roundSheetFrame(QColor faint, std::function<void(QPainter&, const QRectF&)> paint)
{
    return [faint, paint](QPainter& p, const QRectF& box) {
        // The frame is 200 high in a cell of 204 and sits on the cell's bottom, so the 4 spare
        // units stay above it.
        const QRectF frame(box.left(), box.bottom() - 200, 200, 200);
        p.setPen(QPen(faint, 1, Qt::DashLine));
        // drawRect also fills with the current brush, so one left on the painter would cover the
        // inside of the frame.
        p.setBrush(Qt::NoBrush);
        p.drawRect(frame);
        paint(p, frame);
    };
}

} // namespace

GallerySheet roundTreesSheet(bool dark)
{
    // Room for seven cells a row at 216 each, 200 for the cell and 16 more. With 48 for the two
    // sides that makes 1560.
    GallerySheet sheet(QStringLiteral("Round-canopy trees and young stages"), 24 * 2 + 7 * 216, dark);
    const QColor faint = sheet.faintInk();
    const QSizeF cellSize(200, 204);

    constexpr std::array<TreeSpecies, 6> roundSpecies = {TreeSpecies::oak,    TreeSpecies::cherry,
                                                         TreeSpecies::apple,  TreeSpecies::maple,
                                                         TreeSpecies::ginkgo, TreeSpecies::jacaranda};
    constexpr std::array<double, 5> maturities = {0.35, 0.45, 0.7, 0.85, 1};
    for (TreeSpecies species : roundSpecies) {
        sheet.heading(speciesName(species) + QStringLiteral(": maturity 0.35, 0.45, 0.7, 0.85, 1, wilted, windy"));
        for (double m : maturities) {
            // The third value is 0 for a living tree and 1 for the wilted one below. The last pair
            // begins with the maturity.
            const IllustratedTreeParams params{species, WindSample::calm(), 0, {m, 1}};
            sheet.cell(
                QStringLiteral("maturity %1").arg(m), cellSize,
                roundSheetFrame(faint, [params](QPainter& p, const QRectF& f) { paintIllustratedTree(p, f, params); }));
        }
        // The empty braces leave the last member at its defaults, so no maturity is chosen here.
        const IllustratedTreeParams wilted{species, WindSample::calm(), 1, {}};
        sheet.cell(QStringLiteral("wilted"), cellSize, roundSheetFrame(faint, [wilted](QPainter& p, const QRectF& f) {
                       paintIllustratedTree(p, f, wilted);
                   }));
        const IllustratedTreeParams windy{species, roundSheetWind, 0, {}};
        sheet.cell(
            QStringLiteral("strength 1, lean 6, t 12.5"), cellSize,
            roundSheetFrame(faint, [windy](QPainter& p, const QRectF& f) { paintIllustratedTree(p, f, windy); }));
    }

    constexpr std::array<double, 3> fractions = {0, 0.5, 1};
    for (TreeSpecies species : allTreeSpecies) {
        const bool sapling = growsFromSapling(species);
        // A species with neither young stage gets no heading and no cells. If both tests were
        // true, the sapling would be drawn, since `sapling` alone picks the painter.
        if (!sapling && !growsFromRosette(species))
            continue;
        sheet.heading(speciesName(species) + (sapling ? QStringLiteral(" sapling") : QStringLiteral(" rosette")) +
                      QStringLiteral(": fraction 0, 0.5, 1 calm, then windy"));
        for (int windy = 0; windy < 2; ++windy) {
            for (double f : fractions) {
                const WindSample wind = windy ? roundSheetWind : WindSample::calm();
                sheet.cell(QStringLiteral("%1 %2").arg(windy ? QStringLiteral("windy") : QStringLiteral("calm")).arg(f),
                           cellSize,
                           roundSheetFrame(faint, [species, sapling, wind, f](QPainter& p, const QRectF& frame) {
                               if (sapling)
                                   paintSapling(p, frame, {species, wind, f});
                               else
                                   paintRosette(p, frame, {species, wind, f});
                           }));
            }
        }
    }
    return sheet;
}

} // namespace wren::gallery

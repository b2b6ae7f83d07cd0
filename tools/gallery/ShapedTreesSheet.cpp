/*
 * Shows three groups: trees with a shape of their own, rune glyphs by kind number, and the elder
 * at three moments of calm air. Tree cells share a helper that pairs a dashed frame with the tree
 * painter. The runes and the enlarged trunk need painter settings of their own, so they save the
 * painter first and restore it at the end.
 */
#include "GallerySheets.h"

#include "Features/Focus/Art/Elder.h"
#include "Features/Focus/Art/IllustratedTree.h"
#include "Features/Focus/Art/RuneShape.h"

#include <QPainter>

#include <array>
#include <functional>

namespace wren::gallery {

namespace {

/// The two fixed winds of the windy cells: the same strength and lean, the swing at two moments.
constexpr WindSample shapedSheetWindEarly{12.5, 1, 6};
// Lies 0.6 after the early sample with all else equal, so a difference between the two windy cells
// comes from the time alone.
constexpr WindSample shapedSheetWindLate{13.1, 1, 6};

/// A 200 × 200 frame with its outline, the drawing standing on its bottom centre.
GallerySheet::Paint shapedSheetFrame(QColor faint, IllustratedTreeParams params)
{
    return [faint, params](QPainter& p, const QRectF& box) {
        const QRectF frame(box.left(), box.bottom() - 200, 200, 200);
        p.setPen(QPen(faint, 1, Qt::DashLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(frame);
        paintIllustratedTree(p, frame, params);
    };
}

/// A rune of `kind` stroked as the elder strokes it (glow under line, at full pulse), enlarged to fill `box`.
void paintShapedSheetRune(QPainter& p, const QRectF& box, int kind, QColor faint)
{
    p.save();
    p.setPen(QPen(faint, 1, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    // One factor for both directions keeps the rune's proportions. It fits the height, and the
    // width follows from it.
    const double scale = box.height() / Elder::runeBox.height();
    const QRectF rune(0, 0, Elder::runeBox.width(), Elder::runeBox.height());
    // Half of the scaled width is taken from the centre, which centres the rune. The move comes
    // before the scale, or the offset would be scaled as well.
    p.translate(box.center().x() - rune.width() * scale / 2, box.top());
    p.scale(scale, scale);
    // The painter is scaled by now, so the width is divided by the scale to come out as 1: at a
    // scale of 4 the pen is 0.25 wide.
    p.setPen(QPen(faint, 1 / scale, Qt::DashLine));
    p.drawRect(rune);
    const QPainterPath strokes = RuneShape::runePath(kind, rune);
    // The glow goes first so that the line lies on top of it. Both widths are in the rune's own
    // units and grow with the scale, unlike the dashed outline's.
    p.setPen(QPen(Elder::runeGlow.withOpacity(0.35).toQColor(), Elder::runeGlowWidth, Qt::SolidLine, Qt::RoundCap,
                  Qt::RoundJoin));
    p.drawPath(strokes);
    p.setPen(QPen(Elder::runeLine.toQColor(), Elder::runeLineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(strokes);
    p.restore();
}

} // namespace

GallerySheet shapedTreesSheet(bool dark)
{
    // Six cells a row, three maturities, one wilted and two windy: 6 * 216 + 48 = 1344.
    GallerySheet sheet(QStringLiteral("Trees of their own shape"), 24 * 2 + 6 * 216, dark);
    const QColor faint = sheet.faintInk();
    const QSizeF cellSize(200, 204);

    constexpr std::array<TreeSpecies, 6> shapedSpecies = {TreeSpecies::pine,  TreeSpecies::palm,   TreeSpecies::willow,
                                                          TreeSpecies::birch, TreeSpecies::baobab, TreeSpecies::elder};
    constexpr std::array<double, 3> maturities = {0.45, 0.85, 1};
    for (TreeSpecies species : shapedSpecies) {
        sheet.heading(speciesName(species) +
                      QStringLiteral(": maturity 0.45, 0.85, 1, wilted, strength 1 and lean 6 at t 12.5 and 13.1"));
        for (double m : maturities)
            sheet.cell(QStringLiteral("maturity %1").arg(m), cellSize,
                       shapedSheetFrame(faint, {species, WindSample::calm(), 0, {m, 1}}));
        sheet.cell(QStringLiteral("wilted"), cellSize, shapedSheetFrame(faint, {species, WindSample::calm(), 1, {}}));
        sheet.cell(QStringLiteral("windy, t 12.5"), cellSize,
                   shapedSheetFrame(faint, {species, shapedSheetWindEarly, 0, {}}));
        sheet.cell(QStringLiteral("windy, t 13.1"), cellSize,
                   shapedSheetFrame(faint, {species, shapedSheetWindLate, 0, {}}));
    }

    sheet.heading(QStringLiteral("Rune glyphs 0 to 4, then kinds 5, 9, -1, -2, -3, -4"));
    const QSizeF runeCell(80, 124);
    for (int kind : {0, 1, 2, 3, 4, 5, 9, -1, -2, -3, -4}) {
        sheet.cell(QStringLiteral("kind %1").arg(kind), runeCell, [kind, faint](QPainter& p, const QRectF& box) {
            // Takes 20 off the top and the bottom, which leaves 84 of the cell's 124 for the rune.
            paintShapedSheetRune(p, box.adjusted(0, 20, 0, -20), kind, faint);
        });
    }

    sheet.heading(
        QStringLiteral("Elder in calm air at t 0, 1 and 2: the runes and motes pulse, the tree stands still"));
    // Strength and lean stay at 0 while the time moves on, so whatever changes from cell to cell
    // depends on the time only.
    for (double t : {0.0, 1.0, 2.0})
        sheet.cell(QStringLiteral("t %1").arg(t), cellSize,
                   shapedSheetFrame(faint, {TreeSpecies::elder, {t, 0, 0}, 0, {}}));
    for (double t : {0.0, 1.0, 2.0}) {
        // The trunk twice as large, where the runes are.
        sheet.cell(QStringLiteral("trunk at t %1, 2x").arg(t), cellSize, [t](QPainter& p, const QRectF& box) {
            p.save();
            // The tree's frame is 400 wide in a cell of 200, so without the clip it could paint
            // over the neighbouring cells.
            p.setClipRect(box);
            // Centres the frame across the cell and lets its bottom edge lie 10 below the box, so
            // the clip cuts that strip away.
            paintIllustratedTree(p, QRectF(box.center().x() - 200, box.bottom() - 400 + 10, 400, 400),
                                 {TreeSpecies::elder, {t, 0, 0}, 0, {}});
            p.restore();
        });
    }
    return sheet;
}

} // namespace wren::gallery

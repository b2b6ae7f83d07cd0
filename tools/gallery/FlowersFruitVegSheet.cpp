/*
 * Builds the sheet for the flower, fruit and vegetable plants, first as whole plants and then as
 * separate parts. Nine species each get a row of growth stages followed by a wilted and a windy
 * state, all painted by paintIllustratedTree. Below them come flower heads at the sizes their
 * stems use, a strawberry blossom, and three fruits at three stages of ripeness. Two wrappers set
 * the frames: gardenSheetFrame stands whole plants on the bottom of the cell, and gardenSheetPart
 * centres small drawings.
 */
#include "GallerySheets.h"

#include "Features/Focus/Art/FlowerHeads.h"
#include "Features/Focus/Art/FlowerPlants.h"
#include "Features/Focus/Art/Fruits.h"
#include "Features/Focus/Art/IllustratedTree.h"
#include "Features/Focus/Art/SystemColors.h"
#include "Features/Focus/Art/TreePalette.h"

#include <QPainter>

#include <array>
#include <functional>

namespace wren::gallery {

namespace {

/// The fixed wind of the windy cells.
constexpr WindSample gardenSheetWind{12.5, 1, 6};

/// A 200 × 200 frame with its outline, the drawing standing on its bottom centre.
GallerySheet::Paint gardenSheetFrame(QColor faint, std::function<void(QPainter&, const QRectF&)> paint)
{
    return [faint, paint](QPainter& p, const QRectF& box) {
        // The frame is measured up from the bottom edge, so in a cell 214 high the spare 14 lies
        // above the plant.
        const QRectF frame(box.left(), box.bottom() - 200, 200, 200);
        p.setPen(QPen(faint, 1, Qt::DashLine));
        // Clearing the brush keeps drawRect from filling the frame with one left over from earlier
        // painting.
        p.setBrush(Qt::NoBrush);
        p.drawRect(frame);
        paint(p, frame);
    };
}

/// A small drawing of `size` with its box outlined faintly.
GallerySheet::Paint gardenSheetPart(QColor faint, QSizeF size, std::function<void(QPainter&, const QRectF&)> paint)
{
    return [faint, size, paint](QPainter& p, const QRectF& box) {
        // Centred on both axes: a 16 × 16 blossom in a 60 × 40 cell has 22 free at each side and
        // 12 above and below.
        const QRectF frame(box.center().x() - size.width() / 2, box.center().y() - size.height() / 2, size.width(),
                           size.height());
        p.setPen(QPen(faint, 0.5, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(frame);
        paint(p, frame);
    };
}

} // namespace

GallerySheet flowersFruitVegSheet(bool dark)
{
    // The width allows for seven cells per species, five maturities plus wilted and windy: 7 × 216
    // + 48 = 1560. Cells are 200 wide, which leaves 16 over for each. Adding a state to the row
    // means raising the 7.
    GallerySheet sheet(QStringLiteral("Flowers, fruit and vegetable plants"), 24 * 2 + 7 * 216, dark);
    const QColor faint = sheet.faintInk();
    const QSizeF cellSize(200, 214);

    constexpr std::array<TreeSpecies, 9> gardenSpecies = {
        TreeSpecies::daisy,  TreeSpecies::tulip,     TreeSpecies::sunflower, TreeSpecies::lavender,  TreeSpecies::tomato,
        TreeSpecies::carrot, TreeSpecies::pumpkin,   TreeSpecies::grapevine, TreeSpecies::strawberry};
    constexpr std::array<double, 5> maturities = {0.3, 0.45, 0.6, 0.8, 1};
    for (TreeSpecies species : gardenSpecies) {
        sheet.heading(speciesName(species) + QStringLiteral(": maturity 0.3, 0.45, 0.6, 0.8, 1, wilted, windy"));
        for (double m : maturities) {
            // The third value is 0 for a living plant and 1 for the wilted one below; the first
            // number in the last braces is the maturity.
            const IllustratedTreeParams params{species, WindSample::calm(), 0, {m, 1}};
            sheet.cell(QStringLiteral("maturity %1").arg(m), cellSize,
                       gardenSheetFrame(faint, [params](QPainter& p, const QRectF& f) {
                           paintIllustratedTree(p, f, params);
                       }));
        }
        const IllustratedTreeParams wilted{species, WindSample::calm(), 1, {}};
        sheet.cell(QStringLiteral("wilted"), cellSize, gardenSheetFrame(faint, [wilted](QPainter& p, const QRectF& f) {
                       paintIllustratedTree(p, f, wilted);
                   }));
        // The wilted and windy plants pass empty braces for growth and so use its default values.
        const IllustratedTreeParams windy{species, gardenSheetWind, 0, {}};
        // The label spells out the values of gardenSheetWind by hand, so the two must be changed
        // together.
        sheet.cell(QStringLiteral("strength 1, lean 6, t 12.5"), cellSize,
                   gardenSheetFrame(faint, [windy](QPainter& p, const QRectF& f) { paintIllustratedTree(p, f, windy); }));
    }

    sheet.heading(QStringLiteral("Heads at the sizes of their stems"));
    constexpr std::array<TreeSpecies, 4> headSpecies = {TreeSpecies::daisy, TreeSpecies::tulip, TreeSpecies::sunflower,
                                                        TreeSpecies::lavender};
    for (TreeSpecies species : headSpecies) {
        const LeafPalette colours = palette(species);
        // Heads are taken from the stem list itself, so the sheet follows any change to the stems'
        // sizes. A species gets one cell per listed stem, even if two stems have the same size.
        for (const FlowerStemSpec& stem : FlowerPlants::stems(species)) {
            const QSizeF frame = FlowerPlants::headFrame(species, stem.size);
            // The cell grows with the head but is never smaller than 60 × 40, so a 30 × 50 head
            // would get a cell of 60 × 50.
            sheet.cell(QStringLiteral("%1 %2").arg(speciesName(species)).arg(stem.size), frame.expandedTo({60, 40}),
                       gardenSheetPart(faint, frame, [species, colours, stem](QPainter& p, const QRectF& box) {
                           FlowerPlants::paintHead(p, box, species, colours, stem.size);
                       }));
        }
        sheet.newRow();
    }
    const LeafPalette strawberry = palette(TreeSpecies::strawberry);
    // The accent colour is optional; without one the petals turn white, and the berries further
    // down use the same fallback.
    const Rgb blossomPetal = strawberry.accent.value_or(SystemColors::white);
    sheet.cell(QStringLiteral("strawberry blossom 16"), {60, 40},
               gardenSheetPart(faint, {16, 16}, [blossomPetal](QPainter& p, const QRectF& box) {
                   // The closing 16 is the head's size and has to agree with the 16 × 16 frame
                   // given to the wrapper.
                   paintDaisyHead(p, box, {blossomPetal, SystemColors::white, {1, 0.85, 0.2}, 16});
               }));
    sheet.newRow();

    sheet.heading(QStringLiteral("Fruit at ripeness 0, 0.5 and 1"));
    const LeafPalette pumpkin = palette(TreeSpecies::pumpkin);
    const LeafPalette grapevine = palette(TreeSpecies::grapevine);
    constexpr std::array<double, 3> ripenesses = {0, 0.5, 1};
    for (double r : ripenesses) {
        sheet.cell(QStringLiteral("pumpkin 60, %1").arg(r), {80, 70},
                   gardenSheetPart(faint, FruitLayout::pumpkinFrame(60), [pumpkin, r](QPainter& p, const QRectF& box) {
                       paintPumpkinFruit(p, box, {pumpkin.light, pumpkin.mid, pumpkin.dark, pumpkin.trunkDark, r, 60});
                   }));
    }
    for (double r : ripenesses) {
        sheet.cell(QStringLiteral("grapes, %1").arg(r), {60, 50},
                   gardenSheetPart(faint, FruitLayout::grapeBunchFrame, [grapevine, r](QPainter& p, const QRectF& box) {
                       // Grapes use the light trunk colour where the other two fruits use the dark
                       // one, and they take no size because their frame is fixed.
                       paintGrapeBunch(p, box, {grapevine.light, grapevine.mid, grapevine.dark, grapevine.trunkLight, r});
                   }));
    }
    for (double r : ripenesses) {
        sheet.cell(QStringLiteral("strawberry 26, %1").arg(r), {60, 50},
                   gardenSheetPart(faint, FruitLayout::strawberryFrame(26), [strawberry, r](QPainter& p, const QRectF& box) {
                       paintStrawberryBerry(p, box,
                                            {strawberry.light, strawberry.mid, strawberry.dark, strawberry.trunkDark,
                                             strawberry.accent.value_or(SystemColors::white), r, 26});
                   }));
    }
    return sheet;
}

} // namespace wren::gallery

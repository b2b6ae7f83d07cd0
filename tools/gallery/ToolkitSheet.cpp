/*
 * Lays out the drawing parts on one sheet: colours, outlines, plant parts, seeds and sprouts,
 * tones, shadows, wind and easing. Each add function appends a group of headings and cells to the
 * sheet it is given, and the groups share nothing else. Most parts are drawn in their own design
 * units with the painter moved and scaled to fit the cell, and the callbacks hold copies of the
 * colours and numbers they use. The wind cells count their times from galleryTime and read no
 * clock.
 */
#include "GallerySheets.h"

#include "Features/Focus/Art/ColorMix.h"
#include "Features/Focus/Art/Easing.h"
#include "Features/Focus/Art/Leaf.h"
#include "Features/Focus/Art/OffscreenLayer.h"
#include "Features/Focus/Art/PlantPartViews.h"
#include "Features/Focus/Art/PlantShapes.h"
#include "Features/Focus/Art/Seed.h"
#include "Features/Focus/Art/Shadow.h"
#include "Features/Focus/Art/Shapes.h"
#include "Features/Focus/Art/TreePalette.h"
#include "Features/Focus/Art/Sprout.h"
#include "Features/Focus/Art/SystemColors.h"
#include "Features/Focus/Art/TreeArt.h"
#include "Features/Focus/Art/TreeTone.h"
#include "Features/Focus/Art/Wind.h"
#include "Features/Focus/Art/WindSample.h"

#include <QPainter>
#include <QPainterPath>

#include <functional>

namespace wren::gallery {

namespace {

// Takes an optional so that a palette's accent can be passed without a check first. A plain Rgb
// converts to it, so the system colours and mixes go through the same function.
void swatch(QPainter& p, const QRectF& box, const std::optional<Rgb>& color, const QColor& ink)
{
    if (color) {
        p.fillRect(box, color->toQColor());
        return;
    }
    // No colour: a crossed box.
    p.setPen(QPen(ink, 1));
    p.drawLine(box.topLeft(), box.bottomRight());
    p.drawLine(box.topRight(), box.bottomLeft());
}

/// Paints `paint` in a design frame of `design` size, scaled by `zoom` and centred in the cell's box.
GallerySheet::Paint zoomed(QSizeF design, double zoom, std::function<void(QPainter&, const QRectF&)> paint)
{
    // Copies the size, the zoom and `paint` into the callback, since references to these
    // parameters would dangle once this function returns.
    return [=](QPainter& p, const QRectF& box) {
        // Finds the corner that centres the scaled frame: 18 × 18 at zoom 4 is 72 × 72, which
        // fills a 72 × 72 cell from its own corner. The move comes before the scale, or the offset
        // would be multiplied by the zoom. The painter is left moved and scaled, so the caller has
        // to restore it before the next cell.
        p.translate(box.center().x() - design.width() * zoom / 2, box.center().y() - design.height() * zoom / 2);
        p.scale(zoom, zoom);
        paint(p, QRectF(QPointF(0, 0), design));
    };
}

void addPalettes(GallerySheet& sheet)
{
    sheet.heading(QStringLiteral("Species palettes: light, mid, dark, trunk light, trunk dark, accent"));
    const QColor ink = sheet.ink();
    for (TreeSpecies species : allTreeSpecies) {
        sheet.cell(toString(species), {132, 22}, [species, ink](QPainter& p, const QRectF& box) {
            const LeafPalette pal = palette(species);
            // Must keep the order the heading names. Six squares of 22 fill the cell's width of
            // 132, and a species without an accent gets a crossed box in the last one.
            const std::optional<Rgb> colors[] = {pal.light,      pal.mid,       pal.dark,
                                                 pal.trunkLight, pal.trunkDark, pal.accent};
            for (int i = 0; i < 6; ++i)
                swatch(p, QRectF(box.left() + i * 22, box.top(), 22, 22), colors[i], ink);
        });
    }
    sheet.heading(QStringLiteral("System colours; mixes in OKLab (top) and plain sRGB (bottom)"));
    const std::pair<const char*, Rgb> named[] = {{"yellow", SystemColors::yellow},
                                                 {"red", SystemColors::red},
                                                 {"brown", SystemColors::brown},
                                                 {"white", SystemColors::white},
                                                 {"black", SystemColors::black}};
    for (const auto& [name, color] : named) {
        sheet.cell(QString::fromLatin1(name), {44, 22},
                   [color, ink](QPainter& p, const QRectF& box) { swatch(p, box, color, ink); });
    }
    const Rgb oak = palette(TreeSpecies::oak).mid;
    sheet.cell(QStringLiteral("oak mid 25 % to white / itself / 25 % to black"), {132, 22},
               [oak, ink](QPainter& p, const QRectF& box) {
                   // The number is the share of the second colour, so both outer stops are still
                   // three quarters oak, with the unmixed colour between them for comparison.
                   const Rgb stops[] = {ColorMix::mix(oak, SystemColors::white, 0.25), oak,
                                        ColorMix::mix(oak, SystemColors::black, 0.25)};
                   for (int i = 0; i < 3; ++i)
                       swatch(p, QRectF(box.left() + i * 44, box.top(), 44, 22), stops[i], ink);
               });
    const std::pair<Rgb, Rgb> ramps[] = {{SystemColors::black, SystemColors::white},
                                         {SystemColors::red, Rgb{0.2, 0.4, 1}},
                                         {SystemColors::yellow, Rgb{0.4, 0.2, 0.7}}};
    for (const auto& [from, to] : ramps) {
        sheet.cell(QStringLiteral("ramp"), {220, 36}, [from, to](QPainter& p, const QRectF& box) {
            // Eleven steps include both ends, with f going 0, 0.1 and so on to 1, and 11 * 20
            // fills the width of 220. The divisor is 10.0 because a whole-number division would
            // give 0 for each step but the last.
            for (int i = 0; i < 11; ++i) {
                const double f = i / 10.0;
                // Both strips use the same f and touch without a gap, so a difference between the
                // two ways of mixing shows along the shared edge.
                p.fillRect(QRectF(box.left() + i * 20, box.top(), 20, 18), ColorMix::mix(from, to, f).toQColor());
                p.fillRect(QRectF(box.left() + i * 20, box.top() + 18, 20, 18), ColorMix::lerp(from, to, f).toQColor());
            }
        });
    }
}

void addShapes(GallerySheet& sheet)
{
    sheet.heading(QStringLiteral("Plant shapes, filled (left) and stroked (right); bend 8 where a shape bends"));
    const LeafPalette oak = palette(TreeSpecies::oak);
    const QColor fill = oak.mid.toQColor();
    const QColor stroke = sheet.ink();
    struct ShapeCase
    {
        const char* name;
        QSizeF design;
        // Brings shapes of very different design sizes to a similar size on the sheet: the leaf,
        // 30 × 15 at zoom 3, becomes 90 × 45, and the pine tier, 156 × 70 at 0.6, becomes 93.6 ×
        // 42.
        double zoom;
        // Takes the design frame and returns the outline. A function that needs one more argument
        // is wrapped in a lambda that fixes it, such as 8 for a bend or 6 for a corner radius, so
        // that all of them fit this one signature.
        std::function<QPainterPath(const QRectF&)> outline;
    };
    const ShapeCase shapes[] = {
        {"leafShape 30 × 15", {30, 15}, 3, &PlantShapes::leafShape},
        {"fanShape 18 × 15", {18, 15}, 4, &PlantShapes::fanShape},
        {"fanVeins", {18, 15}, 4, &PlantShapes::fanVeins},
        {"pineTier 156 × 70", {156, 70}, 0.6, &PlantShapes::pineTier},
        {"palmTrunk 60 × 136", {60, 136}, 0.6, [](const QRectF& r) { return PlantShapes::palmTrunk(r, 8); }},
        {"elderTrunk 78 × 104", {78, 104}, 0.75, [](const QRectF& r) { return PlantShapes::elderTrunk(r, 8); }},
        {"elderRoots 156 × 28", {156, 28}, 0.6, &PlantShapes::elderRoots},
        {"baobabTrunk 84 × 112", {84, 112}, 0.7, [](const QRectF& r) { return PlantShapes::baobabTrunk(r, 8); }},
        {"frondShape 92 × 26", {92, 26}, 1, &PlantShapes::frondShape},
        {"willowStrand", {20, 80}, 1, [](const QRectF& r) { return PlantShapes::willowStrand(r, 1); }},
        {"flowerStem", {20, 80}, 1, [](const QRectF& r) { return PlantShapes::flowerStem(r, 8); }},
        {"tulipCup 20 × 22", {20, 22}, 3, &PlantShapes::tulipCup},
        {"berryShape 20 × 24", {20, 24}, 3, &PlantShapes::berryShape},
        {"capsule", {14, 40}, 1.5, &Shapes::capsule},
        {"roundedRect r 6", {40, 28}, 1.5, [](const QRectF& r) { return Shapes::roundedRect(r, 6); }},
        {"sparkle", {24, 24}, 2.5, &Shapes::sparkle},
        {"leafGlyph (leaf.fill)", {24, 24}, 2.5, &Shapes::leafGlyph},
    };
    for (const ShapeCase& shape : shapes) {
        // The cell holds two copies with 12 between them. For the leaf that is 90 * 2 + 12 = 192
        // wide and 45 high.
        const QSizeF scaled = shape.design * shape.zoom;
        // Some names hold a × sign, which takes two bytes in UTF-8, so fromLatin1 would turn it
        // into two wrong characters.
        sheet.cell(QString::fromUtf8(shape.name), {scaled.width() * 2 + 12, scaled.height()},
                   [shape, fill, stroke](QPainter& p, const QRectF& box) {
                       for (int side = 0; side < 2; ++side) {
                           // Each side starts from the cell's own transform. Without the save and
                           // restore, the second move would add to the first and be scaled by it.
                           p.save();
                           // The gap of 12 is in sheet units because the move comes before the
                           // scale: the second leaf starts 90 + 12 = 102 from the left.
                           p.translate(box.left() + side * (shape.design.width() * shape.zoom + 12), box.top());
                           p.scale(shape.zoom, shape.zoom);
                           const QPainterPath path = shape.outline(QRectF(QPointF(0, 0), shape.design));
                           // The stroke's width is divided by the zoom, so lines come out 1.2 wide
                           // at any zoom: the pen is 0.4 at zoom 3 and 2 at zoom 0.6.
                           if (side == 0)
                               p.fillPath(path, fill);
                           else
                               p.strokePath(path, QPen(stroke, 1.2 / shape.zoom));
                           p.restore();
                       }
                   });
    }
}

void addPartViews(GallerySheet& sheet)
{
    sheet.heading(QStringLiteral("Part views (zoomed where small): cherry, jacaranda, ginkgo, palm, oak"));
    const LeafPalette cherry = palette(TreeSpecies::cherry);
    const LeafPalette jacaranda = palette(TreeSpecies::jacaranda);
    const LeafPalette ginkgo = palette(TreeSpecies::ginkgo);
    const LeafPalette palm = palette(TreeSpecies::palm);
    const LeafPalette oak = palette(TreeSpecies::oak);
    sheet.cell(QStringLiteral("Blossom × 4 (cherry)"), {72, 72},
               zoomed({18, 18}, 4, [cherry](QPainter& p, const QRectF& b) {
                   // A cherry palette without an accent falls back to its light colour, so this
                   // cell does not depend on the accent being set.
                   paintBlossom(p, b, {cherry.accent.value_or(cherry.light), cherry.dark});
               }));
    sheet.cell(QStringLiteral("Blossom × 4 (jacaranda)"), {72, 72},
               zoomed({18, 18}, 4, [jacaranda](QPainter& p, const QRectF& b) {
                   // Dereferences the optional, so the jacaranda palette must have an accent. The
                   // trumpet bloom below relies on the same.
                   paintBlossom(p, b, {*jacaranda.accent, jacaranda.dark});
               }));
    // At zoom 5 the frame is 60 × 90, so it fills the cell's height and leaves 18 free on each
    // side of the 96 width.
    sheet.cell(QStringLiteral("TrumpetBloom × 5"), {96, 90},
               zoomed({12, 18}, 5, [jacaranda](QPainter& p, const QRectF& b) {
                   paintTrumpetBloom(p, b, {*jacaranda.accent, jacaranda.mid, jacaranda.dark});
               }));
    sheet.cell(QStringLiteral("FanLeaf 18 × 15 × 4"), {72, 60},
               zoomed({18, 15}, 4, [ginkgo](QPainter& p, const QRectF& b) {
                   paintFanLeaf(p, b, {ginkgo.light, ginkgo.mid, ginkgo.dark});
               }));
    sheet.cell(QStringLiteral("FallenFanLeaves × 2"), {320, 60},
               zoomed({160, 30}, 2, [ginkgo](QPainter& p, const QRectF& b) {
                   // A 13 × 11 rectangle standing at the middle of the frame's bottom edge. The
                   // frame is 160 wide, which leaves 73.5 free on each side of it.
                   paintFallenFanLeaves(p, QRectF(b.center().x() - 6.5, b.bottom() - 11, 13, 11),
                                        {ginkgo.light, ginkgo.mid, ginkgo.dark});
               }));
    sheet.cell(
        QStringLiteral("PetalCarpet × 2"), {320, 60}, zoomed({160, 30}, 2, [cherry](QPainter& p, const QRectF& b) {
            // Spans 5 to 155 across and 6 to 28 down in the 160 × 30 frame, so it ends 2 above the
            // frame's bottom.
            paintPetalCarpet(p, QRectF(b.center().x() - 75, b.bottom() - 22 - 2, 150, 22), {cherry.mid, cherry.light});
        }));
    sheet.cell(QStringLiteral("Frond 92 × 26 × 2 (mid, dark)"), {184, 120}, [palm](QPainter& p, const QRectF& box) {
        p.translate(box.topLeft());
        // The two fronds start at 2 and 32 and are 26 high. Scaled by 2 they cover 4 to 56 and 64
        // to 116 of the cell's height of 120, so their frames do not overlap.
        p.scale(2, 2);
        paintFrond(p, QRectF(0, 2, 92, 26), {palm.mid, palm.light});
        paintFrond(p, QRectF(0, 32, 92, 26), {palm.dark, palm.light});
    });
    sheet.cell(QStringLiteral("Leaf 30 × 15 × 4 (oak mid)"), {120, 60},
               zoomed({30, 15}, 4, [oak](QPainter& p, const QRectF& b) { paintLeaf(p, b, {oak.mid}); }));
}

void addSeedsAndSprouts(GallerySheet& sheet)
{
    sheet.heading(QStringLiteral("Seeds × 2: sprouting 0, 0.25, 0.5, 0.5001, 0.75, 1; shoot scale 0.1 and 0.5 at 1"));
    // Pairs of sprouting and shoot scale. The steps 0.5 and 0.5001 stand side by side so that a
    // jump in the drawing just past the midpoint would be visible. The last two pairs keep
    // sprouting at 1 and change only the scale.
    const std::pair<double, double> seeds[] = {{0, 1},    {0.25, 1}, {0.5, 1}, {0.5001, 1},
                                               {0.75, 1}, {1, 1},    {1, 0.1}, {1, 0.5}};
    for (const auto& [sprouting, shoot] : seeds) {
        sheet.cell(QStringLiteral("%1 / %2").arg(sprouting).arg(shoot), {110, 70},
                   [sprouting, shoot](QPainter& p, const QRectF& box) {
                       // Puts the origin on the ground line, 10 above the cell's bottom, so the
                       // seed's frame can be written around it: -23 to 23 across and -16 to 0
                       // down. At scale 2 it covers 92 × 32.
                       p.translate(box.center().x(), box.bottom() - 10);
                       p.scale(2, 2);
                       paintSeed(p, QRectF(-23, -16, 46, 16), {sprouting, shoot});
                   });
    }
    sheet.heading(QStringLiteral("Sprouts of every plant palette × 1.5"));
    for (TreeSpecies species : allTreeSpecies) {
        // An animal gets no sprout cell, although addPalettes shows the colours of all species.
        if (speciesKind(species) == PlantKind::animal)
            continue;
        sheet.cell(toString(species), {70, 100}, [species](QPainter& p, const QRectF& box) {
            // The sprout's foot is the origin, 4 above the cell's bottom. Its frame of 34 × 40
            // covers 51 × 60 at this scale, which leaves 36 free above it.
            p.translate(box.center().x(), box.bottom() - 4);
            p.scale(1.5, 1.5);
            paintSprout(p, QRectF(-17, -40, 34, 40), {palette(species).mid});
        });
    }
}

void addTonesAndBlur(GallerySheet& sheet)
{
    sheet.heading(QStringLiteral("Tones of the oak sprout: none, wet 0.5, wet 1, dying 0.5, dead"));
    // An empty optional stands for no tone at all. The flag given to `adjustment` tells living
    // from dead and its second argument is the wetness, while `blended` takes a fraction in place
    // of the flag and so can show a state in between.
    const std::pair<const char*, std::optional<ColorAdjust>> tones[] = {{"none", std::nullopt},
                                                                        {"wet 0.5", TreeTone::adjustment(false, 0.5)},
                                                                        {"wet 1", TreeTone::adjustment(false, 1)},
                                                                        {"dying 0.5", TreeTone::blended(0.5, 0)},
                                                                        {"dead", TreeTone::adjustment(true, 0)}};
    for (const auto& [name, tone] : tones) {
        sheet.cell(QString::fromLatin1(name), {110, 110}, [tone](QPainter& p, const QRectF& box) {
            p.translate(box.center().x(), box.bottom() - 6);
            p.scale(1.8, 1.8);
            // The layer reaches further than the sprout's frame, by 19 on each side, 26 above and
            // 2 below, so leaves that stick out of the frame still have room in it.
            OffscreenLayer::paint(p, QRectF(-36, -66, 72, 68), 1, tone, [](QPainter& layer) {
                paintSprout(layer, QRectF(-17, -40, 34, 40), {palette(TreeSpecies::oak).mid});
            });
        });
    }
    sheet.heading(QStringLiteral("Shadows: radius 0.5, 1, 2, 4, 8 (σ = radius / 2), offset (0, 3)"));
    for (double radius : {0.5, 1.0, 2.0, 4.0, 8.0}) {
        sheet.cell(QStringLiteral("radius %1").arg(radius), {70, 70}, [radius](QPainter& p, const QRectF& box) {
            // Leaves a 30 × 30 square in the 70 × 70 cell, with 16 above it and 24 below. The
            // larger margin is at the bottom because the shadow is moved down by 3.
            const QRectF square = box.adjusted(20, 16, -20, -24);
            Shadow::paint(p, square, {SystemColors::black.withOpacity(0.6), radius, {0, 3}}, [square](QPainter& s) {
                s.fillPath(Shapes::roundedRect(square, 5), Rgb{0.98, 0.8, 0.24}.toQColor());
            });
        });
    }
}

// Maps from…to onto the area's width and low…high onto its height, upside down since y grows
// downwards: with 0 to 1.8 on a height of 180, the value 0.9 lies 90 above the bottom. Values are
// not clamped, so a curve may leave the area. `high` must differ from `low`, and the area must be
// at least 0.5 wide, or a division by zero spoils the points.
void plotCurve(QPainter& p, const QRectF& area, double from, double to, double low, double high,
               const std::function<double(double)>& value, const QColor& color, double width = 1.5)
{
    QPainterPath path;
    // Two steps per unit of width, so an area of 1000 gives 2000 steps. The loop includes the last
    // one, which brings the curve to the right edge.
    const int steps = static_cast<int>(area.width() * 2);
    for (int i = 0; i <= steps; ++i) {
        const double x = from + (to - from) * i / steps;
        const QPointF point(area.left() + area.width() * i / steps,
                            area.bottom() - (value(x) - low) / (high - low) * area.height());
        if (i == 0)
            path.moveTo(point);
        else
            path.lineTo(point);
    }
    p.strokePath(path, QPen(color, width));
}

void addWind(GallerySheet& sheet)
{
    sheet.heading(QStringLiteral("120 s of wind from the fixed time: strength (green, 0…1.8), lean ÷ 10 (brown), "
                                 "limits 0.05 and 1.3"));
    const QColor faint = sheet.faintInk();
    sheet.cell(QStringLiteral("t = 789 000 000 … +120 s; one tick every 10 s"), {1000, 180},
               [faint](QPainter& p, const QRectF& box) {
                   const double t0 = galleryTime;
                   p.setPen(QPen(faint, 1));
                   for (double limit : {0.05, 1.3}) {
                       // Uses the same scale as the curves, 0 to 1.8 over the full height, so the
                       // lines can be read against them: in a box 180 high, 0.05 lies 5 above the
                       // bottom and 1.3 lies 130. Change the 1.8 here and in both plotCurve calls
                       // together.
                       const double y = box.bottom() - limit / 1.8 * box.height();
                       p.drawLine(QPointF(box.left(), y), QPointF(box.right(), y));
                   }
                   // Thirteen ticks, both ends included, divide the 120 s into twelve steps of 10
                   // s.
                   for (int i = 0; i <= 12; ++i) {
                       const double x = box.left() + box.width() * i / 12;
                       p.drawLine(QPointF(x, box.bottom()), QPointF(x, box.bottom() - 6));
                   }
                   plotCurve(
                       p, box, t0, t0 + 120, 0, 1.8, [](double t) { return Wind::strength(t); },
                       Rgb{0.2, 0.6, 0.3}.toQColor());
                   // The lean is divided by 10 to share the strength's axis: a lean of 6 is drawn
                   // at 0.6.
                   plotCurve(
                       p, box, t0, t0 + 120, 0, 1.8, [](double t) { return WindSample::swaying(t, 1).lean / 10; },
                       Rgb{0.6, 0.4, 0.2}.toQColor(), 1);
               });
    sheet.heading(QStringLiteral("The swaying oak sprout every 2 s of that wind"));
    for (int i = 0; i < 10; ++i) {
        // The ten times run from 0 to 18 s after galleryTime and use the same `swaying` call as
        // the brown curve, so each sprout matches a point in the first part of that plot.
        const double t = galleryTime + 2.0 * i;
        const WindSample wind = WindSample::swaying(t, 1);
        sheet.cell(QStringLiteral("+%1 s, lean %2").arg(2 * i).arg(wind.lean, 0, 'f', 1), {84, 84},
                   [wind](QPainter& p, const QRectF& box) {
                       // The species stays at the default of TreeParams, which the heading names
                       // as the oak. Another default would change the plant but not the heading.
                       TreeParams params;
                       params.progress = 0.39;
                       params.wind = wind;
                       // The foot 14 above the cell's bottom, at full size.
                       paintTree(p, QRectF(box.center().x() - 100, box.bottom() - 14 - 200, 200, 200), params);
                   });
    }
    sheet.heading(
        QStringLiteral("Easing: ease-in, ease-out, ease-in-out (0…1 s); spring 0.9 s, damping 0.75 (0…1.5 s)"));
    // All four are plotted over 0 to 1. The spring works in seconds, so its x is multiplied by
    // springSettleSeconds first: with the 1.5 s of the heading, x = 0.5 means 0.75 s.
    const std::pair<const char*, std::function<double(double)>> curves[] = {
        {"ease-in", &Easing::easeIn},
        {"ease-out", &Easing::easeOut},
        {"ease-in-out", &Easing::easeInOut},
        {"spring", [](double x) { return Easing::spring(0.9, 0.75, x * Easing::springSettleSeconds); }}};
    for (const auto& [name, curve] : curves) {
        sheet.cell(QString::fromLatin1(name), {120, 100}, [curve, faint](QPainter& p, const QRectF& box) {
            p.setPen(QPen(faint, 1));
            // Leaves 80 of the cell's height of 100 for the range 0 to 1. The 10 above the frame
            // has room for a curve that rises to 1.125, as a spring may pass its end value before
            // it settles.
            const QRectF area = box.adjusted(0, 10, 0, -10);
            p.drawRect(area);
            plotCurve(p, area, 0, 1, 0, 1, curve, Rgb{0.3, 0.45, 0.85}.toQColor());
        });
    }
}

} // namespace

GallerySheet toolkitSheet(bool dark)
{
    GallerySheet sheet(QStringLiteral("Drawing toolkit"), 1100, dark);
    // Each of these functions begins with a heading of its own, so the groups can change places
    // without one landing under another's heading.
    addPalettes(sheet);
    addShapes(sheet);
    addPartViews(sheet);
    addSeedsAndSprouts(sheet);
    addTonesAndBlur(sheet);
    addWind(sheet);
    return sheet;
}

} // namespace wren::gallery

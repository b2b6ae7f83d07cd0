/*
 * Builds the sheet of particle effects, showing each animation as a row of stills at chosen times
 * or progress values. Plant effects are drawn through inPlantFrame, which leaves room for art that
 * spills over the plant's frame, while garden effects go through two helpers that hand callbacks
 * to paintGarden. All times are fixed or derived from galleryTime, never read from a clock. The
 * wind leaves first need a gusty stretch, which gustyStretch finds by search, and their row and
 * the noon garden share that result.
 */
#include "GallerySheets.h"

#include "Features/Focus/Art/CelebrationBurstArt.h"
#include "Features/Focus/Art/ColorMix.h"
#include "Features/Focus/Art/FallingLeavesArt.h"
#include "Features/Focus/Art/GardenArt.h"
#include "Features/Focus/Art/Gradients.h"
#include "Features/Focus/Art/LegendaryCelebration.h"
#include "Features/Focus/Art/TreeArt.h"
#include "Features/Focus/Art/TreePalette.h"
#include "Features/Focus/Art/Wind.h"
#include "Features/Focus/Art/WindLeaves.h"
#include "Features/Focus/Art/WindSample.h"

#include <QPainter>

#include <algorithm>
#include <vector>

namespace wren::gallery {

namespace {

constexpr QSizeF effectsGarden{600, 320};
constexpr QSizeF effectsWindCell{360, 192};

/// The plant view's frame with its bleed, with the frame outlined faintly; `paint` draws into the frame.
GallerySheet::Paint inPlantFrame(const QColor& faint, std::function<void(QPainter&, const QRectF&)> paint)
{
    return [faint, paint = std::move(paint)](QPainter& p, const QRectF& box) {
        // The cell covers the bleed area, so the frame is shifted by the bleed's origin. Were the
        // bleed to start at (-20, -30), the frame would sit 20 right of and 30 below the cell's
        // corner.
        const QRectF frame(box.topLeft() - TreeArt::bleedBounds.topLeft(), QSizeF(200, 200));
        p.setPen(QPen(faint, 1, Qt::DashLine));
        p.drawRect(frame);
        paint(p, frame);
    };
}

TreeParams effectsPlant(TreeSpecies species, double progress, double deadness, bool ambient = false)
{
    TreeParams params;
    params.species = species;
    params.progress = progress;
    params.deadness = deadness;
    params.ambient = ambient;
    // Time stands at galleryTime with zero strength and lean, so the plant is still unless a
    // caller replaces the wind.
    params.wind = {galleryTime, 0, 0};
    return params;
}

/// The garden at midnight (UTC) around the grown elder, ambient and glowing, with the legendary celebration at
/// `progress` as the garden scene lays it over the card.
void paintEffectsLegendaryGarden(QPainter& p, const QRectF& card, double progress, bool dark)
{
    GardenParams params;
    // This is 20,454 whole days of 86,400 seconds, hence midnight in UTC.
    params.date = Instant::fromUnixSeconds(1'767'225'600);
    params.dark = dark;
    params.glowSpecies = TreeSpecies::elder;
    params.legendaryCelebration = true;
    params.celebration = [progress](QPainter& q, const QRectF& rect, const GardenLayout& layout) {
        // The celebration takes the saturation of the garden's layout, so its colours are muted
        // together with the scene.
        paintLegendary(q, rect, progress, ColorAdjust{layout.saturation, 0, 1});
    };
    const TreeParams elder = effectsPlant(TreeSpecies::elder, 1, 0, true);
    // The elder is captured by reference, so this callback may run only during the paintGarden
    // call.
    paintGarden(p, card, params, [&elder](QPainter& q, const QRectF& box) { paintTree(q, box, elder); });
}

/// The garden at noon (UTC) around the grown oak at time `t`, its leaves blowing.
void paintEffectsWindyGarden(QPainter& p, const QRectF& card, double t)
{
    GardenParams params;
    // Twelve hours, 43,200 seconds, after the midnight used for the legendary garden.
    params.date = Instant::fromUnixSeconds(1'767'225'600 + 12 * 3600);
    params.windSpecies = TreeSpecies::oak;
    params.windLeaves = [t](QPainter& q, const QRectF& rect, const GardenLayout& layout, const EdgeClip& clip) {
        // The clip is passed on by address and belongs to the caller, so it is used only within
        // this callback.
        paintWindLeaves(q, rect, {t, 1, palette(TreeSpecies::oak), ColorAdjust{layout.saturation, 0, 1}}, &clip);
    };
    TreeParams oak = effectsPlant(TreeSpecies::oak, 1, 0);
    // The tree replaces its still wind with one for the same t as the leaves, so both show the
    // same moment.
    oak.wind = WindSample::swaying(t, 1);
    paintGarden(p, card, params, [&oak](QPainter& q, const QRectF& box) { paintTree(q, box, oak); });
}

/// The start of the windiest 30 s within the hour after `from`: the most leaf-blowing strength above 0.55.
double gustyStretch(double from)
{
    double best = from;
    // A score is never below 0, so starting at -1 lets the first window win at once. If no second
    // of the hour exceeds 0.55, the result is simply the starting time.
    double bestScore = -1;
    for (double t = from; t < from + 3600; t += 1) {
        double score = 0;
        // Each window sums 31 samples, both ends included. A strength of 0.75 adds 0.20 and one of
        // 0.5 adds nothing, so calm seconds do not cancel gusts. The last windows reach up to 30 s
        // past the hour.
        for (double s = 0; s <= 30; s += 1)
            score += std::max(Wind::strength(t + s) - 0.55, 0.0);
        // The strict comparison keeps the earliest window when scores tie.
        if (score > bestScore) {
            bestScore = score;
            best = t;
        }
    }
    return best;
}

} // namespace

GallerySheet effectsSheet(bool dark)
{
    const QSizeF plantCell = TreeArt::bleedBounds.size();
    GallerySheet sheet(QStringLiteral("Particle effects: falling leaves, the celebration burst, the legendary "
                                      "celebration, wind leaves and fireflies"),
                       2160, dark);
    const QColor faint = sheet.faintInk();

    const LeafPalette oak = palette(TreeSpecies::oak);
    const Rgb greyed = ColorMix::mix(oak.mid, Rgb{0.56, 0.56, 0.58}, 0.6);
    sheet.heading(QStringLiteral("Falling leaves over the dead oak (the oak's mid colour 60 % toward grey)"));
    for (double elapsed : {0.0, 0.5, 1.0, 1.5, 2.0, 2.5, 3.0, 3.7}) {
        sheet.cell(QStringLiteral("%1 s").arg(elapsed, 0, 'f', 1), plantCell,
                   inPlantFrame(faint, [greyed, elapsed](QPainter& p, const QRectF& frame) {
                       paintTree(p, frame, effectsPlant(TreeSpecies::oak, 1, 1));
                       paintFallingLeaves(p, frame, greyed, elapsed);
                   }));
    }

    sheet.heading(QStringLiteral("Celebration burst over the grown oak in its light, mid and dark colours"));
    for (double elapsed : {0.0, 0.3, 0.6, 0.9, 1.2, 1.55}) {
        // Two decimals are needed here because one of the times is 1.55; the falling leaves above
        // manage with one.
        sheet.cell(QStringLiteral("%1 s").arg(elapsed, 0, 'f', 2), plantCell,
                   inPlantFrame(faint, [oak, elapsed](QPainter& p, const QRectF& frame) {
                       paintTree(p, frame, effectsPlant(TreeSpecies::oak, 1, 0));
                       const std::vector<Rgb> colors{oak.light, oak.mid, oak.dark};
                       paintCelebrationBurst(p, frame, colors, elapsed);
                   }));
    }
    sheet.cell(QStringLiteral("0.6 s, no colours: sparkles only"), plantCell,
               inPlantFrame(faint, [](QPainter& p, const QRectF& frame) {
                   paintTree(p, frame, effectsPlant(TreeSpecies::oak, 1, 0));
                   // The empty colour list is the case under test: the burst has to cope with
                   // having no colours to choose from.
                   paintCelebrationBurst(p, frame, {}, 0.6);
               }));

    sheet.heading(QStringLiteral("Legendary celebration over the 600 × 320 garden at midnight, the elder glowing"));
    for (double progress : {0.0, 0.25, 0.5, 0.75, 1.0}) {
        sheet.cell(QStringLiteral("p = %1").arg(progress, 0, 'f', 2), effectsGarden,
                   [progress, dark](QPainter& p, const QRectF& box) {
                       paintEffectsLegendaryGarden(p, box, progress, dark);
                   });
    }
    // Dark is forced on here, so a light sheet shows both appearances at this progress; on a dark
    // sheet the cell repeats the one at 0.25 above.
    sheet.cell(QStringLiteral("p = 0.25, dark appearance (saturation × 0.85)"), effectsGarden,
               [](QPainter& p, const QRectF& box) { paintEffectsLegendaryGarden(p, box, 0.25, true); });

    // The search evaluates the wind more than 100,000 times, so it runs once while the sheet is
    // built and the closures capture its result.
    const double gust = gustyStretch(galleryTime);
    sheet.heading(QStringLiteral("Wind leaves (the maple's palette) every 3 s across 30 s of a gusty stretch, "
                                 "scene 360 × 192"));
    const LeafPalette maple = palette(TreeSpecies::maple);
    // Eleven cells at steps of 3 s run from +0 to +30 s, exactly the window that gustyStretch
    // scored.
    for (int i = 0; i <= 10; ++i) {
        const double t = gust + 3.0 * i;
        sheet.cell(QStringLiteral("+%1 s, strength %2").arg(3 * i).arg(Wind::strength(t), 0, 'f', 2), effectsWindCell,
                   [t, maple](QPainter& p, const QRectF& box) {
                       // Clipped as the garden's card clips it: the leaves enter and leave beyond the scene.
                       p.save();
                       p.setClipRect(box);
                       p.fillRect(box, Gradients::topToBottom(box, {Rgb{0.45, 0.68, 0.95}, Rgb{0.82, 0.9, 0.97}}));
                       WindLeavesParams params;
                       params.t = t;
                       params.palette = maple;
                       paintWindLeaves(p, box, params);
                       // Undoes the clip, which would otherwise cut off whatever is painted next
                       // with this painter.
                       p.restore();
                   });
    }
    sheet.cell(QStringLiteral("The garden at noon, the oak's leaves at +0 s"), effectsGarden,
               [gust](QPainter& p, const QRectF& box) { paintEffectsWindyGarden(p, box, gust); });

    sheet.heading(QStringLiteral("The elder with its fireflies: 5 at progress 0.5, 9 at 0.75, 14 at 1.0"));
    for (double progress : {0.5, 0.75, 1.0}) {
        sheet.cell(QStringLiteral("progress %1").arg(progress, 0, 'f', 2), plantCell,
                   inPlantFrame(faint, [progress](QPainter& p, const QRectF& frame) {
                       // The last argument turns ambient on, which effectsPlant leaves off by
                       // default; the dead and grown oaks above are drawn without it.
                       paintTree(p, frame, effectsPlant(TreeSpecies::elder, progress, 0, true));
                   }));
    }
    for (double progress : {0.5, 0.75, 1.0}) {
        sheet.cell(QStringLiteral("progress %1 at night").arg(progress, 0, 'f', 2), plantCell,
                   inPlantFrame(faint, [progress](QPainter& p, const QRectF& frame) {
                       // Moving the bleed bounds to the frame's corner reverses the shift made in
                       // inPlantFrame and gives back the whole cell. The fill comes after the
                       // dashed outline and so paints over it, but must come before the tree.
                       const QRectF night = TreeArt::bleedBounds.translated(frame.topLeft());
                       p.fillRect(night, Gradients::topToBottom(night, {Rgb{0.03, 0.05, 0.16}, Rgb{0.1, 0.13, 0.3}}));
                       paintTree(p, frame, effectsPlant(TreeSpecies::elder, progress, 0, true));
                   }));
    }
    return sheet;
}

} // namespace wren::gallery

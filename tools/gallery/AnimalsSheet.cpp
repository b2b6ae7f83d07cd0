/*
 * Builds a sheet with a heading and a set of pictures per animal kind: growth steps, a still pose,
 * sleep, a blink and a tail swing. Two helpers search forward from galleryTime for the short-lived
 * poses, so these do not depend on the clock. The sheet function lists a kind's states first, then
 * hands each to the sheet as a paint callback that draws the dashed frame and the animal in it.
 */
#include "GallerySheets.h"

#include "Features/Focus/Art/AnimalArt.h"
#include "Features/Focus/Art/AnimalView.h"
#include "Features/Focus/Art/Blink.h"
#include "Features/Focus/Art/TreeLabel.h"

#include <QPainter>

#include <cmath>
#include <vector>

namespace wren::gallery {

namespace {

constexpr double animalZoom = 0.7;

/// The first moment from `galleryTime` at which `seed`'s blink is at its narrowest (phase 0.08).
double midBlinkTime(double seed)
{
    // The phase is used as seconds: 0.05 gives galleryTime + 0.03, while 3 gives a moment 2.92 s
    // too early, so one period is added.
    const double phase = Blink::phase(galleryTime, seed);
    double t = galleryTime + (0.08 - phase);
    if (t < galleryTime)
        t += Blink::period(seed);
    return t;
}

/// The moment within 10 s of `galleryTime` when the tail swings furthest.
double midWagTime()
{
    double best = galleryTime;
    double widest = 0;
    for (double t = galleryTime; t < galleryTime + 10; t += 0.005) {
        // The slow sine varies the swing's reach between 0.1 and 1 about every 7 s, so a 10 s scan
        // covers its full cycle.
        const double swing = std::abs(std::sin(4.2 * t) * (0.55 + 0.45 * std::sin(0.9 * t)));
        if (swing > widest) {
            widest = swing;
            best = t;
        }
    }
    return best;
}

struct AnimalCell
{
    QString label;
    AnimalParams params;
};

} // namespace

GallerySheet animalsSheet(bool dark)
{
    const QRectF bounds = AnimalView::flattenedBounds;
    const QSizeF cellSize = bounds.size() * animalZoom;
    // Sized for ten cells, as parrot and bee have: five growths plus five poses.
    GallerySheet sheet(QStringLiteral("Animals: growth 0, 0.5 and 1 moving; still; asleep; mid-blink; mid-wag "
                                      "(the dashed square is the 200 × 200 frame)"),
                       24 * 2 + 10 * (cellSize.width() + 16), dark);
    const QColor faint = sheet.faintInk();
    const double wag = midWagTime();
    for (AnimalKind kind : allAnimalKinds) {
        const QString name = speciesName(*fromString<TreeSpecies>(toString(kind)));
        sheet.heading(name);
        std::vector<AnimalCell> cells;
        std::vector<double> growths = {0, 0.5, 1};
        if (kind == AnimalKind::parrot)
            growths = {0, 0.3499, 0.35, 0.5, 1};
        if (kind == AnimalKind::bee)
            growths = {0, 0.3999, 0.4, 0.5, 1};
        for (double growth : growths)
            cells.push_back({QStringLiteral("growth %1").arg(growth), {kind, growth, galleryTime, 0}});
        cells.push_back({QStringLiteral("still"), {kind, 1, std::nullopt, 0}});
        cells.push_back({QStringLiteral("asleep"), {kind, 1, std::nullopt, 1}});
        cells.push_back({QStringLiteral("asleep, baby"), {kind, 0, galleryTime, 1}});
        cells.push_back({QStringLiteral("mid-blink"), {kind, 1, midBlinkTime(AnimalView::seed(kind)), 0}});
        cells.push_back({QStringLiteral("mid-wag"), {kind, 1, wag, 0}});
        for (const AnimalCell& cell : cells) {
            const AnimalParams params = cell.params;
            sheet.cell(cell.label, cellSize, [params, bounds, faint](QPainter& p, const QRectF& box) {
                p.translate(box.topLeft());
                p.scale(animalZoom, animalZoom);
                // Bounds are measured from the frame's centre. If they began at (-120, -130), the
                // frame would start at (20, 30), putting their corner on the box's corner.
                const QRectF frame(-bounds.topLeft() - QPointF(100, 100), QSizeF(200, 200));
                p.setPen(QPen(faint, 1, Qt::DashLine));
                p.drawRect(frame);
                paintAnimal(p, frame, params);
            });
        }
    }
    return sheet;
}

} // namespace wren::gallery

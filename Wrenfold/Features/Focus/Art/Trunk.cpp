#include "Features/Focus/Art/Trunk.h"

#include "Features/Focus/Art/ArtTransform.h"
#include "Features/Focus/Art/BandedFill.h"
#include "Features/Focus/Art/DeviceSpriteCache.h"
#include "Features/Focus/Art/Gradients.h"
#include "Features/Focus/Art/Ground.h"
#include "Features/Focus/Art/MatureFrame.h"
#include "Features/Focus/Art/Shapes.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <optional>

namespace wren {

namespace {

/// The sprite kind of a trunk with its branches ("stem").
constexpr std::uint64_t trunkSpriteKind = 0x7374656d;
/// The trunk follows the lean in quarter-pixel steps of its top, so that its picture comes back as it sways.
constexpr double trunkLeanSteps = 4;

/// The lean in steps of a quarter of a device pixel of the top of a trunk `height` tall, at `deviceScale` pixels a
/// point: the steps to draw (`lean` itself when the scale gives none) and their count.
struct TrunkLeanStep
{
    double lean = 0;
    double steps = 0;
};

TrunkLeanStep trunkSteppedLean(double deviceScale, double lean, double height)
{
    const double unit = MatureFrame::leanWeight(height) * deviceScale * trunkLeanSteps;
    if (!(unit > 0) || !std::isfinite(unit) || !std::isfinite(lean))
        return {lean, lean};
    const double steps = std::round(lean * unit);
    return {steps / unit, steps};
}

/// The foot's width in whole device pixels (at least one) of a trunk `width` points wide at `deviceScale`; none
/// when the scale gives no pixels.
std::optional<double> trunkFootPixels(double deviceScale, double width)
{
    const double pixels = std::round(width * deviceScale);
    if (!std::isfinite(pixels) || !(deviceScale > 0) || !(width > 0))
        return std::nullopt;
    return std::max(pixels, 1.0);
}

void fillTrunk(QPainter& painter, const TrunkLayout& layout, const LeafPalette& palette)
{
    painter.setPen(Qt::NoPen);
    painter.fillPath(TaperedTrunk::path(layout.stem, layout.topWidth, layout.bend),
                     Gradients::linear(layout.stem, {0, 0.5}, {1, 0.5}, {palette.trunkLight, palette.trunkDark}));
    if (layout.branches) {
        const QColor branch = palette.trunkDark.toQColor();
        painter.fillPath(layout.leftBranchPlacement.map(Shapes::capsule(layout.leftBranch)), branch);
        painter.fillPath(layout.rightBranchPlacement.map(Shapes::capsule(layout.rightBranch)), branch);
    }
}

} // namespace

namespace TaperedTrunk {

QPainterPath path(const QRectF& rect, double topWidth, double bend)
{
    const double w = rect.width();
    const double h = rect.height();
    const double inset = (w - topWidth) / 2;
    QPainterPath outline;
    outline.moveTo(0, h);
    outline.quadTo(1.2 * inset + 0.25 * bend, 0.6 * h, inset + bend, 0);
    outline.lineTo(w - inset + bend, 0);
    outline.quadTo(w - 1.2 * inset + 0.25 * bend, 0.6 * h, w, h);
    outline.closeSubpath();
    outline.translate(rect.topLeft());
    return outline;
}

} // namespace TaperedTrunk

namespace Trunk {

TrunkLayout layout(const TrunkParams& params)
{
    TrunkLayout layout;
    const double w = params.width * params.thickness;
    const double h = params.height;
    const double lean = params.wind.lean;
    layout.stem = Ground::box(w, h);
    layout.topWidth = 0.55 * w;
    layout.bend = lean * MatureFrame::leanWeight(h);
    layout.branches = params.branches;
    layout.leftBranch = Ground::box(0.3 * w, 0.42 * h);
    layout.leftBranchPlacement = ArtTransform()
                                     .rotate(-38, {0, 0})
                                     .offset(lean * MatureFrame::leanWeight(0.5 * h) - 0.1 * w, -0.5 * h)
                                     .transform();
    layout.rightBranch = Ground::box(0.28 * w, 0.36 * h);
    layout.rightBranchPlacement = ArtTransform()
                                      .rotate(40, {0, 0})
                                      .offset(0.12 * w + lean * MatureFrame::leanWeight(0.62 * h), -0.62 * h)
                                      .transform();
    return layout;
}

} // namespace Trunk

void paintTrunk(QPainter& painter, const QRectF& box, const TrunkParams& params)
{
    painter.save();
    painter.translate(box.center().x(), box.bottom());
    // A large antialiased fill is the costliest part of a swaying frame, so the trunk is a device sprite whose
    // lean comes back in steps no one can see. Its foot thickens with the plant in whole device pixels, and its
    // key holds pixels and steps rather than points, so a growth step that moves no edge of it by a pixel finds
    // its sprites again (the cache allows the height a drift below a pixel).
    const double deviceScale = std::sqrt(std::abs(painter.deviceTransform().determinant()));
    TrunkParams stepped = params;
    const TrunkLeanStep lean = trunkSteppedLean(deviceScale, params.wind.lean, params.height);
    stepped.wind.lean = lean.lean;
    const std::optional<double> footPixels = trunkFootPixels(deviceScale, params.width * params.thickness);
    if (footPixels)
        stepped.thickness = *footPixels / (deviceScale * params.width);
    const TrunkLayout layout = Trunk::layout(stepped);
    if (!(layout.stem.width() > 0) || !(layout.stem.height() > 0)) {
        painter.restore();
        return;
    }
    QRectF reach = TaperedTrunk::path(layout.stem, layout.topWidth, layout.bend).boundingRect();
    if (layout.branches) {
        reach = reach.united(layout.leftBranchPlacement.mapRect(layout.leftBranch))
                    .united(layout.rightBranchPlacement.mapRect(layout.rightBranch));
    }
    const LeafPalette& palette = params.palette;
    SpriteKey key(trunkSpriteKind);
    key.add(palette.trunkLight).add(palette.trunkDark).add(layout.stem.height()).add(layout.branches ? 1.0 : 0.0);
    if (footPixels)
        key.add(1.0).add(*footPixels).add(lean.steps);
    else
        key.add(0.0).add(layout.stem.width()).add(lean.lean);
    // Each growth step draws the trunk afresh at every lean the sway visits, so the sprite is filled in bands that
    // Qt keeps on this thread.
    const QRectF bounds = reach.adjusted(-1, -1, 1, 1);
    DeviceSpriteCache::forThisThread().paint(painter, bounds, key, [&layout, &palette, &bounds](QPainter& p) {
        BandedFill::paint(p, bounds, [&layout, &palette](QPainter& band) { fillTrunk(band, layout, palette); });
    });
    painter.restore();
}

} // namespace wren

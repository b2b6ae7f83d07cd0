#include "Features/Focus/Art/Trunk.h"

#include "Features/Focus/Art/ArtTransform.h"
#include "Features/Focus/Art/Gradients.h"
#include "Features/Focus/Art/Ground.h"
#include "Features/Focus/Art/MatureFrame.h"
#include "Features/Focus/Art/Shapes.h"

#include <QPainter>

namespace wren {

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
    const TrunkLayout layout = Trunk::layout(params);
    if (!(layout.stem.width() > 0) || !(layout.stem.height() > 0))
        return;
    painter.save();
    painter.translate(box.center().x(), box.bottom());
    painter.setPen(Qt::NoPen);
    painter.fillPath(
        TaperedTrunk::path(layout.stem, layout.topWidth, layout.bend),
        Gradients::linear(layout.stem, {0, 0.5}, {1, 0.5}, {params.palette.trunkLight, params.palette.trunkDark}));
    if (layout.branches) {
        const QColor branch = params.palette.trunkDark.toQColor();
        painter.fillPath(layout.leftBranchPlacement.map(Shapes::capsule(layout.leftBranch)), branch);
        painter.fillPath(layout.rightBranchPlacement.map(Shapes::capsule(layout.rightBranch)), branch);
    }
    painter.restore();
}

} // namespace wren

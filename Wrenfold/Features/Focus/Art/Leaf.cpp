#include "Features/Focus/Art/Leaf.h"

#include "Features/Focus/Art/BandedFill.h"
#include "Features/Focus/Art/ColorMix.h"
#include "Features/Focus/Art/Gradients.h"
#include "Features/Focus/Art/PlantShapes.h"
#include "Features/Focus/Art/SystemColors.h"

#include <QPainter>

#include <algorithm>
#include <array>
#include <cstddef>

namespace wren {

namespace {

struct LeafShades
{
    Rgb color;
    Rgb lighter;
    Rgb darker;
};

/// The leaf's gradient colours. A plant's leaves come in two or three colours frame after frame, and each mix goes
/// through OkLab (cube roots and powers), so the last few are kept per thread.
const LeafShades& leafShades(const Rgb& color)
{
    thread_local std::array<LeafShades, 4> kept{};
    thread_local std::size_t filled = 0;
    thread_local std::size_t next = 0;
    for (std::size_t i = 0; i < filled; ++i) {
        if (kept[i].color == color)
            return kept[i];
    }
    LeafShades& made = kept[next];
    made = {color, ColorMix::mix(color, SystemColors::white, 0.25), ColorMix::mix(color, SystemColors::black, 0.25)};
    next = (next + 1) % kept.size();
    filled = std::max(filled, next == 0 ? kept.size() : next);
    return made;
}

} // namespace

void paintLeaf(QPainter& painter, const QRectF& box, const LeafParams& params)
{
    const LeafShades& shades = leafShades(params.color);
    const QPainterPath shape = PlantShapes::leafShape(box);
    const QLinearGradient fill = Gradients::topToBottom(box, {shades.lighter, params.color, shades.darker});
    const QColor midrib = SystemColors::black.withOpacity(0.12).toQColor();
    // A turned leaf's edges are several spans a row: a large one goes down in bands that Qt keeps on this thread.
    // The midrib, a thin solid rectangle, stays whole: a turned rectangle's edge pixels shift at a band's edge.
    BandedFill::fillPath(painter, shape, fill);
    painter.fillRect(QRectF(box.left(), box.center().y() - 0.5, box.width(), 1), midrib);
}

} // namespace wren

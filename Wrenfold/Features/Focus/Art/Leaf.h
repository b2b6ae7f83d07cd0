#pragma once

#include "Features/Focus/Art/Rgb.h"

#include <QRectF>

class QPainter;

namespace wren {

struct LeafParams
{
    /// The leaf's base colour; the fill runs from it mixed 25 % toward white, through it, to it mixed 25 %
    /// toward black, top to bottom.
    Rgb color;
};

/// One leaf filling `box`: the leaf shape with its gradient and a faint 1-point midrib across the whole width
/// (not clipped to the outline, so it runs to the points). Every plant's leaves, and the falling and blown ones.
void paintLeaf(QPainter& painter, const QRectF& box, const LeafParams& params);

} // namespace wren

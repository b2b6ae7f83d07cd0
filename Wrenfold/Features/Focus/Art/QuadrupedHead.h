#pragma once

#include "Features/Focus/Art/AnimalDesign.h"

class QPainter;

namespace wren {

/// The head group of a four-legged animal: ears, head, face, eyes, whiskers and the worn item, sized by the head
/// radius.
struct QuadrupedHeadParams
{
    AnimalDesign design;
    /// Head radius R, points.
    double radius = 27;
    /// 1 − growth: a baby (above 0.3) shows pink cheeks.
    double baby = 0;
    /// Eye size e, points.
    double eye = 6.48;
    /// 0.06 asleep ... 1 open.
    double openness = 1;
};

/// Draws the head group around the painter's origin (the head's centre), facing the viewer.
void paintQuadrupedHead(QPainter& painter, const QuadrupedHeadParams& params);

} // namespace wren

#pragma once

#include "Features/Focus/Art/Rgb.h"

#include <QPointF>
#include <QRectF>
#include <QSizeF>

class QPainter;

namespace wren {

// The heads on the flower stems and the strawberry's blossoms. They know nothing of species, wind or growth: the
// caller hands each its colours and its size (s) and places, scales and turns it. Each draws its own frame, fixed by
// the size, centred in the box it is given.

struct DaisyHeadParams
{
    Rgb petal;
    Rgb light;
    Rgb centre;
    double size = 0;
};
/// Twelve capsule petals round a lit disc, framed s × s.
void paintDaisyHead(QPainter& painter, const QRectF& box, const DaisyHeadParams& params);

struct SunflowerHeadParams
{
    Rgb petal;
    Rgb light;
    Rgb dark;
    Rgb centre;
    double size = 0;
};
/// Eighteen ellipse petals round a large shaded disc, framed s × s.
void paintSunflowerHead(QPainter& painter, const QRectF& box, const SunflowerHeadParams& params);

struct TulipHeadParams
{
    Rgb light;
    Rgb mid;
    Rgb dark;
    double size = 0;
};
/// A tulip cup with a paler, narrower cup over it, framed s × 1.1·s.
void paintTulipHead(QPainter& painter, const QRectF& box, const TulipHeadParams& params);

struct LavenderSpikeParams
{
    Rgb light;
    Rgb mid;
    Rgb dark;
    double size = 0;
};
/// Six rows of two overlapping ellipses, narrowing downward, framed s × 1.8·s.
void paintLavenderSpike(QPainter& painter, const QRectF& box, const LavenderSpikeParams& params);
/// Only rows `first` to `last` of it, in the same place: a spike drawn in parts, top part first, is the spike.
void paintLavenderSpikeRows(QPainter& painter, const QRectF& box, const LavenderSpikeParams& params, int first,
                            int last);

/// Where the pieces of the heads go. Rectangles are in points about the head's centre (0, 0), y downward.
namespace FlowerHeadLayout {

QSizeF daisyFrame(double size);
QSizeF sunflowerFrame(double size);
QSizeF tulipFrame(double size);
QSizeF lavenderFrame(double size);

inline constexpr int daisyPetalCount = 12;
inline constexpr double daisyPetalTurn = 30;
/// Petal 0, pointing straight up: 0.2·s × 0.5·s moved up 0.27·s. Petal i is it turned 30·i degrees about (0, 0).
QRectF daisyPetal(double size);
/// The disc, 0.38·s across.
QRectF daisyDisc(double size);

inline constexpr int sunflowerPetalCount = 18;
inline constexpr double sunflowerPetalTurn = 20;
/// Petal 0: 0.2·s × 0.46·s moved up 0.29·s.
QRectF sunflowerPetal(double size);
/// The disc, 0.5·s across.
QRectF sunflowerDisc(double size);
/// The disc's three-stop gradient runs this far out (0.3·s) from the unit point (0.4, 0.35) of the disc.
double sunflowerDiscGradientRadius(double size);

/// The cup, 0.8·s × 1.1·s, and the highlight over it, 0.36·s × s.
QRectF tulipCup(double size);
QRectF tulipHighlight(double size);

inline constexpr int lavenderRowCount = 6;
/// Row `row` (0 at the top) before its scale: two 0.3·s × 0.34·s ellipses overlapping by 0.1·s, the rows overlapping
/// by 0.08·s, the 1.64·s stack centred in the 1.8·s frame.
QRectF lavenderEllipse(double size, int row, int column);
/// The row's full width and height before its scale; it scales about its centre.
QRectF lavenderRow(double size, int row);
/// 1 − 0.06·row: the top row at full size, the bottom one at 0.7.
double lavenderRowScale(int row);

} // namespace FlowerHeadLayout

} // namespace wren

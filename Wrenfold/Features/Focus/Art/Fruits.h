#pragma once

#include "Features/Focus/Art/Rgb.h"

#include <QRectF>
#include <QSizeF>

#include <array>

class QPainter;

namespace wren {

// The fruit of the strawberry, pumpkin and grapevine. Each takes its colours and a ripeness 0 (unripe green) ... 1
// (the palette's colours); the caller places, grows and sways it. Each draws its own frame, fixed by its size,
// centred in the box it is given.

struct StrawberryBerryParams
{
    Rgb light;
    Rgb mid;
    Rgb dark;
    /// The leaf crown.
    Rgb leaf;
    Rgb seed;
    double ripeness = 1;
    double size = 0;
};
/// A heart-shaped berry with six seeds and a leaf crown standing out of its top, framed s × 1.15·s.
void paintStrawberryBerry(QPainter& painter, const QRectF& box, const StrawberryBerryParams& params);

struct PumpkinFruitParams
{
    Rgb light;
    Rgb mid;
    Rgb dark;
    Rgb stem;
    double ripeness = 1;
    double size = 0;
};
/// Three overlapping lobes and a stalk, framed s × 0.95·s, standing on the frame's bottom.
void paintPumpkinFruit(QPainter& painter, const QRectF& box, const PumpkinFruitParams& params);

struct GrapeBunchParams
{
    Rgb light;
    Rgb mid;
    Rgb dark;
    Rgb unripe;
    double ripeness = 1;
};
/// Rows of 4, 3, 2 and 1 grapes narrowing downward, always 35 × 32.
void paintGrapeBunch(QPainter& painter, const QRectF& box, const GrapeBunchParams& params);

/// Where the pieces of the fruit go, in points from the top-left corner of the fruit's frame, and their colours.
namespace FruitLayout {

/// The strawberry's unripe green, toward which its berry colours move by 1 − ripeness.
inline constexpr Rgb strawberryUnripe{0.74, 0.86, 0.52};
/// The pumpkin's.
inline constexpr Rgb pumpkinUnripe{0.55, 0.7, 0.3};

QSizeF strawberryFrame(double size);
inline constexpr int strawberrySeedCount = 6;
/// Seed i: 0.07·s across, in two rows of three (row i / 3): centred at (c − 1)·0.22·s, + 0.1·s in the second row,
/// its top 0.3·s or 0.58·s down.
QRectF strawberrySeed(double size, int index);
/// The leaf crown's square, 0.5·s, centred and lifted 0.2·s above the frame's top.
QRectF strawberryCrown(double size);
/// The berry's gradient, top-leading to bottom-trailing: ripened light, ripened mid, and dark moving toward the
/// unripe green darkened by 0.2.
std::array<Rgb, 3> strawberryColors(const StrawberryBerryParams& params);

QSizeF pumpkinFrame(double size);
inline constexpr int pumpkinLobeCount = 3;
/// Lobe i, 0.55, 0.8 and 1.0 of s wide (the widest drawn last) and 0.8·s tall, standing on the frame's bottom.
QRectF pumpkinLobe(double size, int index);
/// The stalk, 0.1·s × 0.2·s, from 0.74·s to 0.94·s above the bottom.
QRectF pumpkinStem(double size);
/// The lobes' radial gradient: ripened light, ripened mid, and dark moving toward the unripe green darkened by 0.3.
std::array<Rgb, 3> pumpkinColors(const PumpkinFruitParams& params);

inline constexpr QSizeF grapeBunchFrame{35, 32};
inline constexpr int grapeCount = 10;
inline constexpr double grapeDiameter = 11;
/// Grape i, counted row by row from the top (rows of 4, 3, 2, 1), each row centred, 3 points of overlap across and
/// 4 down.
QRectF grape(int index);
/// Every grape's gradient: light, mid and dark, each moving toward `unripe` by 1 − ripeness.
std::array<Rgb, 3> grapeColors(const GrapeBunchParams& params);

} // namespace FruitLayout

} // namespace wren

#pragma once

#include "Features/Focus/Art/Rgb.h"

#include <QRectF>
#include <QTransform>

class QPainter;

namespace wren {

// The small decorations of the mature plants. They keep no state and never move by themselves: the plant places
// them each frame. Views of a fixed size draw at that size in the box they are given (centred, or standing on its
// bottom centre, as each says); the others fill their box.

struct BlossomParams
{
    /// The petals: the palette's accent.
    Rgb color;
    /// The centre and the shadow: the palette's dark.
    Rgb dark;
};
/// A five-petal blossom 6 × 8, centred in `box`, with a faint shadow.
void paintBlossom(QPainter& painter, const QRectF& box, const BlossomParams& params);

struct TrumpetBloomParams
{
    Rgb light;
    Rgb mid;
    Rgb dark;
};
/// A trumpet-shaped bloom 7 × 13, centred in `box`, with a faint shadow.
void paintTrumpetBloom(QPainter& painter, const QRectF& box, const TrumpetBloomParams& params);

struct FanLeafParams
{
    Rgb light;
    Rgb mid;
    Rgb dark;
};
/// A fan leaf filling `box`, with its outline and three veins.
void paintFanLeaf(QPainter& painter, const QRectF& box, const FanLeafParams& params);
/// Eight fan leaves (13 × 11 each) scattered on the ground about the bottom centre of `box`.
void paintFallenFanLeaves(QPainter& painter, const QRectF& box, const FanLeafParams& params);

struct PetalCarpetParams
{
    Rgb base;
    Rgb light;
};
/// A glow and sixteen fallen petals on the ground about the bottom centre of `box` (laid out as 150 × 22).
void paintPetalCarpet(QPainter& painter, const QRectF& box, const PetalCarpetParams& params);

struct FrondParams
{
    Rgb color;
    Rgb light;
};
/// A palm frond filling `box`, outlined in `color` mixed 30 % toward black.
void paintFrond(QPainter& painter, const QRectF& box, const FrondParams& params);

/// Where the pieces of the decorations go, as transforms from each piece's own frame.
namespace PlantPartLayout {

inline constexpr int blossomPetalCount = 5;
/// Petal `index`'s ellipse frame, centred on the blossom's centre at (0, 0).
inline constexpr QRectF blossomPetalFrame{-3, -4, 6, 8};
/// Moves the petal frame up by 4 and then swings it 72·index degrees about the blossom's centre, so the petals
/// radiate from it, petal 0 straight up.
QTransform blossomPetal(int index);

inline constexpr int fallenFanLeafCount = 8;
/// Each fallen leaf's frame, standing on the ground point at (0, 0).
inline constexpr QRectF fallenFanLeafFrame{-6.5, -11, 13, 11};
/// Turns leaf `index` by its angle + 90 degrees about its own centre, then moves it by (x, 4 − y) of its row.
QTransform fallenFanLeaf(int index);

inline constexpr int petalCarpetPetalCount = 16;
/// Each carpet petal's frame, standing on the ground point at (0, 0).
inline constexpr QRectF petalCarpetPetalFrame{-3, -3.5, 6, 3.5};
/// Turns petal `index` by 47·index degrees about its own centre, then moves it by
/// (cos(2.399·index)·(3·index + 20), sin(2.399·index)·4 + 2).
QTransform petalCarpetPetal(int index);
/// Every third petal, from the first, takes the light colour.
constexpr bool petalCarpetPetalIsLight(int index)
{
    return index % 3 == 0;
}

} // namespace PlantPartLayout

} // namespace wren

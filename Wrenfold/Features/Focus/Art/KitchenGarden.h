#pragma once

#include "Features/Focus/Art/IllustratedTree.h"
#include "Features/Focus/Art/LeafPalette.h"

#include <QRectF>
#include <QTransform>

#include <array>

class QPainter;

namespace wren {

// The five kitchen-garden plants: pumpkin, grapevine, tomato, carrot and strawberry. Each has a layout, which
// places every part without pixels, and a painter, which only draws a layout. Positions are in ground coordinates
// (Ground.h) before the wilt, which takes the whole drawing, soil, posts and stake included.

/// One placed part: its layout box standing on the ground line, centred on the centre line (`Ground::box`), and the
/// transform from that box to the plant's ground coordinates (scale, turn and offset in the order the plant names
/// them).
struct KitchenPart
{
    QRectF box;
    QTransform transform;
    /// The turn inside `transform`, degrees clockwise.
    double angle = 0;
    /// Stems and vines: how far right their top moves.
    double bend = 0;
    /// Fruit: the growth g (at least 0.001); 1 for everything else.
    double scale = 1;
    double opacity = 1;
    /// Fruit: r, 0 unripe ... 1 ripe.
    double ripeness = 1;
    /// Leaves: their colour.
    Rgb color;
};

struct PumpkinLayout
{
    LeafPalette palette;
    KitchenPart soil;
    /// A level-ish line, 40 long, lying across the mound; it does not move with the wind.
    KitchenPart vine;
    std::array<KitchenPart, 2> pumpkins;
    std::array<KitchenPart, 5> leaves;
};

struct GrapevineLayout
{
    LeafPalette palette;
    /// The posts, the wire and the vines' feet: the accent, else the system brown.
    Rgb wood;
    std::array<KitchenPart, 2> posts;
    KitchenPart wire;
    std::array<KitchenPart, 2> vines;
    std::array<KitchenPart, 7> leaves;
    std::array<KitchenPart, 4> bunches;
};

struct TomatoLayout
{
    LeafPalette palette;
    /// The accent mixed 70 % toward the system brown, else the system brown.
    Rgb stakeColor;
    KitchenPart stake;
    KitchenPart stem;
    std::array<KitchenPart, 6> leaves;
    std::array<KitchenPart, 5> tomatoes;
    /// The fruit's radial stops c0, c1, c2 at the plant's ripeness.
    std::array<Rgb, 3> fruitColors;
};

struct CarrotTop
{
    KitchenPart stem;
    std::array<KitchenPart, 5> sideLeaves;
    KitchenPart topLeaf;
    /// The orange shoulder in the soil; it grows but never sways.
    KitchenPart shoulder;
};

struct CarrotLayout
{
    LeafPalette palette;
    KitchenPart soil;
    std::array<CarrotTop, 4> carrots;
};

/// A three-fingered strawberry leaf: the group's placement and its leaflets, whose transforms include the group's.
struct StrawberryLeafGroup
{
    KitchenPart group;
    std::array<KitchenPart, 3> leaflets;
};

struct StrawberryLayout
{
    LeafPalette palette;
    /// The seeds and the blossoms' petals: the accent, else white.
    Rgb seed;
    KitchenPart soil;
    std::array<StrawberryLeafGroup, 7> leaves;
    std::array<KitchenPart, 4> berries;
    /// Two small daisy heads that fade as the berries grow in; they never sway.
    std::array<KitchenPart, 2> flowers;
};

namespace KitchenGarden {

/// The growth of the fruit: ramp(m, 0.3, 0.65), at least 0.001.
double growth(double maturity);
/// The ripeness of the fruit: ramp(m, 0.55, 0.95).
double ripeness(double maturity);
/// The leaf flap of phase k: 3·A·sin(2.4·t − k) degrees with A = 1 + 2.6·strength, while the strength is positive.
double flap(const WindSample& wind, double k);
/// The tomato's radial stops at `ripeness`: (light toward trunkLight by 1 − r) mixed 15 % toward white; mid toward
/// (trunkDark mixed halfway toward trunkLight) by 1 − r; dark toward trunkDark by 1 − r.
std::array<Rgb, 3> tomatoColors(const LeafPalette& palette, double ripeness);
/// The alternate leaf colour of leaf k: `trunkLight` when k is even, else `trunkDark` mixed toward it by `mix`.
Rgb leafColor(const LeafPalette& palette, int k, double mix);

/// The soil mound's fill: (0.55, 0.38, 0.24) at the top of its box to (0.34, 0.22, 0.14) at the bottom.
inline constexpr Rgb soilTop{0.55, 0.38, 0.24};
inline constexpr Rgb soilBottom{0.34, 0.22, 0.14};

} // namespace KitchenGarden

PumpkinLayout pumpkinLayout(const LeafPalette& palette, const WindSample& wind, const PlantContext& context);
GrapevineLayout grapevineLayout(const LeafPalette& palette, const WindSample& wind, const PlantContext& context);
TomatoLayout tomatoLayout(const LeafPalette& palette, const WindSample& wind, const PlantContext& context);
CarrotLayout carrotLayout(const LeafPalette& palette, const WindSample& wind, const PlantContext& context);
StrawberryLayout strawberryLayout(const LeafPalette& palette, const WindSample& wind, const PlantContext& context);

/// Each draws its layout in ground coordinates, wilted by `wilt` as a whole.
void paintPumpkinPlant(QPainter& ground, const PumpkinLayout& layout, double wilt);
void paintGrapevinePlant(QPainter& ground, const GrapevineLayout& layout, double wilt);
void paintTomatoPlant(QPainter& ground, const TomatoLayout& layout, double wilt);
void paintCarrotPlant(QPainter& ground, const CarrotLayout& layout, double wilt);
void paintStrawberryPlant(QPainter& ground, const StrawberryLayout& layout, double wilt);

/// The builders (see `MatureBuilder`), in the species' own colours.
void paintPumpkinPlant(QPainter& ground, const IllustratedTreeParams& params);
void paintGrapevinePlant(QPainter& ground, const IllustratedTreeParams& params);
void paintTomatoPlant(QPainter& ground, const IllustratedTreeParams& params);
void paintCarrotPlant(QPainter& ground, const IllustratedTreeParams& params);
void paintStrawberryPlant(QPainter& ground, const IllustratedTreeParams& params);

} // namespace wren

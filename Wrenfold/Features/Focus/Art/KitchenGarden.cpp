/*
 * Lays out and paints five garden plants, pumpkin, grapevine, tomato, carrot and strawberry,
 * standing on the ground point. Each plant has a layout step that turns its tables, the palette,
 * wind and maturity into placed parts, and a paint step that draws those parts back to front under
 * one wilt transform. Wind, growth and the blossoms' fade reach the painter through part
 * transforms, bends and opacity, while ripeness and colours go into sprite keys. The overloads
 * taking IllustratedTreeParams chain the two steps for one frame.
 */
#include "Features/Focus/Art/KitchenGarden.h"

#include "Features/Focus/Art/ArtTransform.h"
#include "Features/Focus/Art/ColorMix.h"
#include "Features/Focus/Art/FlowerHeads.h"
#include "Features/Focus/Art/Fruits.h"
#include "Features/Focus/Art/Gradients.h"
#include "Features/Focus/Art/Ground.h"
#include "Features/Focus/Art/Leaf.h"
#include "Features/Focus/Art/MatureFrame.h"
#include "Features/Focus/Art/PlantShapes.h"
#include "Features/Focus/Art/PlantSprite.h"
#include "Features/Focus/Art/Shapes.h"
#include "Features/Focus/Art/SystemColors.h"
#include "Features/Focus/Art/TreePalette.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>

namespace wren {

namespace KitchenGarden {

// The plants' tables, drawn in table order.

struct PumpkinRow
{
    double x;
    double size;
};
// x and y place the foot of the leaf, y being a height above the ground that the layout negates.
// size is the width; the height is 0.75 of it, so 38 gives a box 38 by 28.5.
struct PumpkinLeafRow
{
    double x;
    double y;
    double angle;
    double size;
};
struct AngledRow
{
    double x;
    double y;
    double angle;
};
struct BunchRow
{
    double x;
    // Added to -140, the level of the wire's lower edge: a drop of 24 puts the bottom of a
    // full-grown bunch's box 116 above the ground.
    double drop;
};
struct TomatoLeafRow
{
    double y;
    // 1 for a leaf right of the stem, -1 for one left of it. It multiplies offsets and angles, so
    // one formula mirrors both sides.
    double side;
};
struct TomatoRow
{
    double x;
    double y;
    double size;
};
struct BerryRow
{
    double x;
    double size;
};

// The layout functions loop over these tables and write to the same index of the layout's arrays,
// so a row added here needs a slot there. Reordering rows can change stacking, sway seeds and leaf
// shades.
constexpr std::array<PumpkinRow, 2> pumpkins = {{{-30, 60}, {34, 48}}};
constexpr std::array<PumpkinLeafRow, 5> pumpkinLeaves = {{
    {-64, 20, -50, 38},
    {-20, 44, -12, 42},
    {22, 48, 14, 42},
    {62, 24, 52, 38},
    {0, 26, 0, 34},
}};
constexpr std::array<AngledRow, 7> grapeLeaves = {{
    {-52, 88, -40},
    {-24, 110, 20},
    {4, 94, -18},
    {30, 114, 28},
    {56, 92, -34},
    {-36, 132, 8},
    {40, 136, -14},
}};
constexpr std::array<BunchRow, 4> grapeBunches = {{{-40, 24}, {-10, 30}, {22, 26}, {48, 22}}};
constexpr std::array<TomatoLeafRow, 6> tomatoLeaves = {{{26, -1}, {46, 1}, {68, -1}, {90, 1}, {112, -1}, {132, 1}}};
constexpr std::array<TomatoRow, 5> tomatoes = {{
    {-20, 36, 26},
    {22, 58, 28},
    {-22, 82, 24},
    {20, 104, 24},
    {-4, 122, 20},
}};
constexpr std::array<double, 4> carrots = {-40, -14, 14, 40};
// Paired with carrots by index: the second top stands at x = -14 and is 98 tall.
constexpr std::array<double, 4> carrotHeights = {78, 98, 90, 72};
constexpr std::array<AngledRow, 7> strawberryLeaves = {{
    {-52, 22, -62},
    {-34, 40, -34},
    {-12, 54, -10},
    {12, 54, 10},
    {34, 40, 34},
    {52, 22, 62},
    {0, 30, 0},
}};
constexpr std::array<BerryRow, 4> strawberries = {{{-44, 22}, {-18, 26}, {14, 24}, {42, 22}}};

constexpr std::array<double, 2> grapevinePosts = {-70, 70};
constexpr std::array<double, 2> grapevineVines = {-30, 30};
constexpr std::array<double, 2> strawberryFlowers = {-26, 30};

/// Every part of these plants sways as a part of size 6.
constexpr double kitchenSwaySize = 6;

// The floor of 0.001 keeps a part that has not begun to grow from getting a scale of 0, which
// would collapse its matrix so that it could not be inverted.
double growth(double maturity)
{
    return std::max(MatureFrame::ramp(maturity, 0.3, 0.65), 0.001);
}

double ripeness(double maturity)
{
    return MatureFrame::ramp(maturity, 0.55, 0.95);
}

double flap(const WindSample& wind, double k)
{
    if (!(wind.strength > 0))
        return 0;
    return 3 * (1 + 2.6 * wind.strength) * std::sin(2.4 * wind.t - k);
}

// Gives the inner, middle and outer colour of the fruit's radial gradient. The trunk colours are
// mixed in by the unripe share: ripeness 0.25 passes 0.75, and at ripeness 1 the share is 0.
std::array<Rgb, 3> tomatoColors(const LeafPalette& p, double ripeness)
{
    const double unripe = 1 - ripeness;
    return {
        ColorMix::mix(ColorMix::mix(p.light, p.trunkLight, unripe), SystemColors::white, 0.15),
        ColorMix::mix(p.mid, ColorMix::mix(p.trunkDark, p.trunkLight, 0.5), unripe),
        ColorMix::mix(p.dark, p.trunkDark, unripe),
    };
}

Rgb leafColor(const LeafPalette& palette, int k, double mix)
{
    return k % 2 == 0 ? palette.trunkLight : ColorMix::mix(palette.trunkDark, palette.trunkLight, mix);
}

} // namespace KitchenGarden

namespace {

// The kind starts each key, so two parts with the same box size and colours still get different
// keys. A new kind of part needs a value of its own.
constexpr std::uint64_t kitchenLeafSpriteKind = 0x6b69744c65616620; // "kitLeaf "
constexpr std::uint64_t kitchenSoilSpriteKind = 0x6b6974536f696c20; // "kitSoil "
constexpr std::uint64_t kitchenWoodSpriteKind = 0x6b6974576f6f6420; // "kitWood "
constexpr std::uint64_t kitchenPumpkinSpriteKind = 0x6b697450756d706b; // "kitPumpk"
constexpr std::uint64_t kitchenGrapesSpriteKind = 0x6b69744772617065; // "kitGrape"
constexpr std::uint64_t kitchenTomatoSpriteKind = 0x6b6974546f6d6174; // "kitTomat"
constexpr std::uint64_t kitchenShoulderSpriteKind = 0x6b69744361727274; // "kitCarrt"
constexpr std::uint64_t kitchenBerrySpriteKind = 0x6b69744265727279; // "kitBerry"
constexpr std::uint64_t kitchenBlossomSpriteKind = 0x6b6974426c6f736d; // "kitBlosm"

/// A sprite key of `kind` with the part's box size.
SpriteKey kitchenKey(std::uint64_t kind, const QRectF& box)
{
    SpriteKey key(kind);
    // The size is enough to fix the box, as the boxes used here come from Ground::box, whose
    // position follows from the size. A box placed in another way would need its origin in the key
    // too.
    key.add(box.width()).add(box.height());
    return key;
}

QPointF kitchenSway(const WindSample& wind, double x, double y, double seed)
{
    return MatureFrame::sway(wind, x, y, KitchenGarden::kitchenSwaySize, seed);
}

// Returns a fresh part with just the box and the transform set. Assigning it replaces the whole
// slot, so callers fill in bend, angle, scale, colour, ripeness or opacity afterwards; set
// earlier, they would be lost.
KitchenPart kitchenPart(const QRectF& box, const ArtTransform& placement)
{
    KitchenPart part;
    part.box = box;
    part.transform = placement.transform();
    return part;
}

QPointF kitchenTopCentre(const QRectF& box)
{
    return {box.center().x(), box.top()};
}

/// Runs `paint` on the part's box with the painter moved onto the part.
template <class Paint> void paintKitchenPart(QPainter& ground, const KitchenPart& part, Paint paint)
{
    if (!(part.opacity > 0))
        return;
    ground.save();
    // Combined with the painter's current matrix: the part's own placement applies first, then the
    // wilt and whatever the caller had set.
    ground.setTransform(part.transform, true);
    if (part.opacity < 1)
        ground.setOpacity(ground.opacity() * part.opacity);
    paint(part.box);
    ground.restore();
}

void paintKitchenSoil(QPainter& ground, const KitchenPart& soil)
{
    paintKitchenPart(ground, soil, [&](const QRectF& box) {
        PlantSprite::paint(ground, box.adjusted(-1, -1, 1, 1), kitchenKey(kitchenSoilSpriteKind, box), [&](QPainter& p) {
            p.setPen(Qt::NoPen);
            p.setBrush(Gradients::topToBottom(box, {KitchenGarden::soilTop, KitchenGarden::soilBottom}));
            p.drawEllipse(box);
        });
    });
}

/// A `FlowerStem` stroked with a gradient that spans the stem's box (not the curve's bounds), round caps.
void paintKitchenStem(QPainter& ground, const KitchenPart& stem, double width, QPointF start, QPointF end,
                      std::initializer_list<Rgb> colors)
{
    paintKitchenPart(ground, stem, [&](const QRectF& box) {
        PlantSprite::strokeStem(ground, box, stem.bend, width,
                                Gradients::linear(box, start, end, colors));
    });
}

// The key holds size and colour but no angle: rotation and sway sit in the part's transform, so
// leaves of one size and shade share a key however they move.
void paintKitchenLeaf(QPainter& ground, const KitchenPart& leaf)
{
    paintKitchenPart(ground, leaf, [&](const QRectF& box) {
        SpriteKey key = kitchenKey(kitchenLeafSpriteKind, box);
        key.add(leaf.color);
        PlantSprite::paint(ground, box.adjusted(-2, -2, 2, 2), key, [&](QPainter& p) { paintLeaf(p, box, {leaf.color}); });
    });
}

/// Posts, wire and stake: plain fills that never move.
void paintKitchenWood(QPainter& ground, const KitchenPart& part, const Rgb& color, double radius)
{
    paintKitchenPart(ground, part, [&](const QRectF& box) {
        SpriteKey key = kitchenKey(kitchenWoodSpriteKind, box);
        key.add(color).add(radius);
        PlantSprite::paint(ground, box.adjusted(-1, -1, 1, 1), key, [&](QPainter& p) {
            if (radius > 0)
                p.fillPath(Shapes::roundedRect(box, radius), color.toQColor());
            else
                p.fillRect(box, color.toQColor());
        });
    });
}

} // namespace

PumpkinLayout pumpkinLayout(const LeafPalette& palette, const WindSample& wind, const PlantContext& context)
{
    using namespace KitchenGarden;
    PumpkinLayout layout;
    layout.palette = palette;
    const double g = growth(context.maturity);
    const double r = ripeness(context.maturity);

    layout.soil = kitchenPart(Ground::box(170, 28), ArtTransform().offset(0, 8));
    const QRectF vineBox = Ground::box(150, 40);
    layout.vine = kitchenPart(vineBox, ArtTransform().rotate(-80, vineBox.center()).offset(0, -6));
    layout.vine.angle = -80;

    for (size_t n = 0; n < pumpkins.size(); ++n) {
        const PumpkinRow& row = pumpkins[n];
        const double sx = kitchenSway(wind, row.x, 14, 2.1 * n + 4).x();
        KitchenPart& fruit = layout.pumpkins[n];
        // Scaled about (0, 0), the bottom centre of its box, the fruit grows upward from its
        // resting place. The first one has a box of 60 by 57; at g = 0.5 it covers 30 by 28.5 and
        // still rests 4 above the ground line.
        fruit = kitchenPart(Ground::box(row.size, 0.95 * row.size),
                            ArtTransform().scale(g, {0, 0}).offset(row.x + 0.8 * sx, -4));
        fruit.scale = g;
        fruit.ripeness = r;
    }
    for (size_t n = 0; n < pumpkinLeaves.size(); ++n) {
        const PumpkinLeafRow& row = pumpkinLeaves[n];
        const int i = int(n);
        const QPointF s = kitchenSway(wind, row.x, row.y, 0.8 * i);
        const double angle = row.angle + flap(wind, i);
        KitchenPart& leaf = layout.leaves[n];
        leaf = kitchenPart(Ground::box(row.size, 0.75 * row.size),
                           ArtTransform().rotate(angle, {0, 0}).offset(row.x + 1.5 * s.x(), -row.y + s.y()));
        leaf.angle = angle;
        leaf.color = leafColor(palette, i, 0.45);
    }
    return layout;
}

GrapevineLayout grapevineLayout(const LeafPalette& palette, const WindSample& wind, const PlantContext& context)
{
    using namespace KitchenGarden;
    GrapevineLayout layout;
    layout.palette = palette;
    layout.wood = palette.accent.value_or(SystemColors::brown);
    const double g = growth(context.maturity);
    const double r = ripeness(context.maturity);

    for (size_t n = 0; n < grapevinePosts.size(); ++n)
        layout.posts[n] = kitchenPart(Ground::box(7, 150), ArtTransform().offset(grapevinePosts[n], 0));
    // The wire lies 140 to 143 above the ground, within the posts' height of 150. At 148 wide it
    // reaches 74 to each side, 0.5 past the outer edge of a post, which is at 70 + 3.5.
    layout.wire = kitchenPart(Ground::box(148, 3), ArtTransform().offset(0, -140));
    for (size_t n = 0; n < grapevineVines.size(); ++n) {
        const double x = grapevineVines[n];
        KitchenPart& vine = layout.vines[n];
        vine = kitchenPart(Ground::box(40, 140), ArtTransform().offset(x, 0));
        vine.bend = 1.2 * kitchenSway(wind, x, 130, x).x();
    }
    for (size_t n = 0; n < grapeLeaves.size(); ++n) {
        const AngledRow& row = grapeLeaves[n];
        const int i = int(n);
        const QPointF s = kitchenSway(wind, row.x, row.y, 0.8 * i);
        const double angle = row.angle + flap(wind, i);
        const QRectF box = Ground::box(36, 30);
        KitchenPart& leaf = layout.leaves[n];
        // These leaves turn about their centre, which in still air is 15 above the table's height:
        // the first row, 88, has its centre at 103.
        leaf = kitchenPart(box, ArtTransform().rotate(angle, box.center()).offset(row.x + 1.4 * s.x(), -row.y + s.y()));
        leaf.angle = angle;
        leaf.color = leafColor(palette, i, 0.45);
    }
    for (size_t n = 0; n < grapeBunches.size(); ++n) {
        const BunchRow& row = grapeBunches[n];
        const double sx = kitchenSway(wind, row.x, 128, 1.6 * n + 2).x();
        const QRectF box = Ground::box(FruitLayout::grapeBunchFrame);
        // Scale and rotation both pivot on the top centre, so the point the bunch hangs from does
        // not shift as it grows or turns; the offset by sx then moves the bunch as a whole.
        const QPointF top = kitchenTopCentre(box);
        KitchenPart& bunch = layout.bunches[n];
        bunch = kitchenPart(box, ArtTransform().scale(g, top).rotate(1.5 * sx, top).offset(row.x + 0.6 * sx,
                                                                                           row.drop - 140));
        bunch.angle = 1.5 * sx;
        bunch.scale = g;
        bunch.ripeness = r;
    }
    return layout;
}

TomatoLayout tomatoLayout(const LeafPalette& p, const WindSample& wind, const PlantContext& context)
{
    using namespace KitchenGarden;
    TomatoLayout layout;
    layout.palette = p;
    layout.stakeColor = p.accent ? ColorMix::mix(*p.accent, SystemColors::brown, 0.7) : SystemColors::brown;
    const double g = growth(context.maturity);
    const double r = ripeness(context.maturity);

    layout.stake = kitchenPart(Ground::box(5, 150), ArtTransform().offset(14, 0));
    layout.stem = kitchenPart(Ground::box(40, 140), ArtTransform());
    layout.stem.bend = 1.6 * kitchenSway(wind, 0, 140, 1).x();

    for (size_t n = 0; n < tomatoLeaves.size(); ++n) {
        const TomatoLeafRow& row = tomatoLeaves[n];
        const int i = int(n);
        const QPointF s = kitchenSway(wind, 20 * row.side, row.y, 0.9 * i);
        const double angle = flap(wind, i) - 22 * row.side;
        const QRectF box = Ground::box(38, 18);
        // The inner end, at the stem: the leading edge of a leaf on the right, the trailing edge of one on the left.
        const QPointF pivot(row.side >= 0 ? box.left() : box.right(), box.center().y());
        KitchenPart& leaf = layout.leaves[n];
        // The box is 38 wide, so its inner end is 19 from the middle; shifted by 22, it lies 3 to
        // the side of the stem's centre line. Turning about that end leaves the attachment in
        // place.
        leaf = kitchenPart(box, ArtTransform().rotate(angle, pivot).offset(22 * row.side + 1.6 * s.x(), -row.y + s.y()));
        leaf.angle = angle;
        leaf.color = leafColor(p, i, 0.4);
    }
    for (size_t n = 0; n < tomatoes.size(); ++n) {
        const TomatoRow& row = tomatoes[n];
        const QPointF s = kitchenSway(wind, row.x, row.y, 1.4 * n + 3);
        const QRectF box = Ground::box(row.size, row.size);
        KitchenPart& fruit = layout.tomatoes[n];
        // A tomato grows about its centre, not its foot: the first one, at height 36 and 26
        // across, keeps its centre at 49 in still air whatever its scale.
        fruit = kitchenPart(box, ArtTransform().scale(g, box.center()).offset(row.x + 1.6 * s.x(), -row.y + s.y()));
        fruit.scale = g;
        fruit.ripeness = r;
    }
    layout.fruitColors = tomatoColors(p, r);
    return layout;
}

// Places the soil and, per carrot, a stem, its side leaves, a leaf at the tip and the shoulder.
// Growth scales the shoulder alone, so the greenery stands at full height from the start.
CarrotLayout carrotLayout(const LeafPalette& palette, const WindSample& wind, const PlantContext& context)
{
    using namespace KitchenGarden;
    CarrotLayout layout;
    layout.palette = palette;
    const double g = growth(context.maturity);
    const double amplitude = 1 + 2.6 * wind.strength;

    layout.soil = kitchenPart(Ground::box(130, 30), ArtTransform().offset(0, 8));
    for (size_t n = 0; n < carrots.size(); ++n) {
        const int i = int(n);
        const double x = carrots[n];
        const double h = carrotHeights[n];
        // One bend per carrot, computed before its leaves because they follow it: the same value
        // bends the stem and moves the leaves sideways.
        const double bend = 1.7 * kitchenSway(wind, x, h, 1.1 * i).x();
        CarrotTop& carrot = layout.carrots[n];

        carrot.stem = kitchenPart(Ground::box(40, h), ArtTransform().offset(x, 0));
        carrot.stem.bend = bend;
        for (int j = 0; j < int(carrot.sideLeaves.size()); ++j) {
            const bool even = j % 2 == 0;
            // The share of the stem's height at which the leaf sits, also used as its share of the
            // bend, so leaves higher up move further. For the first carrot, 78 tall, leaf 0 sits
            // at 31.2 and leaf 1 at 40.56.
            const double f = 0.4 + 0.12 * j;
            const double angle = (even ? -38 : 38) + flap(wind, i + j);
            const QRectF box = Ground::box(20, 9);
            KitchenPart& leaf = carrot.sideLeaves[size_t(j)];
            leaf = kitchenPart(box, ArtTransform()
                                        .rotate(angle, box.center())
                                        .offset((even ? -9 : 9) + f * bend, -f * h)
                                        .offset(x, 0));
            leaf.angle = angle;
            leaf.color = leafColor(palette, j, 0.5);
        }
        // The test is needed because amplitude is 1 in still air, which would leave the leaf
        // swinging by 2.
        const double topAngle = 90 + (wind.strength > 0 ? 2 * amplitude * std::sin(2.4 * wind.t - i) : 0);
        const QRectF topBox = Ground::box(14, 18);
        // The tip takes the whole bend. The box's centre is 9 above its foot, and the shift of 6 -
        // h puts it 3 above the stem's end: at 81 for a stem of 78.
        carrot.topLeaf =
            kitchenPart(topBox, ArtTransform().rotate(topAngle, topBox.center()).offset(bend, 6 - h).offset(x, 0));
        carrot.topLeaf.angle = topAngle;
        carrot.topLeaf.color = palette.trunkLight;

        carrot.shoulder = kitchenPart(Ground::box(20, 12), ArtTransform().scale(g, {0, 0}).offset(x, 2));
        carrot.shoulder.scale = g;
    }
    return layout;
}

StrawberryLayout strawberryLayout(const LeafPalette& palette, const WindSample& wind, const PlantContext& context)
{
    using namespace KitchenGarden;
    StrawberryLayout layout;
    layout.palette = palette;
    layout.seed = palette.accent.value_or(SystemColors::white);
    const double g = growth(context.maturity);
    const double r = ripeness(context.maturity);

    layout.soil = kitchenPart(Ground::box(130, 26), ArtTransform().offset(0, 8));
    const QRectF groupBox = Ground::box(24, 14);
    const Rgb outerLeaflet = ColorMix::mix(palette.trunkDark, palette.trunkLight, 0.45);
    for (size_t n = 0; n < strawberryLeaves.size(); ++n) {
        const AngledRow& row = strawberryLeaves[n];
        const int i = int(n);
        const QPointF s = kitchenSway(wind, row.x, row.y, 0.8 * i);
        const double angle = row.angle + flap(wind, i);
        StrawberryLeafGroup& leaf = layout.leaves[n];
        leaf.group =
            kitchenPart(groupBox, ArtTransform().rotate(angle, {0, 0}).offset(row.x + 1.4 * s.x(), 12 - row.y + s.y()));
        leaf.group.angle = angle;
        for (int k = -1; k <= 1; ++k) {
            KitchenPart& leaflet = leaf.leaflets[size_t(k + 1)];
            // k = -1, 0, 1 gives angles of -128, -90 and -52 and sideways steps of -12, 0 and 12;
            // the middle leaflet is set 8 higher than the outer two.
            leaflet = kitchenPart(groupBox, ArtTransform()
                                                .rotate(38.0 * k - 90, groupBox.center())
                                                .offset(12.0 * k, k == 0 ? -10 : -2));
            // In Qt's matrix order the left factor applies first, so the leaflet is placed within
            // the group and then moved with it. The result is complete: the painter draws leaflets
            // with this matrix and must not apply the group's again.
            leaflet.transform *= leaf.group.transform;
            leaflet.angle = 38.0 * k - 90;
            leaflet.color = k == 0 ? palette.trunkLight : outerLeaflet;
        }
    }
    for (size_t n = 0; n < strawberries.size(); ++n) {
        const BerryRow& row = strawberries[n];
        const QPointF s = kitchenSway(wind, row.x, 20, 1.2 * n + 5);
        const QRectF box = Ground::box(FruitLayout::strawberryFrame(row.size));
        KitchenPart& berry = layout.berries[n];
        // Grows downward from its top centre; at full size the foot rests 6 above the ground in
        // still air.
        berry = kitchenPart(box, ArtTransform().scale(g, kitchenTopCentre(box)).offset(row.x + 1.4 * s.x(), s.y() - 6));
        berry.scale = g;
        berry.ripeness = r;
    }
    // Uses the same ramp bounds as growth, so blossoms fade as the berries swell: a ramp value of
    // 0.4 gives berries a scale of 0.4 and blossoms an opacity of 0.6. At opacity 0
    // paintKitchenPart skips them.
    const double fade = 1 - MatureFrame::ramp(context.maturity, 0.3, 0.65);
    for (size_t n = 0; n < strawberryFlowers.size(); ++n) {
        KitchenPart& flower = layout.flowers[n];
        flower = kitchenPart(Ground::box(16, 16), ArtTransform().offset(strawberryFlowers[n], -52));
        flower.opacity = fade;
    }
    return layout;
}

// The pumpkins cover the vine, and the leaves cover the pumpkins. The wilt matrix is set once
// between save and restore, so the whole plant, soil included, takes it together and the caller's
// painter is left as it was.
void paintPumpkinPlant(QPainter& ground, const PumpkinLayout& layout, double wilt)
{
    const LeafPalette& p = layout.palette;
    ground.save();
    ground.setTransform(MatureFrame::wilt(wilt), true);
    paintKitchenSoil(ground, layout.soil);
    // Leading edge to trailing edge of the vine's box: the level line in its middle shows the colour halfway.
    paintKitchenStem(ground, layout.vine, 4, {0, 0.5}, {1, 0.5}, {p.trunkDark, p.trunkLight});
    for (const KitchenPart& fruit : layout.pumpkins) {
        paintKitchenPart(ground, fruit, [&](const QRectF& box) {
            // The keyed ripeness goes both into the key and into the drawing, so a sprite's pixels
            // match its key; drawing with the raw value would break that. Scale is absent, as it
            // lives in the part's transform.
            const double ripe = PlantSprite::keyed(fruit.ripeness);
            SpriteKey key = kitchenKey(kitchenPumpkinSpriteKind, box);
            key.add(p.light).add(p.mid).add(p.dark).add(p.trunkDark).add(ripe);
            PlantSprite::paint(ground, box.adjusted(-2, -2, 2, 2), key, [&](QPainter& sprite) {
                paintPumpkinFruit(sprite, box, {p.light, p.mid, p.dark, p.trunkDark, ripe, box.width()});
            });
        });
    }
    for (const KitchenPart& leaf : layout.leaves)
        paintKitchenLeaf(ground, leaf);
    ground.restore();
}

void paintGrapevinePlant(QPainter& ground, const GrapevineLayout& layout, double wilt)
{
    const LeafPalette& p = layout.palette;
    ground.save();
    ground.setTransform(MatureFrame::wilt(wilt), true);
    for (const KitchenPart& post : layout.posts)
        paintKitchenWood(ground, post, layout.wood, 2);
    paintKitchenWood(ground, layout.wire, layout.wood, 0);
    for (const KitchenPart& vine : layout.vines)
        paintKitchenStem(ground, vine, 5, {0.5, 1}, {0.5, 0}, {layout.wood, p.trunkLight});
    for (const KitchenPart& leaf : layout.leaves)
        paintKitchenLeaf(ground, leaf);
    for (const KitchenPart& bunch : layout.bunches) {
        paintKitchenPart(ground, bunch, [&](const QRectF& box) {
            const double ripe = PlantSprite::keyed(bunch.ripeness);
            SpriteKey key = kitchenKey(kitchenGrapesSpriteKind, box);
            key.add(p.light).add(p.mid).add(p.dark).add(p.trunkLight).add(ripe);
            PlantSprite::paint(ground, box.adjusted(-2, -2, 2, 2), key, [&](QPainter& sprite) {
                paintGrapeBunch(sprite, box, {p.light, p.mid, p.dark, p.trunkLight, ripe});
            });
        });
    }
    ground.restore();
}

void paintTomatoPlant(QPainter& ground, const TomatoLayout& layout, double wilt)
{
    const LeafPalette& p = layout.palette;
    ground.save();
    ground.setTransform(MatureFrame::wilt(wilt), true);
    paintKitchenWood(ground, layout.stake, layout.stakeColor, 2);
    paintKitchenStem(ground, layout.stem, 5, {0.5, 1}, {0.5, 0}, {p.trunkDark, p.trunkLight});
    for (const KitchenPart& leaf : layout.leaves)
        paintKitchenLeaf(ground, leaf);
    for (const KitchenPart& fruit : layout.tomatoes) {
        paintKitchenPart(ground, fruit, [&](const QRectF& box) {
            const double ripe = PlantSprite::keyed(fruit.ripeness);
            // Ripeness enters the key through these three colours, so they are computed from the
            // keyed value here and not taken from the layout, which used the exact one.
            const std::array<Rgb, 3> c = KitchenGarden::tomatoColors(p, ripe);
            const double size = box.width();
            SpriteKey key = kitchenKey(kitchenTomatoSpriteKind, box);
            key.add(c[0]).add(c[1]).add(c[2]).add(p.trunkDark);
            // The calyx stands out of the top of the box.
            PlantSprite::paint(ground, box.adjusted(-2, -0.2 * size - 2, 2, 2), key, [&](QPainter& sprite) {
                sprite.setPen(Qt::NoPen);
                sprite.setBrush(Gradients::radial(QPointF(box.left() + 0.35 * size, box.top() + 0.3 * box.height()), 0,
                                                  0.7 * size, {c[0], c[1], c[2]}));
                sprite.drawEllipse(box);
                // The calyx: a four-pointed star 0.35·size across, centred 0.42·size above the fruit's centre.
                const double side = 0.35 * size;
                // The star's top is 0.42 + 0.175 = 0.595 of size above the centre, so 0.095 of
                // size above the box: 2.66 for a fruit of 28. The sprite's top margin of 0.2 ·
                // size + 2 covers that.
                const QPointF centre = box.center() - QPointF(0, 0.42 * size);
                sprite.fillPath(Shapes::sparkle(QRectF(centre.x() - side / 2, centre.y() - side / 2, side, side)),
                                p.trunkDark.toQColor());
            });
        });
    }
    ground.restore();
}

void paintCarrotPlant(QPainter& ground, const CarrotLayout& layout, double wilt)
{
    const LeafPalette& p = layout.palette;
    ground.save();
    ground.setTransform(MatureFrame::wilt(wilt), true);
    paintKitchenSoil(ground, layout.soil);
    // Each top is finished before the next begins, so a later carrot overlaps an earlier one, and
    // the shoulder is drawn over the foot of its own stem.
    for (const CarrotTop& carrot : layout.carrots) {
        paintKitchenStem(ground, carrot.stem, 3, {0.5, 1}, {0.5, 0}, {p.trunkDark, p.trunkLight});
        for (const KitchenPart& leaf : carrot.sideLeaves)
            paintKitchenLeaf(ground, leaf);
        paintKitchenLeaf(ground, carrot.topLeaf);
        paintKitchenPart(ground, carrot.shoulder, [&](const QRectF& box) {
            SpriteKey key = kitchenKey(kitchenShoulderSpriteKind, box);
            key.add(p.light).add(p.mid).add(p.dark);
            PlantSprite::paint(ground, box.adjusted(-1, -1, 1, 1), key, [&](QPainter& sprite) {
                sprite.setPen(Qt::NoPen);
                sprite.setBrush(Gradients::radial(
                    QPointF(box.left() + 0.35 * box.width(), box.top() + 0.3 * box.height()), 0, 14, {p.light, p.mid, p.dark}));
                sprite.drawEllipse(box);
            });
        });
    }
    ground.restore();
}

// The berries cover the leaves, and the blossoms come last, over both.
void paintStrawberryPlant(QPainter& ground, const StrawberryLayout& layout, double wilt)
{
    const LeafPalette& p = layout.palette;
    ground.save();
    ground.setTransform(MatureFrame::wilt(wilt), true);
    paintKitchenSoil(ground, layout.soil);
    for (const StrawberryLeafGroup& leaf : layout.leaves)
        for (const KitchenPart& leaflet : leaf.leaflets)
            paintKitchenLeaf(ground, leaflet);
    for (const KitchenPart& berry : layout.berries) {
        paintKitchenPart(ground, berry, [&](const QRectF& box) {
            const double ripe = PlantSprite::keyed(berry.ripeness);
            SpriteKey key = kitchenKey(kitchenBerrySpriteKind, box);
            key.add(p.light).add(p.mid).add(p.dark).add(p.trunkDark).add(layout.seed).add(ripe);
            // The leaf crown stands out of the top of the box.
            PlantSprite::paint(ground, box.adjusted(-2, -0.25 * box.width() - 2, 2, 2), key, [&](QPainter& sprite) {
                paintStrawberryBerry(sprite, box, {p.light, p.mid, p.dark, p.trunkDark, layout.seed, ripe, box.width()});
            });
        });
    }
    for (const KitchenPart& flower : layout.flowers) {
        paintKitchenPart(ground, flower, [&](const QRectF& box) {
            SpriteKey key = kitchenKey(kitchenBlossomSpriteKind, box);
            // Opacity is left out of the key, since paintKitchenPart applies it to the painter;
            // the other colours of the head are constants.
            key.add(layout.seed);
            PlantSprite::paint(ground, box.adjusted(-2, -2, 2, 2), key, [&](QPainter& sprite) {
                paintDaisyHead(sprite, box, {layout.seed, SystemColors::white, {1, 0.85, 0.2}, box.width()});
            });
        });
    }
    ground.restore();
}

// Has the signature of MatureBuilder. The species picks the palette here, while the plant's shape
// comes from the function called. Wilt bypasses the layout and goes straight to the painting step.
void paintPumpkinPlant(QPainter& ground, const IllustratedTreeParams& params)
{
    paintPumpkinPlant(ground, pumpkinLayout(palette(params.species), params.wind, params.context), params.wilt);
}

void paintGrapevinePlant(QPainter& ground, const IllustratedTreeParams& params)
{
    paintGrapevinePlant(ground, grapevineLayout(palette(params.species), params.wind, params.context), params.wilt);
}

void paintTomatoPlant(QPainter& ground, const IllustratedTreeParams& params)
{
    paintTomatoPlant(ground, tomatoLayout(palette(params.species), params.wind, params.context), params.wilt);
}

void paintCarrotPlant(QPainter& ground, const IllustratedTreeParams& params)
{
    paintCarrotPlant(ground, carrotLayout(palette(params.species), params.wind, params.context), params.wilt);
}

// The layout is built for this call and dropped after it, so no placement carries over from one
// frame to the next.
void paintStrawberryPlant(QPainter& ground, const IllustratedTreeParams& params)
{
    paintStrawberryPlant(ground, strawberryLayout(palette(params.species), params.wind, params.context), params.wilt);
}

} // namespace wren

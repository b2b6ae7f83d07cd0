/*
 * Lays out and paints a plant of several flower stems, each with two leaves and a head. The layout
 * step turns the species' stem table, the wind and the maturity into angles, offsets and sizes;
 * the paint step only reads that result and applies the wilt. Leaves and heads are painted through
 * sprites whose keys hold the size and colours they are drawn with, while sway, turn and bloom go
 * into the painter's transform. Stem coordinates have their origin at the stem's foot with y
 * running down, so heights appear as negative offsets.
 */
#include "Features/Focus/Art/FlowerPlants.h"

#include "Features/Focus/Art/ArtTransform.h"
#include "Features/Focus/Art/ColorMix.h"
#include "Features/Focus/Art/FlowerHeads.h"
#include "Features/Focus/Art/Gradients.h"
#include "Features/Focus/Art/Ground.h"
#include "Features/Focus/Art/Leaf.h"
#include "Features/Focus/Art/MatureFrame.h"
#include "Features/Focus/Art/PlantShapes.h"
#include "Features/Focus/Art/PlantSprite.h"
#include "Features/Focus/Art/SystemColors.h"
#include "Features/Focus/Art/TreePalette.h"
#include "WrenCore/Focus/TreeStage.h"

#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace wren {

namespace {

// The position of a row in these tables matters: it becomes the stem's index, which sets its sway
// seed and phase, and later stems are painted over earlier ones.
constexpr std::array<FlowerStemSpec, 5> daisyStems = {{
    {-44, 64, 34},
    {-14, 92, 40},
    {22, 74, 36},
    {50, 56, 30},
    {4, 50, 28},
}};
constexpr std::array<FlowerStemSpec, 4> tulipStems = {{
    {-36, 84, 36},
    {0, 108, 40},
    {34, 92, 36},
    {-12, 66, 32},
}};
constexpr std::array<FlowerStemSpec, 3> sunflowerStems = {{
    {0, 148, 74},
    {-48, 98, 48},
    {50, 84, 44},
}};
constexpr std::array<FlowerStemSpec, 8> lavenderStems = {{
    {-48, 70, 24},
    {-34, 92, 26},
    {-20, 78, 24},
    {-6, 102, 28},
    {8, 84, 26},
    {22, 96, 26},
    {36, 72, 24},
    {50, 86, 24},
}};

/// Stems and their leaves sway as parts of size 6.
constexpr double flowerSwaySize = 6;

// Each key starts from its kind, which tells apart pictures whose other values happen to agree.
constexpr std::uint64_t flowerLeafSpriteKind = 0x666c6f7765724c66; // "flowerLf"
constexpr std::uint64_t flowerHeadSpriteKind = 0x666c6f7765724864; // "flowerHd"
constexpr std::uint64_t flowerSpikeSpriteKind = 0x666c6f7765725370; // "flowerSp"

/// The head drawn for `species`: daisy, tulip, sunflower, or the lavender's spike for every other species.
TreeSpecies headKind(TreeSpecies species)
{
    switch (species) {
    case TreeSpecies::daisy:
    case TreeSpecies::tulip:
    case TreeSpecies::sunflower:
        return species;
    default:
        return TreeSpecies::lavender;
    }
}

void paintFlowerLeafSprite(QPainter& painter, const QRectF& box, const Rgb& color)
{
    // The key holds the colour and size but not the box's position, so callers have to keep the
    // box in the same place, as both leaves do; where a leaf stands belongs in the transform.
    SpriteKey key(flowerLeafSpriteKind);
    key.add(color).add(box.width()).add(box.height());
    PlantSprite::paint(painter, box.adjusted(-2, -2, 2, 2), key,
                       [&](QPainter& sprite) { paintLeaf(sprite, box, {color}); });
}

} // namespace

namespace FlowerPlants {

// The spans point into the constant tables above, so they stay valid for the whole run. Species
// without a table of their own get lavender, and the switches for the frame and the head must keep
// the same fallback.
std::span<const FlowerStemSpec> stems(TreeSpecies species)
{
    switch (species) {
    case TreeSpecies::daisy:
        return daisyStems;
    case TreeSpecies::tulip:
        return tulipStems;
    case TreeSpecies::sunflower:
        return sunflowerStems;
    default:
        return lavenderStems;
    }
}

QSizeF headFrame(TreeSpecies species, double size)
{
    switch (species) {
    case TreeSpecies::daisy:
        return FlowerHeadLayout::daisyFrame(size);
    case TreeSpecies::tulip:
        return FlowerHeadLayout::tulipFrame(size);
    case TreeSpecies::sunflower:
        return FlowerHeadLayout::sunflowerFrame(size);
    default:
        return FlowerHeadLayout::lavenderFrame(size);
    }
}

void paintHead(QPainter& painter, const QRectF& box, TreeSpecies species, const LeafPalette& p, double size)
{
    switch (species) {
    case TreeSpecies::daisy:
        // A palette without an accent still gets a visible centre: yellow here, brown for the
        // sunflower.
        paintDaisyHead(painter, box, {p.mid, p.light, p.accent.value_or(SystemColors::yellow), size});
        return;
    case TreeSpecies::tulip:
        paintTulipHead(painter, box, {p.light, p.mid, p.dark, size});
        return;
    case TreeSpecies::sunflower:
        paintSunflowerHead(painter, box, {p.mid, p.light, p.dark, p.accent.value_or(SystemColors::brown), size});
        return;
    default:
        paintLavenderSpike(painter, box, {p.light, p.mid, p.dark, size});
        return;
    }
}

// Growth and turn both pivot on the head's foot before the move, so the foot lands on `headOffset`
// whatever the bloom or angle.
QTransform headTransform(const FlowerStemLayout& stem)
{
    // The bottom centre of the head's box is the stem's foot, the origin.
    return ArtTransform().scale(stem.headScale, {0, 0}).rotate(stem.headRotation, {0, 0}).offset(stem.headOffset).transform();
}

QTransform leftLeafTransform(const FlowerStemLayout& stem)
{
    // Unlike the head, a leaf turns about the centre of its box, so its swing does not shift that
    // centre.
    const QPointF centre = Ground::box(leafBox).center();
    return ArtTransform().rotate(stem.leftLeafAngle, centre).offset(stem.leftLeafOffset).transform();
}

QTransform rightLeafTransform(const FlowerStemLayout& stem)
{
    const QPointF centre = Ground::box(leafBox).center();
    return ArtTransform().rotate(stem.rightLeafAngle, centre).offset(stem.rightLeafOffset).transform();
}

} // namespace FlowerPlants

FlowerLayout flowerLayout(TreeSpecies species, const WindSample& wind, const PlantContext& context)
{
    return flowerLayout(species, palette(species), wind, context);
}

FlowerLayout flowerLayout(TreeSpecies species, const LeafPalette& palette, const WindSample& wind,
                          const PlantContext& context)
{
    FlowerLayout layout;
    layout.species = species;
    layout.palette = palette;
    layout.bloom = TreeStage::bloom(context.maturity);
    layout.rightLeafColor = ColorMix::mix(palette.trunkDark, palette.trunkLight, 0.4);

    // In still air the sine terms below drop out, so they add no movement while the time runs on.
    const bool swings = wind.strength > 0;
    // At strength 0.5 this is 2.3, which swings the leaves 4.6 degrees and the head 3.45 degrees
    // to either side.
    const double amplitude = 1 + 2.6 * wind.strength;
    const std::span<const FlowerStemSpec> specs = FlowerPlants::stems(species);
    layout.stems.reserve(specs.size());
    for (size_t n = 0; n < specs.size(); ++n) {
        const FlowerStemSpec& desc = specs[n];
        const int i = int(n);
        const double seed = 1.3 * i;
        const double top = MatureFrame::sway(wind, desc.x, desc.h, flowerSwaySize, seed).x();
        // The leaves follow the sway at 0.4 of the stem's height, sampled with the same seed as
        // the top so that both belong to one movement.
        const double middle = MatureFrame::sway(wind, desc.x, 0.4 * desc.h, flowerSwaySize, seed).x();
        const double phase = 2.4 * wind.t;

        FlowerStemLayout stem;
        stem.index = i;
        stem.x = desc.x;
        stem.h = desc.h;
        stem.size = desc.size;
        // The head's sideways offset below uses the same 1.8 · top; change both together or the
        // head parts from its stem.
        stem.bend = 1.8 * top;
        // Thin stems are held at 3: a head of size 28 would give 2.8, while one of 74 gives 7.4.
        stem.lineWidth = std::max(0.1 * desc.size, 3.0);
        stem.leftLeafAngle = -32 + (swings ? 2 * amplitude * std::sin(phase - i) : 0);
        stem.leftLeafOffset = QPointF(0.9 * middle - 10, -0.28 * desc.h);
        // The phase is one step behind the left leaf's, so the two leaves of a stem do not swing
        // in unison.
        stem.rightLeafAngle = 32 + (swings ? 2 * amplitude * std::sin(phase - (i + 1)) : 0);
        stem.rightLeafOffset = QPointF(0.9 * middle + 10, -0.5 * desc.h);
        // A bud that has not opened keeps a tiny scale, because zero would make the transform
        // impossible to invert.
        stem.headScale = std::max(layout.bloom, 0.001);
        stem.headRotation = 2.2 * top + (swings ? 1.5 * amplitude * std::sin(phase - 0.7 * i) : 0);
        // The head's foot sits a quarter of its size below the stem's height, so the head overlaps
        // the stem. For the first daisy, h = 64 and size 34 give −55.5.
        stem.headOffset = QPointF(1.8 * top, 0.25 * desc.size - desc.h);
        stem.headBox = Ground::box(FlowerPlants::headFrame(species, desc.size));
        layout.stems.push_back(stem);
    }
    return layout;
}

void paintFlowerPlant(QPainter& ground, const FlowerLayout& layout, double wilt)
{
    const LeafPalette& p = layout.palette;
    ground.save();
    // Combined with the caller's transform before any stem is placed, so the plant wilts as a
    // whole and not stem by stem.
    ground.setTransform(MatureFrame::wilt(wilt), true);
    const QRectF leafBox = Ground::box(FlowerPlants::leafBox);
    for (const FlowerStemLayout& stem : layout.stems) {
        ground.save();
        // From here the origin is the stem's foot, which the leaf and head transforms rely on.
        ground.translate(stem.x, 0);

        // The gradient spans the stem's box, not the curve's bounds.
        const QRectF stemBox = Ground::box(40, stem.h);
        PlantSprite::strokeStem(ground, stemBox, stem.bend, stem.lineWidth,
                                Gradients::topToBottom(stemBox, {p.trunkLight, p.trunkDark}));

        // Each leaf has its own save and restore, so its turn reaches neither the other leaf nor
        // the head.
        ground.save();
        ground.setTransform(FlowerPlants::leftLeafTransform(stem), true);
        paintFlowerLeafSprite(ground, leafBox, p.trunkLight);
        ground.restore();
        ground.save();
        ground.setTransform(FlowerPlants::rightLeafTransform(stem), true);
        paintFlowerLeafSprite(ground, leafBox, layout.rightLeafColor);
        ground.restore();

        ground.setTransform(FlowerPlants::headTransform(stem), true);
        if (headKind(layout.species) == TreeSpecies::lavender) {
            // A tall spike goes down as two sprites of three rows each, so that neither, turned, covers as many
            // device rows as Qt hands to its threads.
            const LavenderSpikeParams spike{p.light, p.mid, p.dark, stem.size};
            const QPointF centre = stem.headBox.center();
            for (int part = 0; part < 2; ++part) {
                // Part 0 holds rows 0 to 2 and part 1 rows 3 to 5. The upper part goes first
                // because row 3 has to lie over row 2.
                const int first = 3 * part;
                // The union uses the rows before their scale, which is large enough since they
                // only shrink. Rows are measured from the head's centre, hence the move to the
                // box's centre.
                const QRectF rows = FlowerHeadLayout::lavenderRow(stem.size, first)
                                        .united(FlowerHeadLayout::lavenderRow(stem.size, first + 2))
                                        .translated(centre);
                SpriteKey key(flowerSpikeSpriteKind);
                // The part number keeps the two halves apart; without it both would have the same
                // key.
                key.add(stem.size).add(double(part)).add(p.light).add(p.mid).add(p.dark);
                PlantSprite::paint(ground, rows.adjusted(-1, -1, 1, 1), key, [&](QPainter& sprite) {
                    paintLavenderSpikeRows(sprite, stem.headBox, spike, first, first + 2);
                });
            }
        } else {
            SpriteKey head(flowerHeadSpriteKind);
            head.add(double(layout.species)).add(stem.size).add(p.light).add(p.mid).add(p.dark);
            // The extra flag separates a palette with no accent from one whose accent equals the
            // clear colour used in its place.
            head.add(p.accent.value_or(SystemColors::clear)).add(p.accent ? 1.0 : 0.0);
            // Daisy and sunflower petals reach a little beyond the head's frame.
            const bool rayed = layout.species != TreeSpecies::tulip;
            // Petal tips lie 0.52·s from the centre against the frame's 0.5·s. For a sunflower of
            // size 74 they pass it by about 1.5, well inside the margin of 4.7.
            const double margin = (rayed ? 0.05 * stem.size : 0) + 1;
            PlantSprite::paint(ground, stem.headBox.adjusted(-margin, -margin, margin, margin), head,
                               [&](QPainter& sprite) {
                                   FlowerPlants::paintHead(sprite, stem.headBox, layout.species, p, stem.size);
                               });
        }
        ground.restore();
    }
    ground.restore();
}

void paintFlowerPlant(QPainter& ground, const IllustratedTreeParams& params)
{
    // The layout is rebuilt on each call from the wind and context given, so nothing carries over
    // from the previous frame.
    paintFlowerPlant(ground, flowerLayout(params.species, params.wind, params.context), params.wilt);
}

} // namespace wren

#pragma once

#include "Features/Focus/Art/IllustratedTree.h"
#include "Features/Focus/Art/LeafPalette.h"

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QTransform>

#include <span>
#include <vector>

class QPainter;

namespace wren {

/// One stem of a flower bunch: its foot `x` right of the centre line, its height `h` and its head's size.
struct FlowerStemSpec
{
    double x = 0;
    double h = 0;
    double size = 0;
};

/// One stem as a frame shows it. Everything but `x` is in the stem's own ground coordinates (its foot at the
/// origin, y downward); the stem is then moved by (x, 0) as a whole.
struct FlowerStemLayout
{
    int index = 0;
    double x = 0;
    double h = 0;
    double size = 0;
    /// The stem's top moves this far right: 1.8·T of the top's sway.
    double bend = 0;
    /// max(0.1·size, 3).
    double lineWidth = 3;
    /// The leaves turn about their own centres by these degrees, then move by their offsets.
    double leftLeafAngle = 0;
    QPointF leftLeafOffset;
    double rightLeafAngle = 0;
    QPointF rightLeafOffset;
    /// The head: scaled by `headScale` and turned by `headRotation` degrees about the bottom centre of its box,
    /// then moved by `headOffset`.
    double headScale = 1;
    double headRotation = 0;
    QPointF headOffset;
    /// The head's layout box, standing on the stem's foot.
    QRectF headBox;
};

/// Everything `paintFlowerPlant` draws, without pixels: the bunch before its wilt.
struct FlowerLayout
{
    TreeSpecies species = TreeSpecies::lavender;
    LeafPalette palette;
    /// `TreeStage::bloom` of the maturity.
    double bloom = 1;
    /// `trunkDark` mixed 40 % toward `trunkLight`.
    Rgb rightLeafColor;
    std::vector<FlowerStemLayout> stems;
};

namespace FlowerPlants {

/// The stems of `species` in drawing order; a species other than daisy, tulip and sunflower gets the lavender's.
std::span<const FlowerStemSpec> stems(TreeSpecies species);

inline constexpr QSizeF leafBox{22, 11};

/// The layout box of the head of `species` at `size`: s × s (daisy, sunflower), s × 1.1·s (tulip), s × 1.8·s
/// (lavender and any other species).
QSizeF headFrame(TreeSpecies species, double size);
/// The head of `species` at `size` in the colours of `palette`, centred in `box`: the accent of the daisy's and
/// the sunflower's centre falls back to the system yellow and the system brown.
void paintHead(QPainter& painter, const QRectF& box, TreeSpecies species, const LeafPalette& palette, double size);

/// From the head's box to the stem's coordinates: scale, turn, offset.
QTransform headTransform(const FlowerStemLayout& stem);
/// From a leaf's box to the stem's coordinates.
QTransform leftLeafTransform(const FlowerStemLayout& stem);
QTransform rightLeafTransform(const FlowerStemLayout& stem);

} // namespace FlowerPlants

/// The flower bunch of `species` in `wind` at the context's maturity, in the species' colours or `palette`'s.
FlowerLayout flowerLayout(TreeSpecies species, const WindSample& wind, const PlantContext& context);
FlowerLayout flowerLayout(TreeSpecies species, const LeafPalette& palette, const WindSample& wind,
                          const PlantContext& context);

/// Draws `layout` in ground coordinates, wilted by `wilt` as a whole.
void paintFlowerPlant(QPainter& ground, const FlowerLayout& layout, double wilt);
/// The builder of daisy, tulip, sunflower and lavender (see `MatureBuilder`).
void paintFlowerPlant(QPainter& ground, const IllustratedTreeParams& params);

} // namespace wren

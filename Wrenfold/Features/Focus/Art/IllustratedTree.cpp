#include "Features/Focus/Art/IllustratedTree.h"

#include "Features/Focus/Art/Baobab.h"
#include "Features/Focus/Art/Elder.h"
#include "Features/Focus/Art/FlowerPlants.h"
#include "Features/Focus/Art/KitchenGarden.h"
#include "Features/Focus/Art/MatureFrame.h"
#include "Features/Focus/Art/PineAndPalm.h"
#include "Features/Focus/Art/RoundTrees.h"
#include "Features/Focus/Art/WillowAndBirch.h"

#include <QPainter>

namespace wren {

namespace {

/// The animals, which have a view of their own, and the families whose drawings have not landed yet.
void paintNoMatureDrawing(QPainter&, const IllustratedTreeParams&) {}

} // namespace

namespace IllustratedTree {

MatureBuilder builder(TreeSpecies species)
{
    // One line per species, so that a family's builder plugs in where it names its species.
    // clang-format off
    switch (species) {
    // Round canopies of leaf clusters.
    case TreeSpecies::oak: return paintRound;
    case TreeSpecies::cherry: return paintRound;
    case TreeSpecies::apple: return paintRound;
    case TreeSpecies::maple: return paintRound;
    case TreeSpecies::ginkgo: return paintRound;
    case TreeSpecies::jacaranda: return paintRound;
    // Flowers.
    case TreeSpecies::daisy: return paintFlowerPlant;
    case TreeSpecies::tulip: return paintFlowerPlant;
    case TreeSpecies::sunflower: return paintFlowerPlant;
    case TreeSpecies::lavender: return paintFlowerPlant;
    // Fruit and vegetable plants.
    case TreeSpecies::tomato: return paintTomatoPlant;
    case TreeSpecies::pumpkin: return paintPumpkinPlant;
    case TreeSpecies::grapevine: return paintGrapevinePlant;
    case TreeSpecies::carrot: return paintCarrotPlant;
    case TreeSpecies::strawberry: return paintStrawberryPlant;
    // Trees of their own shape.
    case TreeSpecies::pine: return paintPine;
    case TreeSpecies::palm: return paintPalm;
    case TreeSpecies::willow: return paintWillow;
    case TreeSpecies::birch: return paintBirch;
    case TreeSpecies::baobab: return paintBaobab;
    case TreeSpecies::elder: return paintElder;
    // Animals.
    case TreeSpecies::bee:
    case TreeSpecies::bunny:
    case TreeSpecies::parrot:
    case TreeSpecies::blackCat:
    case TreeSpecies::gingerCat:
    case TreeSpecies::grumpyCat:
    case TreeSpecies::yorkie:
    case TreeSpecies::foxTerrier:
    case TreeSpecies::goldenRetriever:
    case TreeSpecies::royalChihuahua:
    case TreeSpecies::capybara: return paintNoMatureDrawing;
    }
    // clang-format on
    return paintNoMatureDrawing;
}

} // namespace IllustratedTree

void paintIllustratedTree(QPainter& painter, const QRectF& box, const IllustratedTreeParams& params)
{
    if (!(box.width() > 0) || !(box.height() > 0))
        return;
    painter.save();
    painter.setTransform(MatureFrame::groundTransform(box), true);
    IllustratedTree::builder(params.species)(painter, params);
    painter.restore();
}

} // namespace wren

#include "Features/Focus/Art/IllustratedTree.h"

#include "Features/Focus/Art/MatureFrame.h"
#include "Features/Focus/Art/RoundTrees.h"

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
    case TreeSpecies::daisy: return paintNoMatureDrawing;
    case TreeSpecies::tulip: return paintNoMatureDrawing;
    case TreeSpecies::sunflower: return paintNoMatureDrawing;
    case TreeSpecies::lavender: return paintNoMatureDrawing;
    // Fruit and vegetable plants.
    case TreeSpecies::tomato: return paintNoMatureDrawing;
    case TreeSpecies::pumpkin: return paintNoMatureDrawing;
    case TreeSpecies::grapevine: return paintNoMatureDrawing;
    case TreeSpecies::carrot: return paintNoMatureDrawing;
    case TreeSpecies::strawberry: return paintNoMatureDrawing;
    // Trees of their own shape.
    case TreeSpecies::pine: return paintNoMatureDrawing;
    case TreeSpecies::palm: return paintNoMatureDrawing;
    case TreeSpecies::willow: return paintNoMatureDrawing;
    case TreeSpecies::birch: return paintNoMatureDrawing;
    case TreeSpecies::baobab: return paintNoMatureDrawing;
    case TreeSpecies::elder: return paintNoMatureDrawing;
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

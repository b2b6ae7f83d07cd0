/*
 * Sorts species by the kind of young stage they have, using two explicit lists that share no
 * species. Both switches end in a default of false, so a species added to the enum belongs to
 * neither group until it is listed here.
 */
#include "Features/Focus/Art/YoungStageGroups.h"

namespace wren {

bool growsFromSapling(TreeSpecies species)
{
    switch (species) {
    case TreeSpecies::oak:
    case TreeSpecies::pine:
    case TreeSpecies::cherry:
    case TreeSpecies::apple:
    case TreeSpecies::birch:
    case TreeSpecies::maple:
    case TreeSpecies::ginkgo:
    case TreeSpecies::palm:
    case TreeSpecies::jacaranda:
    case TreeSpecies::willow:
    case TreeSpecies::baobab:
    case TreeSpecies::elder:
        return true;
    default:
        return false;
    }
}

bool growsFromRosette(TreeSpecies species)
{
    switch (species) {
    case TreeSpecies::daisy:
    case TreeSpecies::tulip:
    case TreeSpecies::sunflower:
    case TreeSpecies::carrot:
    case TreeSpecies::lavender:
    case TreeSpecies::strawberry:
        return true;
    default:
        return false;
    }
}

} // namespace wren

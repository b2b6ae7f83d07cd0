#pragma once

#include "WrenCore/EnumText.h"
#include "WrenCore/Focus/TreeSpecies.h"

#include <QHashFunctions>
#include <QString>
#include <QStringView>

#include <array>
#include <optional>

namespace wren {

/// The animal species, in the order whose index seeds each animal's drawing. Each raw value is the case name,
/// which is also the raw value of the `TreeSpecies` of the same name.
enum class AnimalKind {
    bee,
    bunny,
    parrot,
    blackCat,
    gingerCat,
    grumpyCat,
    yorkie,
    foxTerrier,
    goldenRetriever,
    royalChihuahua,
    capybara,
};

inline constexpr std::array<AnimalKind, 11> allAnimalKinds = {AnimalKind::bee,
                                                              AnimalKind::bunny,
                                                              AnimalKind::parrot,
                                                              AnimalKind::blackCat,
                                                              AnimalKind::gingerCat,
                                                              AnimalKind::grumpyCat,
                                                              AnimalKind::yorkie,
                                                              AnimalKind::foxTerrier,
                                                              AnimalKind::goldenRetriever,
                                                              AnimalKind::royalChihuahua,
                                                              AnimalKind::capybara};

/// The raw value ("bee" ... "capybara").
QString toString(AnimalKind kind);
/// Exact, case-sensitive match against the eleven raw values; a plant species' raw value gives none.
template <> std::optional<AnimalKind> fromString<AnimalKind>(QStringView raw);

/// The animal `species` is, if it is one: the program's one test of whether a species is drawn as an animal.
std::optional<AnimalKind> animalKind(TreeSpecies species);

inline size_t qHash(AnimalKind value, size_t seed = 0) noexcept
{
    return ::qHash(static_cast<int>(value), seed);
}

} // namespace wren

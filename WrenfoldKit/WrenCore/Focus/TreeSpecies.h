#pragma once

#include "WrenCore/EnumText.h"
#include "WrenCore/Focus/PlantKind.h"

#include <QList>
#include <QHashFunctions>
#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <array>
#include <optional>
#include <span>
#include <string_view>

namespace wren {

/// Everything that can grow in a focus session, in order of rising price. The raw value (what every store and
/// file holds) is the case name exactly.
enum class TreeSpecies {
    oak,
    daisy,
    bee,
    tulip,
    tomato,
    sunflower,
    carrot,
    lavender,
    strawberry,
    pine,
    bunny,
    pumpkin,
    parrot,
    cherry,
    apple,
    blackCat,
    gingerCat,
    birch,
    grapevine,
    grumpyCat,
    maple,
    yorkie,
    ginkgo,
    foxTerrier,
    palm,
    goldenRetriever,
    jacaranda,
    royalChihuahua,
    willow,
    baobab,
    capybara,
    elder,
};

/// One row of the species table.
struct TreeSpeciesInfo
{
    TreeSpecies species;
    std::string_view rawValue;
    std::string_view name;
    qint64 price;
    PlantKind kind;
};

/// The species table in declaration order: row i describes the species whose underlying value is i.
inline constexpr std::array<TreeSpeciesInfo, 32> treeSpeciesTable = {{
    {TreeSpecies::oak, "oak", "Oak", 0, PlantKind::tree},
    {TreeSpecies::daisy, "daisy", "Daisy", 20, PlantKind::flower},
    {TreeSpecies::bee, "bee", "Bee", 30, PlantKind::animal},
    {TreeSpecies::tulip, "tulip", "Tulip", 35, PlantKind::flower},
    {TreeSpecies::tomato, "tomato", "Tomato", 40, PlantKind::vegetable},
    {TreeSpecies::sunflower, "sunflower", "Sunflower", 50, PlantKind::flower},
    {TreeSpecies::carrot, "carrot", "Carrot", 60, PlantKind::vegetable},
    {TreeSpecies::lavender, "lavender", "Lavender", 75, PlantKind::flower},
    {TreeSpecies::strawberry, "strawberry", "Strawberry", 90, PlantKind::fruit},
    {TreeSpecies::pine, "pine", "Pine", 100, PlantKind::tree},
    {TreeSpecies::bunny, "bunny", "Bunny", 120, PlantKind::animal},
    {TreeSpecies::pumpkin, "pumpkin", "Pumpkin", 150, PlantKind::vegetable},
    {TreeSpecies::parrot, "parrot", "Parrot", 200, PlantKind::animal},
    {TreeSpecies::cherry, "cherry", "Cherry Blossom", 250, PlantKind::tree},
    {TreeSpecies::apple, "apple", "Apple Tree", 275, PlantKind::fruit},
    {TreeSpecies::blackCat, "blackCat", "Black Cat", 300, PlantKind::animal},
    {TreeSpecies::gingerCat, "gingerCat", "Ginger Cat", 325, PlantKind::animal},
    {TreeSpecies::birch, "birch", "Birch", 350, PlantKind::tree},
    {TreeSpecies::grapevine, "grapevine", "Grapevine", 400, PlantKind::fruit},
    {TreeSpecies::grumpyCat, "grumpyCat", "Grumpy Tabby", 425, PlantKind::animal},
    {TreeSpecies::maple, "maple", "Maple", 500, PlantKind::tree},
    {TreeSpecies::yorkie, "yorkie", "Yorkie", 550, PlantKind::animal},
    {TreeSpecies::ginkgo, "ginkgo", "Ginkgo", 650, PlantKind::tree},
    {TreeSpecies::foxTerrier, "foxTerrier", "Fox Terrier", 700, PlantKind::animal},
    {TreeSpecies::palm, "palm", "Palm", 800, PlantKind::tree},
    {TreeSpecies::goldenRetriever, "goldenRetriever", "Golden Retriever", 900, PlantKind::animal},
    {TreeSpecies::jacaranda, "jacaranda", "Jacaranda", 1000, PlantKind::tree},
    {TreeSpecies::royalChihuahua, "royalChihuahua", "Royal Chihuahua", 1100, PlantKind::animal},
    {TreeSpecies::willow, "willow", "Willow", 1200, PlantKind::tree},
    {TreeSpecies::baobab, "baobab", "Baobab", 1500, PlantKind::tree},
    {TreeSpecies::capybara, "capybara", "Capybara", 2500, PlantKind::animal},
    {TreeSpecies::elder, "elder", "Ancient Elder", 5000, PlantKind::tree},
}};

/// The table row of `species`.
constexpr const TreeSpeciesInfo& speciesInfo(TreeSpecies species)
{
    return treeSpeciesTable[static_cast<size_t>(species)];
}

/// All 32 species in declaration order.
inline constexpr std::array<TreeSpecies, 32> allTreeSpecies = [] {
    std::array<TreeSpecies, 32> all{};
    for (size_t i = 0; i < all.size(); ++i)
        all[i] = treeSpeciesTable[i].species;
    return all;
}();

/// The species selected before the user picks one, and the fallback for a stored text that names none.
constexpr TreeSpecies defaultSpecies()
{
    return TreeSpecies::oak;
}

/// So the values can be QSet elements and QHash keys.
inline size_t qHash(TreeSpecies value, size_t seed = 0) noexcept
{
    return ::qHash(static_cast<int>(value), seed);
}

/// The raw value (the case name), e.g. "royalChihuahua".
QString toString(TreeSpecies species);
/// Exact, case-sensitive match against the 32 raw values; display names, "" and "welcome-bonus" give none.
template<>
std::optional<TreeSpecies> fromString<TreeSpecies>(QStringView raw);

/// The display name, e.g. "Cherry Blossom".
QString speciesName(TreeSpecies species);
/// Coins; only oak is free.
constexpr qint64 speciesPrice(TreeSpecies species)
{
    return speciesInfo(species).price;
}
constexpr PlantKind speciesKind(TreeSpecies species)
{
    return speciesInfo(species).kind;
}
/// The one legendary species, which the shop lists apart and the art gives its own glow.
constexpr bool isLegendary(TreeSpecies species)
{
    return species == TreeSpecies::elder;
}
/// Free species are owned by everybody.
constexpr bool isFree(TreeSpecies species)
{
    return speciesInfo(species).price == 0;
}

/// Every species whose kind is in `kinds`, in declaration order; repeated kinds add nothing.
QList<TreeSpecies> plantsOf(std::span<const PlantKind> kinds);
inline QList<TreeSpecies> plantsOf(std::initializer_list<PlantKind> kinds)
{
    return plantsOf(std::span<const PlantKind>(kinds.begin(), kinds.size()));
}

} // namespace wren

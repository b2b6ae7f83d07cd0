#pragma once

#include "WrenCore/EnumText.h"

#include <QList>
#include <QHashFunctions>
#include <QString>
#include <QStringView>

#include <array>
#include <optional>

namespace wren {

/// The coarse grouping of species that the shop tabs and the animal achievements use.
enum class PlantKind {
    tree,
    flower,
    fruit,
    vegetable,
    animal,
};

/// The five kinds in declaration order.
inline constexpr std::array<PlantKind, 5> allPlantKinds = {PlantKind::tree, PlantKind::flower, PlantKind::fruit,
                                                           PlantKind::vegetable, PlantKind::animal};

/// The raw value, which equals the case name ("tree" ... "animal").
QString toString(PlantKind kind);
template<>
std::optional<PlantKind> fromString<PlantKind>(QStringView raw);

/// "Trees", "Flowers", "Fruit", "Vegetables", "Animals".
QString sectionTitle(PlantKind kind);

/// The kinds of each shop tab, in tab order: trees; flowers; fruit and vegetables; animals.
QList<QList<PlantKind>> shopTabs();

/// So the values can be QSet elements and QHash keys.
inline size_t qHash(PlantKind value, size_t seed = 0) noexcept
{
    return ::qHash(static_cast<int>(value), seed);
}

} // namespace wren

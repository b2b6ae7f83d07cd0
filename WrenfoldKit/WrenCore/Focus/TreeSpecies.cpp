/*
 * Turns species into text and back and picks them by kind, all from treeSpeciesTable. Names come
 * from indexing a row by the species' value, while parsing and picking scan the rows, so the row
 * order checked here at compile time decides both.
 */
#include "WrenCore/Focus/TreeSpecies.h"

#include <algorithm>

namespace wren {

namespace {

constexpr bool tableInDeclarationOrder()
{
    for (size_t i = 0; i < treeSpeciesTable.size(); ++i) {
        if (static_cast<size_t>(treeSpeciesTable[i].species) != i)
            return false;
    }
    // The loop alone would accept a table that lacks its last rows. This holds only while elder is
    // the last enumerator: 31 + 1 == 32.
    return static_cast<size_t>(TreeSpecies::elder) + 1 == treeSpeciesTable.size();
}
static_assert(tableInDeclarationOrder(), "treeSpeciesTable must list every species in declaration order");

QString fromView(std::string_view text)
{
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

QString toString(TreeSpecies species)
{
    return fromView(speciesInfo(species).rawValue);
}

template<>
std::optional<TreeSpecies> fromString<TreeSpecies>(QStringView raw)
{
    for (const TreeSpeciesInfo& row : treeSpeciesTable) {
        if (raw == QLatin1String(row.rawValue.data(), static_cast<qsizetype>(row.rawValue.size())))
            return row.species;
    }
    return std::nullopt;
}

QString speciesName(TreeSpecies species)
{
    return fromView(speciesInfo(species).name);
}

QList<TreeSpecies> plantsOf(std::span<const PlantKind> kinds)
{
    QList<TreeSpecies> result;
    for (const TreeSpeciesInfo& row : treeSpeciesTable) {
        if (std::find(kinds.begin(), kinds.end(), row.kind) != kinds.end())
            result.append(row.species);
    }
    return result;
}

} // namespace wren

/*
 * Turns animal kinds into their raw text and back, and uses that text to decide whether a plant
 * species is an animal. A new kind needs both a case in the switch and an entry in
 * `allAnimalKinds`, the candidates for parsing.
 */
#include "Features/Focus/Art/AnimalKind.h"

namespace wren {

QString toString(AnimalKind kind)
{
    switch (kind) {
    case AnimalKind::bee:
        return QStringLiteral("bee");
    case AnimalKind::bunny:
        return QStringLiteral("bunny");
    case AnimalKind::parrot:
        return QStringLiteral("parrot");
    case AnimalKind::blackCat:
        return QStringLiteral("blackCat");
    case AnimalKind::gingerCat:
        return QStringLiteral("gingerCat");
    case AnimalKind::grumpyCat:
        return QStringLiteral("grumpyCat");
    case AnimalKind::yorkie:
        return QStringLiteral("yorkie");
    case AnimalKind::foxTerrier:
        return QStringLiteral("foxTerrier");
    case AnimalKind::goldenRetriever:
        return QStringLiteral("goldenRetriever");
    case AnimalKind::royalChihuahua:
        return QStringLiteral("royalChihuahua");
    case AnimalKind::capybara:
        return QStringLiteral("capybara");
    }
    // An enumerator without a case would land here, which is undefined behaviour in release
    // builds.
    Q_UNREACHABLE();
    return {};
}

template <> std::optional<AnimalKind> fromString<AnimalKind>(QStringView raw)
{
    return fromStringAmong<AnimalKind>(raw, allAnimalKinds);
}

std::optional<AnimalKind> animalKind(TreeSpecies species)
{
    // Matched by text, not by number, so reordering either enum changes nothing here.
    return fromString<AnimalKind>(toString(species));
}

} // namespace wren

/*
 * Maps each plant kind to its raw text and section title, parses raw text back, and groups the
 * kinds into shop tabs.
 */
#include "WrenCore/Focus/PlantKind.h"

namespace wren {

QString toString(PlantKind kind)
{
    switch (kind) {
    case PlantKind::tree:
        return QStringLiteral("tree");
    case PlantKind::flower:
        return QStringLiteral("flower");
    case PlantKind::fruit:
        return QStringLiteral("fruit");
    case PlantKind::vegetable:
        return QStringLiteral("vegetable");
    case PlantKind::animal:
        return QStringLiteral("animal");
    }
    // Every enumerator returns above, and reaching this point is undefined behaviour, so a new
    // kind needs its own case here and in sectionTitle.
    Q_UNREACHABLE();
    return {};
}

template<>
std::optional<PlantKind> fromString<PlantKind>(QStringView raw)
{
    return fromStringAmong<PlantKind>(raw, allPlantKinds);
}

QString sectionTitle(PlantKind kind)
{
    switch (kind) {
    case PlantKind::tree:
        return QStringLiteral("Trees");
    case PlantKind::flower:
        return QStringLiteral("Flowers");
    case PlantKind::fruit:
        return QStringLiteral("Fruit");
    case PlantKind::vegetable:
        return QStringLiteral("Vegetables");
    case PlantKind::animal:
        return QStringLiteral("Animals");
    }
    Q_UNREACHABLE();
    return {};
}

QList<QList<PlantKind>> shopTabs()
{
    // Fruit and vegetables share a tab, so a tab index is not an enum value: animal is 4 but sits
    // at index 3.
    return {{PlantKind::tree}, {PlantKind::flower}, {PlantKind::fruit, PlantKind::vegetable}, {PlantKind::animal}};
}

} // namespace wren

#pragma once

#include "WrenCore/ItemGroup.h"

#include <QHash>
#include <QList>
#include <QUuid>

/// Every course by its id, so old sessions still find a course that has since been archived.
namespace wren::CourseLookup {

/// The active courses, then the archived ones whose id is not taken yet: between two deliveries a course can
/// stand in both lists, and the active one wins, as `LibraryModel::findGroup` has it.
QHash<QUuid, ItemGroup> build(const QList<ItemGroup>& active, const QList<ItemGroup>& archived);

} // namespace wren::CourseLookup

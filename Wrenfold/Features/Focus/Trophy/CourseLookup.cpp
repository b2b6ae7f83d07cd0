/*
 * Merges both course lists into one hash, active courses first.
 */
#include "Features/Focus/Trophy/CourseLookup.h"

namespace wren::CourseLookup {

QHash<QUuid, ItemGroup> build(const QList<ItemGroup>& active, const QList<ItemGroup>& archived)
{
    QHash<QUuid, ItemGroup> lookup;
    lookup.reserve(active.size() + archived.size());
    for (const ItemGroup& group : active)
        lookup.insert(group.id, group);
    for (const ItemGroup& group : archived) {
        // insert() replaces an existing value, so this test is what lets the active course win.
        if (!lookup.contains(group.id))
            lookup.insert(group.id, group);
    }
    return lookup;
}

} // namespace wren::CourseLookup

/*
 * Tests an item against two pickers joined by "and"; an unset picker lets everything through.
 */
#include "WrenCore/ItemFilter.h"

namespace wren {

bool ItemFilter::matches(const Item& item) const
{
    if (!kinds.empty() && !kinds.contains(item.kind))
        return false;
    if (!groupID)
        return true;
    return item.groupID == groupID;
}

} // namespace wren

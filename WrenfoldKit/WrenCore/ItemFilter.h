#pragma once

#include "WrenCore/Item.h"

#include <QUuid>

#include <optional>
#include <set>

namespace wren {

/// The task list's kind and course pickers.
struct ItemFilter
{
    std::set<Item::Kind> kinds;   // empty: every kind
    std::optional<QUuid> groupID; // absent: every course

    /// An item without a course never matches a filter for a course.
    bool matches(const Item& item) const;

    bool operator==(const ItemFilter&) const = default;
};

} // namespace wren

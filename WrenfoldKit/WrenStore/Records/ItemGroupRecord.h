/*
 * Describes how an ItemGroup is stored under its id, for the generic statements of RecordOps and
 * Query.
 */
#pragma once

#include "WrenCore/ItemGroup.h"
#include "WrenStore/Records/Record.h"
#include "WrenStore/Records/StoredForm.h"

#include <array>
#include <tuple>

namespace wren {

class Row;

/// ItemGroup rows of the table "itemGroup".
template<>
struct Record<ItemGroup>
{
    static constexpr const char* databaseTableName = "itemGroup";
    static constexpr const auto& columns = ItemGroup::fieldNames;
    static constexpr std::array keyColumns{"id"};
    using Key = QUuid;

    static auto values(const ItemGroup& group)
    {
        using StoredForm::store;
        // A new field needs its value here at the same position as in fieldNames, and its own read
        // in fromRow, which no compile-time check asks for.
        return std::make_tuple(store(group.id), store(group.name), store(group.code), store(group.colorSlot),
                               store(group.sortOrder), store(group.createdAt), store(group.archivedAt));
    }
    static auto keyValues(const Key& id) { return std::make_tuple(StoredForm::store(id)); }
    static ItemGroup fromRow(const Row& row);
};

} // namespace wren

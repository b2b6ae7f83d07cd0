/*
 * Describes how an Item is stored under its id. Writes send all fifteen values at once, so a
 * caller changing one field has to pass a record whose other fields are current.
 */
#pragma once

#include "WrenCore/Item.h"
#include "WrenStore/Records/Record.h"
#include "WrenStore/Records/StoredForm.h"

#include <array>
#include <tuple>

namespace wren {

class Row;

/// Item rows of the table "item".
template<>
struct Record<Item>
{
    static constexpr const char* databaseTableName = "item";
    static constexpr const auto& columns = Item::fieldNames;
    static constexpr std::array keyColumns{"id"};
    using Key = QUuid;

    static auto values(const Item& item)
    {
        using StoredForm::store;
        // The tuple follows Item::fieldNames. Neighbours such as createdAt and updatedAt have the
        // same type, so swapping them compiles and stores each date in the other's column.
        return std::make_tuple(store(item.id), store(item.kind), store(item.title), store(item.notes),
                               store(item.groupID), store(item.dueAt), store(item.dueHasTime), store(item.priority),
                               store(item.weight), store(item.location), store(item.completedAt), store(item.sourceID),
                               store(item.createdAt), store(item.updatedAt), store(item.deletedAt));
    }
    static auto keyValues(const Key& id) { return std::make_tuple(StoredForm::store(id)); }
    static Item fromRow(const Row& row);
};

} // namespace wren

/*
 * Describes how a HabitTick is stored, keyed by habit and day, with kind and source as the columns
 * that can change.
 */
#pragma once

#include "WrenCore/Habits/HabitTick.h"
#include "WrenStore/Records/Record.h"
#include "WrenStore/Records/StoredForm.h"

#include <array>
#include <tuple>

namespace wren {

class Row;

/// HabitTick rows of the table "habitTick".
template<>
struct Record<HabitTick>
{
    static constexpr const char* databaseTableName = "habitTick";
    static constexpr const auto& columns = HabitTick::fieldNames;
    // An upsert for a habit and day already present overwrites kind and source instead of adding a
    // row. Key and keyValues must keep this order.
    static constexpr std::array keyColumns{"habitID", "day"};
    using Key = std::tuple<QUuid, QString>;

    static auto values(const HabitTick& tick)
    {
        using StoredForm::store;
        return std::make_tuple(store(tick.habitID), store(tick.day), store(tick.kind), store(tick.source));
    }
    static auto keyValues(const Key& key)
    {
        using StoredForm::store;
        return std::make_tuple(store(std::get<0>(key)), store(std::get<1>(key)));
    }
    static HabitTick fromRow(const Row& row);
};

} // namespace wren

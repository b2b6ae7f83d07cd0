/*
 * Ties a HabitPromptAnswer to its two-column row, whose key is the habit and the day together.
 */
#pragma once

#include "WrenCore/Habits/HabitPromptAnswer.h"
#include "WrenStore/Records/Record.h"
#include "WrenStore/Records/StoredForm.h"

#include <array>
#include <tuple>

namespace wren {

class Row;

/// HabitPromptAnswer rows of the table "habitPromptAnswer".
template<>
struct Record<HabitPromptAnswer>
{
    static constexpr const char* databaseTableName = "habitPromptAnswer";
    static constexpr const auto& columns = HabitPromptAnswer::fieldNames;
    // Both fields form the key, so update has no other column to set and upsert leaves an existing
    // pair as it is.
    static constexpr std::array keyColumns{"habitID", "day"};
    using Key = std::tuple<QUuid, QString>;

    static auto values(const HabitPromptAnswer& answer)
    {
        using StoredForm::store;
        return std::make_tuple(store(answer.habitID), store(answer.day));
    }
    static auto keyValues(const Key& key)
    {
        using StoredForm::store;
        // Same order as keyColumns: habitID binds to ?1, day to ?2.
        return std::make_tuple(store(std::get<0>(key)), store(std::get<1>(key)));
    }
    static HabitPromptAnswer fromRow(const Row& row);
};

} // namespace wren

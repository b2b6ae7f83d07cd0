/*
 * Describes how a Habit is stored under its id: the write tuple, the key tuple and the read back,
 * which RecordOps and Query use to build, bind and decode their statements.
 */
#pragma once

#include "WrenCore/Habits/Habit.h"
#include "WrenStore/Records/Record.h"
#include "WrenStore/Records/StoredForm.h"

#include <array>
#include <tuple>

namespace wren {

class Row;

/// Habit rows of the table "habit".
template<>
struct Record<Habit>
{
    static constexpr const char* databaseTableName = "habit";
    static constexpr const auto& columns = Habit::fieldNames;
    static constexpr std::array keyColumns{"id"};
    using Key = QUuid;

    static auto values(const Habit& habit)
    {
        using StoredForm::store;
        // Values bind by position, so weeklyTarget, the fourth, goes to ?4. Keep the order of
        // Habit::fieldNames: the static_assert in RecordOps compares only the counts.
        return std::make_tuple(store(habit.id), store(habit.name), store(habit.symbol), store(habit.weeklyTarget),
                               store(habit.minimumText), store(habit.calendarKeyword), store(habit.sortOrder),
                               store(habit.createdAt), store(habit.archivedAt), store(habit.focusMinutes));
    }
    static auto keyValues(const Key& id) { return std::make_tuple(StoredForm::store(id)); }
    static Habit fromRow(const Row& row);
};

} // namespace wren

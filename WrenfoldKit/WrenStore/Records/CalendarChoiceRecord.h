/*
 * Ties CalendarChoice to its table: `values` and `keyValues` turn C++ values into their stored
 * forms, and `fromRow` builds the record again from a row.
 */
#pragma once

#include "WrenCore/CalendarChoice.h"
#include "WrenStore/Records/Record.h"
#include "WrenStore/Records/StoredForm.h"

#include <array>
#include <tuple>

namespace wren {

class Row;

/// CalendarChoice rows of the table "calendarChoice".
template<>
struct Record<CalendarChoice>
{
    static constexpr const char* databaseTableName = "calendarChoice";
    // A reference to the type's own list, not a copy: a field name added there appears here at
    // once, and `values` and `fromRow` must then gain the same field.
    static constexpr const auto& columns = CalendarChoice::fieldNames;
    static constexpr std::array keyColumns{"calendarID"};
    using Key = QString;

    static auto values(const CalendarChoice& choice)
    {
        using StoredForm::store;
        return std::make_tuple(store(choice.calendarID), store(choice.isIncluded), store(choice.isLectures),
                               store(choice.groupID));
    }
    static auto keyValues(const Key& calendarID) { return std::make_tuple(StoredForm::store(calendarID)); }
    static CalendarChoice fromRow(const Row& row);
};

} // namespace wren

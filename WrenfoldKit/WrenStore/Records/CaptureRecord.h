/*
 * Ties Capture to its table, with stored forms going out through `values` and `keyValues` and
 * records coming back through `fromRow`.
 */
#pragma once

#include "WrenCore/Capture.h"
#include "WrenStore/Records/Record.h"
#include "WrenStore/Records/StoredForm.h"

#include <array>
#include <tuple>

namespace wren {

class Row;

/// Capture rows of the table "capture".
template<>
struct Record<Capture>
{
    static constexpr const char* databaseTableName = "capture";
    static constexpr const auto& columns = Capture::fieldNames;
    static constexpr std::array keyColumns{"id"};
    using Key = QUuid;

    static auto values(const Capture& capture)
    {
        using StoredForm::store;
        return std::make_tuple(store(capture.id), store(capture.text), store(capture.capturedAt), store(capture.itemID),
                               store(capture.kind));
    }
    // A tuple of one, to pair with the one name in `keyColumns`; a second key column would need a
    // second value here.
    static auto keyValues(const Key& id) { return std::make_tuple(StoredForm::store(id)); }
    static Capture fromRow(const Row& row);
};

} // namespace wren

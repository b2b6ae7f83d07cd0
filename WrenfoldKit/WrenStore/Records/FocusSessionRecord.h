/*
 * Ties FocusSession to its table, for writing through `values` and `keyValues` and for reading
 * through `fromRow`.
 */
#pragma once

#include "WrenCore/FocusSession.h"
#include "WrenStore/Records/Record.h"
#include "WrenStore/Records/StoredForm.h"

#include <array>
#include <tuple>

namespace wren {

class Row;

/// FocusSession rows of the table "focusSession".
template<>
struct Record<FocusSession>
{
    static constexpr const char* databaseTableName = "focusSession";
    static constexpr const auto& columns = FocusSession::fieldNames;
    static constexpr std::array keyColumns{"id"};
    using Key = QUuid;

    // The tuple carries no names, so position alone tells its values apart. Neighbours share a
    // type here: swapping `startedAt` with `endedAt`, or `plannedSeconds` with `focusedSeconds`,
    // would still compile.
    static auto values(const FocusSession& session)
    {
        using StoredForm::store;
        return std::make_tuple(store(session.id), store(session.startedAt), store(session.endedAt),
                               store(session.plannedSeconds), store(session.focusedSeconds), store(session.outcome),
                               store(session.coins), store(session.species), store(session.groupID));
    }
    static auto keyValues(const Key& id) { return std::make_tuple(StoredForm::store(id)); }
    static FocusSession fromRow(const Row& row);
};

} // namespace wren

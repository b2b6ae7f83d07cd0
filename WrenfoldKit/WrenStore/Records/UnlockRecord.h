/*
 * Maps an Unlock to its table, keyed by the species text: values and keyValues turn fields into
 * their stored forms, and fromRow turns a row back.
 */
#pragma once

#include "WrenCore/Unlock.h"
#include "WrenStore/Records/Record.h"
#include "WrenStore/Records/StoredForm.h"

#include <array>
#include <tuple>

namespace wren {

class Row;

/// Unlock rows of the table "unlock".
template<>
struct Record<Unlock>
{
    static constexpr const char* databaseTableName = "unlock";
    static constexpr const auto& columns = Unlock::fieldNames;
    static constexpr std::array keyColumns{"species"};
    using Key = QString;

    static auto values(const Unlock& unlock)
    {
        using StoredForm::store;
        // The tuple carries no column names, so the order of its elements matters.
        return std::make_tuple(store(unlock.species), store(unlock.price), store(unlock.unlockedAt));
    }
    static auto keyValues(const Key& species) { return std::make_tuple(StoredForm::store(species)); }
    static Unlock fromRow(const Row& row);
};

} // namespace wren

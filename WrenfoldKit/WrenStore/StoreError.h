#pragma once

#include "WrenCore/UserError.h"

namespace wren {

/// The store's refusal to open its data.
class StoreError : public UserError
{
public:
    enum class Kind {
        madeByNewerVersion, ///< the file records a migration this version does not know
        damaged,            ///< SQLite finds the file broken, or a table of the schema is gone
    };

    explicit StoreError(Kind kind);

    Kind kind() const { return m_kind; }

    bool operator==(const StoreError& other) const { return m_kind == other.m_kind; }

private:
    Kind m_kind;
};

} // namespace wren

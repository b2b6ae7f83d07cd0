#pragma once

#include "WrenStore/AppDatabase.h"

#include "support/WrenTest.h"

#include <utility>

namespace wren::test {

/// A fixture with a fresh, fully migrated in-memory database and shortcuts to its writer.
class InMemoryStoreTest : public ::testing::Test
{
protected:
    template<class F>
    auto write(F&& fn)
    {
        return m_db.writer().write(std::forward<F>(fn));
    }
    template<class F>
    auto read(F&& fn)
    {
        return m_db.writer().read(std::forward<F>(fn));
    }

    AppDatabase m_db = AppDatabase::inMemory();
};

} // namespace wren::test

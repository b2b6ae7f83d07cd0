#pragma once

#include <cstdint>

namespace wren::test {

/// Counts calls of the global operator new on the calling thread. Only executables that link the
/// WrenAllocationCounter library replace operator new; elsewhere these functions are not defined.
/// Per thread, so allocations of Qt's or GoogleTest's other threads never show up.
namespace AllocationCounter {

std::uint64_t count() noexcept;

} // namespace AllocationCounter

/// Allocations on this thread since construction: `AllocationScope scope; work(); EXPECT_EQ(scope.count(), 0u);`
class AllocationScope
{
public:
    AllocationScope() noexcept : m_start(AllocationCounter::count()) {}
    std::uint64_t count() const noexcept { return AllocationCounter::count() - m_start; }

private:
    std::uint64_t m_start;
};

} // namespace wren::test

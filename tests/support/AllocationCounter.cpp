// Replaces the global operator new and delete with counting versions over malloc and free. Linked only into
// the executables that check real-time code for allocations (library WrenAllocationCounter).

#include "support/AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace {

// Starts from a constant, so no initialiser has to run before the first operator new reads it.
thread_local std::uint64_t t_allocations = 0;

// Counts before it asks malloc, so a failed attempt counts too. The operators call this directly
// and not one another, so one new adds one.
void* allocate(std::size_t size)
{
    ++t_allocations;
    // malloc(0) may return null, which would look like a failure here, while operator new must
    // return a real pointer for size 0.
    if (void* p = std::malloc(size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}

void* allocateAligned(std::size_t size, std::align_val_t alignment)
{
    ++t_allocations;
    // The size is rounded up to the next multiple: 20 bytes aligned to 16 give (20 + 15) / 16 * 16
    // = 32. Size 0 stays 0 and is replaced by one full alignment below.
    const auto align = static_cast<std::size_t>(alignment);
    // aligned_alloc wants a size that is a multiple of the alignment.
    const std::size_t rounded = (size + align - 1) / align * align;
    if (void* p = std::aligned_alloc(align, rounded == 0 ? align : rounded))
        return p;
    throw std::bad_alloc();
}

} // namespace

namespace wren::test::AllocationCounter {

// The total only grows and is never reset, so callers compare two readings taken on the same
// thread.
std::uint64_t count() noexcept
{
    return t_allocations;
}

} // namespace wren::test::AllocationCounter

void* operator new(std::size_t size)
{
    return allocate(size);
}

void* operator new[](std::size_t size)
{
    return allocate(size);
}

// This form reports failure as null. The exception has to be caught here, since one leaving a
// noexcept function ends the program.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    try {
        return allocate(size);
    } catch (...) {
        return nullptr;
    }
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    try {
        return allocate(size);
    } catch (...) {
        return nullptr;
    }
}

// The language picks this form for types aligned more strictly than plain new guarantees.
void* operator new(std::size_t size, std::align_val_t alignment)
{
    return allocateAligned(size, alignment);
}

void* operator new[](std::size_t size, std::align_val_t alignment)
{
    return allocateAligned(size, alignment);
}

void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    try {
        return allocateAligned(size, alignment);
    } catch (...) {
        return nullptr;
    }
}

void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    try {
        return allocateAligned(size, alignment);
    } catch (...) {
        return nullptr;
    }
}

// Frees are not counted. Memory from the operators above comes from malloc or aligned_alloc, and
// free takes both, so all forms of delete can share it.
void operator delete(void* p) noexcept
{
    std::free(p);
}

void operator delete[](void* p) noexcept
{
    std::free(p);
}

// The size is not needed, as free finds the block by its pointer.
void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}

void operator delete[](void* p, std::size_t) noexcept
{
    std::free(p);
}

// Called when a constructor throws after the matching nothrow new.
void operator delete(void* p, const std::nothrow_t&) noexcept
{
    std::free(p);
}

void operator delete[](void* p, const std::nothrow_t&) noexcept
{
    std::free(p);
}

void operator delete(void* p, std::align_val_t) noexcept
{
    std::free(p);
}

void operator delete[](void* p, std::align_val_t) noexcept
{
    std::free(p);
}

void operator delete(void* p, std::size_t, std::align_val_t) noexcept
{
    std::free(p);
}

void operator delete[](void* p, std::size_t, std::align_val_t) noexcept
{
    std::free(p);
}

void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept
{
    std::free(p);
}

void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept
{
    std::free(p);
}

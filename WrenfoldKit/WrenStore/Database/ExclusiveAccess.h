#pragma once

#include <atomic>
#include <mutex>
#include <thread>

namespace wren {

/// Holds a connection's mutex for one access and remembers the thread holding it, so that an access nested in
/// another on the same thread (which would wait on itself forever) fails with an error instead.
class ExclusiveAccess
{
public:
    ExclusiveAccess(std::mutex& mutex, std::atomic<std::thread::id>& owner);
    ~ExclusiveAccess();

    ExclusiveAccess(const ExclusiveAccess&) = delete;
    ExclusiveAccess& operator=(const ExclusiveAccess&) = delete;

private:
    std::atomic<std::thread::id>& m_owner;
    std::unique_lock<std::mutex> m_lock;
};

} // namespace wren

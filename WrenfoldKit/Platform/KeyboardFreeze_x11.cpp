#include "Platform/KeyboardFreeze.h"

#include <xcb/xcb.h>

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>

namespace wren {

struct KeyboardFreeze::State
{
    xcb_connection_t* connection = nullptr;
    std::chrono::milliseconds safety{};
    std::mutex mutex;
    std::condition_variable changed;
    /// Counts the freezes: a handle lets go of its own freeze only, never of one a later press made.
    std::uint64_t freezes = 0;
    std::optional<std::chrono::steady_clock::time_point> safetyEnds;
    bool ending = false;

    /// With `mutex` held. The connection is thread-safe; the request goes out before this returns.
    void thawLocked()
    {
        safetyEnds.reset();
        xcb_allow_events(connection, XCB_ALLOW_ASYNC_KEYBOARD, XCB_CURRENT_TIME);
        xcb_flush(connection);
    }

    void thaw(std::uint64_t freeze)
    {
        std::lock_guard lock(mutex);
        if (freeze == freezes && safetyEnds)
            thawLocked();
    }

    void watch()
    {
        std::unique_lock lock(mutex);
        while (!ending) {
            if (!safetyEnds) {
                changed.wait(lock);
            } else if (changed.wait_until(lock, *safetyEnds) == std::cv_status::timeout && safetyEnds &&
                       std::chrono::steady_clock::now() >= *safetyEnds) {
                thawLocked();
            }
        }
    }
};

KeyboardFreeze::KeyboardFreeze(xcb_connection_t* connection, std::chrono::milliseconds safety)
    : m_state(std::make_shared<State>())
{
    m_state->connection = connection;
    m_state->safety = safety;
    // Its own thread: a main thread that hangs must not keep the desktop's keyboard.
    m_watcher = std::thread([state = m_state.get()] { state->watch(); });
}

KeyboardFreeze::~KeyboardFreeze()
{
    {
        std::lock_guard lock(m_state->mutex);
        if (m_state->safetyEnds)
            m_state->thawLocked();
        m_state->ending = true;
        m_state->changed.notify_all();
    }
    m_watcher.join();
}

HeldKeys KeyboardFreeze::frozen()
{
    std::uint64_t freeze = 0;
    {
        std::lock_guard lock(m_state->mutex);
        freeze = ++m_state->freezes;
        m_state->safetyEnds = std::chrono::steady_clock::now() + m_state->safety;
        m_state->changed.notify_all();
    }
    return HeldKeys([weak = std::weak_ptr<State>(m_state), freeze] {
        if (const std::shared_ptr<State> state = weak.lock())
            state->thaw(freeze);
    });
}

} // namespace wren

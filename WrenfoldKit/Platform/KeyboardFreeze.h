#pragma once

#include "Platform/HeldKeys.h"

#include <chrono>
#include <memory>
#include <thread>

struct xcb_connection_t;

namespace wren {

/// The keyboard as a key grab taken in synchronous mode leaves it: the X server freezes it at the grab's press and
/// queues every key after it until the grabbing client lets it go on, and the keys then go where the focus is at
/// that moment. A freeze that nothing lets go of within `safety` (the app hung, or the window manager never gave
/// the focus it was asked for) is let go of from a thread of its own, so the desktop's typing stops no longer.
class KeyboardFreeze
{
public:
    /// `connection` is the one whose grab freezes the keyboard, and outlives this.
    KeyboardFreeze(xcb_connection_t* connection, std::chrono::milliseconds safety);
    /// Lets go of a freeze that is still on.
    ~KeyboardFreeze();

    KeyboardFreeze(const KeyboardFreeze&) = delete;
    KeyboardFreeze& operator=(const KeyboardFreeze&) = delete;

    /// The server froze the keyboard at a press of the grab just read: the keys it holds, let through by the handle
    /// (once, and only while this freeze is the latest) or by the safety.
    HeldKeys frozen();

private:
    struct State;
    std::shared_ptr<State> m_state;
    std::thread m_watcher;
};

} // namespace wren

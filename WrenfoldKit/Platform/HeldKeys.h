#pragma once

#include <functional>
#include <utility>

namespace wren {

/// The keys typed after a press of the global hot key, which the desktop holds back until they are let through
/// to whichever window has the keyboard focus then (on X11 the key's grab freezes the keyboard at the X server).
/// Lets them through when it goes, so no path forgets them; empty where the desktop holds nothing.
class HeldKeys
{
public:
    HeldKeys() = default;
    explicit HeldKeys(std::function<void()> letThrough) : m_letThrough(std::move(letThrough)) {}
    HeldKeys(HeldKeys&& other) noexcept : m_letThrough(std::exchange(other.m_letThrough, {})) {}
    HeldKeys& operator=(HeldKeys&& other) noexcept
    {
        if (this != &other) {
            letThrough();
            m_letThrough = std::exchange(other.m_letThrough, {});
        }
        return *this;
    }
    HeldKeys(const HeldKeys&) = delete;
    HeldKeys& operator=(const HeldKeys&) = delete;
    ~HeldKeys() { letThrough(); }

    bool holding() const { return bool(m_letThrough); }
    /// Lets the keys go on; nothing after the first call.
    void letThrough()
    {
        if (auto letThrough = std::exchange(m_letThrough, {}))
            letThrough();
    }

private:
    std::function<void()> m_letThrough;
};

} // namespace wren

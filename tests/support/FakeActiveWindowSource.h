#pragma once

#include "Platform/ActiveWindowSource.h"

namespace wren::test {

/// An active window set by the test; `activate` changes it and announces the change, as a window manager would.
class FakeActiveWindowSource final : public ActiveWindowSource
{
public:
    bool isAvailable() const override { return available; }
    BackendAnswer answer() const override
    {
        return asking ? BackendAnswer::asking : available ? BackendAnswer::works : BackendAnswer::refused;
    }
    std::optional<WindowFacts> current() const override
    {
        ++reads;
        return window;
    }

    void activate(std::optional<WindowFacts> facts)
    {
        window = std::move(facts);
        Q_EMIT activeWindowChanged();
    }

    /// The desktop answers, or its service goes away (then no window is known any more).
    void setAvailable(bool isAvailable)
    {
        available = isAvailable;
        if (!available)
            window.reset();
        Q_EMIT answerChanged();
    }

    bool available = true;
    bool asking = false;
    std::optional<WindowFacts> window;
    mutable int reads = 0;
};

} // namespace wren::test

#pragma once

#include <functional>
#include <memory>

namespace wren {

/// Whether a model has heard once from every source it reads (each observation's first value, or its failure),
/// so that views can tell "still loading" from "empty": at start-up the window paints before any data arrives.
/// Main thread only; owned by the model whose sources it counts.
class FirstDeliveries
{
public:
    /// Counts one more source and returns the call that marks it delivered; calls after the first do nothing.
    /// The call must not outlive this object (the model's watches run their callbacks only while it lives).
    std::function<void()> expect();

    /// True once every expected source has delivered; false while none is expected yet.
    bool isComplete() const { return m_expected > 0 && m_delivered == m_expected; }

    /// Called once, when the last expected source delivers.
    std::function<void()> onComplete;

private:
    int m_expected = 0;
    int m_delivered = 0;
};

} // namespace wren

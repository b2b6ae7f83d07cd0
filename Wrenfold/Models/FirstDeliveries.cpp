/*
 * Hands out callbacks that each count once, and runs the completion hook when deliveries equal
 * expectations.
 */
#include "Models/FirstDeliveries.h"

namespace wren {

std::function<void()> FirstDeliveries::expect()
{
    ++m_expected;
    return [this, pending = std::make_shared<bool>(true)] {
        if (!*pending)
            return;
        *pending = false;
        if (++m_delivered == m_expected && onComplete)
            onComplete();
    };
}

} // namespace wren

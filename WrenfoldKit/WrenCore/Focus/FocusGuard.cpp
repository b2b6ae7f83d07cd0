/*
 * Keeps one optional time, when the front left the allowed apps, and derives the rest from it.
 * frontmostChanged sets or clears it, restartGrace moves it, and deadline and shouldFail only read
 * it.
 */
#include "WrenCore/Focus/FocusGuard.h"

#include <cmath>

namespace wren {

std::optional<Instant> FocusGuard::deadline() const
{
    if (!m_leftAt)
        return std::nullopt;
    return *m_leftAt + m_gracePeriod;
}

FocusGuard::Change FocusGuard::frontmostChanged(bool isAllowed, Instant now)
{
    if (isAllowed) {
        if (!m_leftAt)
            return Change::noChange();
        m_leftAt.reset();
        return Change::returned();
    }
    if (m_leftAt)
        return Change::noChange();
    m_leftAt = now;
    return Change::graceStarted(now + m_gracePeriod);
}

bool FocusGuard::shouldFail(Instant now) const
{
    return m_leftAt && now >= *m_leftAt + m_gracePeriod;
}

void FocusGuard::restartGrace(Instant now)
{
    // Without this check, a call while the front is allowed would start a grace.
    if (m_leftAt)
        m_leftAt = now;
}

std::optional<int> FocusGuard::beepNumber(double remaining)
{
    // Compared as a double before any conversion, so huge or NaN inputs never reach the integer.
    if (!(remaining > 0))
        return std::nullopt;
    // Rounding up turns 5.2 into 6 and 0.3 into 1, while 6.1 becomes 7 and gives no beep.
    const double rounded = std::ceil(remaining);
    if (!(rounded <= beepCount))
        return std::nullopt;
    return static_cast<int>(rounded);
}

} // namespace wren

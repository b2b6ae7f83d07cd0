#include "Platform/IdleNotices.h"

#include "WrenCore/Focus/IdleRule.h"

#include <algorithm>

namespace wren {

double IdleNotices::armSeconds()
{
    return IdleRule::graceOptions.front();
}

void IdleNotices::idled(double now)
{
    if (!m_idleSince)
        m_idleSince = now;
}

void IdleNotices::resumed()
{
    m_idleSince.reset();
}

double IdleNotices::seconds(double now) const
{
    if (!m_idleSince)
        return 0.0;
    // A clock read before the notice (never on a steady clock) still gives the timeout, never less.
    return m_armed + std::max(0.0, now - *m_idleSince);
}

} // namespace wren

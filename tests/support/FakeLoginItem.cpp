/*
 * Logs each request before deciding it, so refused ones count too; a one-time refusal is used up
 * first and goes before the lasting one.
 */
#include "support/FakeLoginItem.h"

#include <utility>

namespace wren::test {

std::optional<QString> FakeLoginItem::setEnabled(bool enabled)
{
    m_calls += enabled;
    if (const std::optional<QString> once = std::exchange(m_nextRefusal, std::nullopt))
        return failureMessage(*once);
    if (m_refusal)
        return failureMessage(*m_refusal);
    m_enabled = enabled;
    return std::nullopt;
}

} // namespace wren::test

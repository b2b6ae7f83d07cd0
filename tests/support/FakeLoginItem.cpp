#include "support/FakeLoginItem.h"

namespace wren::test {

std::optional<QString> FakeLoginItem::setEnabled(bool enabled)
{
    m_calls += enabled;
    if (m_refusal)
        return failureMessage(*m_refusal);
    m_enabled = enabled;
    return std::nullopt;
}

} // namespace wren::test

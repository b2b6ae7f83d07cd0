/*
 * Ties an observation to its handle: destruction and move assignment cancel the core held, while a
 * moved-from handle has none left to cancel.
 */
#include "WrenStore/Observation.h"

#include "WrenStore/ObservationCore.h"

namespace wren {

Observation::Observation(std::shared_ptr<ObservationCore> core) : m_core(std::move(core)) {}

Observation::~Observation()
{
    if (m_core)
        m_core->cancel();
}

Observation& Observation::operator=(Observation&& other) noexcept
{
    if (this != &other) {
        if (m_core)
            m_core->cancel();
        m_core = std::move(other.m_core);
    }
    return *this;
}

} // namespace wren

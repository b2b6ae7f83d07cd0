#pragma once

#include <memory>

namespace wren {

class ObservationCore;

/// The handle of a running observation (`AppDatabase::observe`). Destroying it, or assigning another handle to
/// it, stops the observation: from then on nothing is fetched for it and no value or failure is delivered, not
/// even one already on its way. Move-only; a default-constructed handle observes nothing.
class Observation
{
public:
    Observation() = default;
    explicit Observation(std::shared_ptr<ObservationCore> core);
    ~Observation();

    Observation(Observation&& other) noexcept = default;
    Observation& operator=(Observation&& other) noexcept;
    Observation(const Observation&) = delete;
    Observation& operator=(const Observation&) = delete;

private:
    std::shared_ptr<ObservationCore> m_core;
};

} // namespace wren

/*
 * Walks the set-up steps by adding or subtracting one on their raw values. Both directions end at
 * the range check in fromRaw, which relies on the raw values having no gaps.
 */
#include "WrenCore/SetupStep.h"

namespace wren {

namespace {

int raw(SetupStep step)
{
    return static_cast<int>(step);
}

} // namespace

template <> std::optional<SetupStep> fromRaw<SetupStep>(int value)
{
    if (value < raw(SetupStep::welcome) || value > raw(SetupStep::done))
        return std::nullopt;
    return static_cast<SetupStep>(value);
}

std::optional<SetupStep> nextStep(SetupStep step)
{
    // From done, 6 + 1 = 7 fails the range check and gives nothing.
    return fromRaw<SetupStep>(raw(step) + 1);
}

std::optional<SetupStep> previousStep(SetupStep step)
{
    return fromRaw<SetupStep>(raw(step) - 1);
}

std::optional<int> stepNumber(SetupStep step)
{
    if (step == SetupStep::welcome || step == SetupStep::done)
        return std::nullopt;
    return raw(step);
}

} // namespace wren

/*
 * Back-end that can tell nothing: it reads 0 seconds, the value for unknown, and answers refused
 * from the start.
 */
#include "Platform/IdleTime.h"

namespace wren {

namespace {

class NullIdleTime final : public IdleTime
{
public:
    double seconds() const override { return 0.0; }
    BackendAnswer answer() const override { return BackendAnswer::refused; }
};

} // namespace

std::unique_ptr<IdleTime> makeNullIdleTime()
{
    return std::make_unique<NullIdleTime>();
}

} // namespace wren

/*
 * Supplies the source used where logind can't be heard: it reports an unlocked screen and emits no
 * signal.
 */
#include "Platform/SessionEventsSource.h"

namespace wren {

namespace {

class NullSessionEventsSource final : public SessionEventsSource
{
public:
    bool isLocked() const override { return false; }
};

} // namespace

std::unique_ptr<SessionEventsSource> makeNullSessionEventsSource()
{
    return std::make_unique<NullSessionEventsSource>();
}

} // namespace wren

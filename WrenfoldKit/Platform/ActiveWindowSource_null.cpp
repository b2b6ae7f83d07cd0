/*
 * Provides the source for sessions where no window can be told: it reports itself unavailable,
 * gives no window and emits nothing.
 */
#include "Platform/ActiveWindowSource.h"

namespace wren {

namespace {

class NullActiveWindowSource final : public ActiveWindowSource
{
public:
    bool isAvailable() const override { return false; }
    std::optional<WindowFacts> current() const override { return std::nullopt; }
};

} // namespace

std::unique_ptr<ActiveWindowSource> makeNullActiveWindowSource()
{
    return std::make_unique<NullActiveWindowSource>();
}

} // namespace wren

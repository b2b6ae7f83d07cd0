/*
 * Supplies the source for desktops whose windows can't be listed, so callers get a valid object
 * instead of null.
 */
#include "Platform/RunningAppsSource.h"

namespace wren {

namespace {

class NullRunningAppsSource final : public RunningAppsSource
{
public:
    bool isAvailable() const override { return false; }
    QList<WindowFacts> windows() const override { return {}; }
};

} // namespace

std::unique_ptr<RunningAppsSource> makeNullRunningAppsSource()
{
    return std::make_unique<NullRunningAppsSource>();
}

} // namespace wren

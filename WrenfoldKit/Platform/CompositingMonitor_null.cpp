/*
 * Reports compositing as active and never emits a change, for sessions that get no X11 monitor.
 */
#include "Platform/CompositingMonitor.h"

namespace wren {

namespace {

class NullCompositingMonitor final : public CompositingMonitor
{
public:
    bool isActive() const override { return true; }
};

} // namespace

std::unique_ptr<CompositingMonitor> makeNullCompositingMonitor()
{
    return std::make_unique<NullCompositingMonitor>();
}

} // namespace wren

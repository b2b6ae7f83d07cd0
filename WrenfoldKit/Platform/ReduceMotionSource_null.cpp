/*
 * Gives a source whose answer is fixed at false and which never emits its change signal.
 */
#include "Platform/ReduceMotionSource.h"

namespace wren {

namespace {

class NullReduceMotionSource final : public ReduceMotionSource
{
public:
    bool reduceMotion() const override { return false; }
};

} // namespace

std::unique_ptr<ReduceMotionSource> makeNullReduceMotionSource()
{
    return std::make_unique<NullReduceMotionSource>();
}

} // namespace wren

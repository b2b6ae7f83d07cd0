#include "Platform/ReduceMotionSource.h"

namespace wren {

std::unique_ptr<ReduceMotionSource> makeReduceMotionSource()
{
    if (std::unique_ptr<ReduceMotionSource> source = makePortalReduceMotionSource())
        return source;
    return makeNullReduceMotionSource();
}

} // namespace wren

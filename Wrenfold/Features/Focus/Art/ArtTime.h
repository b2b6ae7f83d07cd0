#pragma once

#include "WrenCore/Instant.h"

namespace wren::ArtTime {

/// The animation time of the drawings at `instant`: seconds since 2001-01-01 00:00 UTC as a double (about 7.9e8
/// today; a float would lose the sines' phase).
constexpr double t(Instant instant)
{
    return instant.referenceSeconds();
}

} // namespace wren::ArtTime

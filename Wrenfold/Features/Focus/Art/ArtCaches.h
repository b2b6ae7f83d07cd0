#pragma once

#include <cstddef>

namespace wren::ArtCaches {

/// What each sprite cache keeps when a garden goes: the pieces of the plant last drawn (which the next screen
/// most likely shows again), not the growth steps and sizes of a whole session.
constexpr std::size_t restingBytes = std::size_t(2) << 20;

/// Lets go of the sprites the plant and weather drawings keep on this thread beyond the most recently used
/// `restingBytes` of each sprite cache (the still layers and the cloud, streak and flake sprites go entirely), and
/// hands the freed pages back to the system. A garden calls it when it goes, so a finished session's plant pieces
/// do not outlive its screens; the next frame that needs a piece draws it again.
void release();

} // namespace wren::ArtCaches

#pragma once

namespace wren::ArtCaches {

/// Lets go of every sprite the plant and weather drawings keep on this thread (the main thread's sprite caches,
/// the still layers, the cloud, streak and flake sprites) and hands the freed pages back to the system. A garden
/// calls it when it goes, so a finished session's plant pieces do not outlive its screens; the next frame that
/// needs a piece draws it again.
void release();

} // namespace wren::ArtCaches

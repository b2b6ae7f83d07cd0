#pragma once

#include <QImage>

namespace wren::CloudImage {

/// The one cloud picture every cloud reuses: five soft white puffs in a 140 × 60 point box, rendered once at
/// scale 2 on first use (thread-safe) and read-only after; its opacity is the mask the clouds are tinted through.
const QImage& image();

} // namespace wren::CloudImage

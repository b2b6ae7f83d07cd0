#pragma once

#include "Features/Focus/Art/Rgb.h"

namespace wren::SystemColors {

// The named colours the drawings use by role, fixed so that a drawing looks the same on every desktop.
inline constexpr Rgb yellow{1, 0.8, 0};
inline constexpr Rgb red{1, 0.231, 0.188};
inline constexpr Rgb brown{0.635, 0.518, 0.369};
inline constexpr Rgb white{1, 1, 1};
inline constexpr Rgb black{0, 0, 0};
/// Transparent black: the end of every fade to nothing.
inline constexpr Rgb clear{0, 0, 0, 0};

} // namespace wren::SystemColors

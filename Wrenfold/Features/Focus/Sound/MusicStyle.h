#pragma once

namespace wren {

/// The six styles of generated music; `MusicGenerator` holds the behaviour of each.
enum class MusicStyle {
    lofi,
    piano,
    jazz,
    acoustic,
    cinematic,
    synthwave,
};

} // namespace wren

#pragma once

namespace wren {

/// The eight sounds a `SynthVoice` can make.
enum class Timbre {
    piano,
    rhodes,
    pluck,
    bell,
    bass,
    synthBass,
    saw,
    strings,
};

} // namespace wren

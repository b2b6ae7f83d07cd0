#pragma once

namespace wren {

/// What the current audio output is; the background sound pauses when headphones are unplugged.
enum class OutputKind {
    speakers,
    headphones,
    other,
};

} // namespace wren

#pragma once

#include <QProcessEnvironment>

namespace wren {

namespace SoundServer {

/// Whether a PulseAudio server (PipeWire serves the protocol too) can be reached now: the benchmarks that play
/// sound skip without one. The app does not ask: its connection to the server comes up whenever the server does.
bool isReachable(const QProcessEnvironment& environment);

} // namespace SoundServer

} // namespace wren

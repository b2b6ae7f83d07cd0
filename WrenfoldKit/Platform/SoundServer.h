#pragma once

#include <QProcessEnvironment>

namespace wren {

namespace SoundServer {

/// Whether a PulseAudio server (PipeWire serves the protocol too) can be reached: Qt Multimedia plays through it
/// only, and without one it can play nothing and warns on first use, so the app takes the null back-ends instead.
bool isReachable(const QProcessEnvironment& environment);

} // namespace SoundServer

} // namespace wren

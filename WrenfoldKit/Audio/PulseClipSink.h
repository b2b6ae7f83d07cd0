#pragma once

#include "Audio/ClipSink.h"

namespace wren {

class PulseContext;
class PulseOutputs;

/// Clip streams (16-bit mono at 44100 Hz) on the sound server's default output, as `PulseOutputs` knows it:
/// no output while there is no server.
class PulseClipSinkFactory final : public ClipSinkFactory
{
public:
    /// Both outlive the factory.
    PulseClipSinkFactory(PulseOutputs& outputs, PulseContext& pulse);

    QByteArray defaultOutputId() override;
    std::unique_ptr<ClipSink> open() override;

private:
    PulseOutputs& m_outputs;
    PulseContext& m_pulse;
    QByteArray m_outputId; // read on the main thread, opened on the stream's
};

} // namespace wren

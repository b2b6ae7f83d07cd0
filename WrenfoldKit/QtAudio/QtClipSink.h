#pragma once

#include "QtAudio/ClipSink.h"

#include <QAudioDevice>

namespace wren {

/// Clip sinks as `QAudioSink`s in push mode on the default output.
class QtClipSinkFactory final : public ClipSinkFactory
{
public:
    QByteArray defaultOutputId() override;
    std::unique_ptr<ClipSink> open() override;

private:
    // Read from the device list on the main thread, where it belongs; the sink is made on the stream's thread.
    QAudioDevice m_device;
};

} // namespace wren

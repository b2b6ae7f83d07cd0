#pragma once

#include "Platform/AudioEngine.h"

#include <QThread>

class QMediaDevices;

namespace wren {

class QtAudioEngineWorker;

/// A `QAudioSink` in pull mode at 44100 Hz stereo (float, or 16-bit when the device refuses float), running on a
/// time-critical thread of its own. `start()` and `pause()` wait for that thread; pausing suspends the sink.
class QtAudioEngine final : public AudioEngine
{
    Q_OBJECT

public:
    explicit QtAudioEngine(RenderCallback renderCallback, QObject* parent = nullptr);
    ~QtAudioEngine() override;

    std::optional<QString> start() override;
    void pause() override;
    bool isRunning() const override;

private:
    void defaultOutputMayHaveChanged();

    QThread m_thread;
    QtAudioEngineWorker* m_worker = nullptr; // lives on m_thread, deleted when it finishes
    QMediaDevices* m_devices = nullptr;
    QByteArray m_defaultOutputId;
};

} // namespace wren

#pragma once

#include "Platform/AudioBackend.h"

#include <QObject>
#include <QThread>

class QMediaDevices;

namespace wren {

class QtAudioEngineWorker;

/// A `QAudioSink` in pull mode at 44100 Hz stereo (float, or 16-bit when the device refuses float), running on a
/// time-critical thread of its own. `start()` and `pause()` wait for that thread; pausing suspends the sink.
class QtAudioEngine final : public QObject, public AudioBackend::Engine
{
public:
    QtAudioEngine(AudioEngine::RenderCallback renderCallback, std::function<void()> configurationChanged);
    ~QtAudioEngine() override;

    std::optional<QString> start() override;
    void pause() override;
    bool isRunning() const override;

private:
    void defaultOutputMayHaveChanged();

    // The worker reads the callback on the audio thread until the thread has finished.
    const AudioEngine::RenderCallback m_renderCallback;
    std::function<void()> m_configurationChanged;
    QThread m_thread;
    QtAudioEngineWorker* m_worker = nullptr; // lives on m_thread, deleted when it finishes
    QMediaDevices* m_devices = nullptr;
    QByteArray m_defaultOutputId;
};

} // namespace wren

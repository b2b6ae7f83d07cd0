#pragma once

#include "Platform/AudioClipPlayer.h"

#include <QByteArray>

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class QObject;
class QThread;
class QTimer;

namespace wren {

class ClipSink;
class ClipSinkFactory;

/// Plays WAV data (Int16, mono, 44100 Hz) through one stream on the default output that it keeps running while
/// clips may come and writes every clip into, mixed (push mode). The stream plays silence until the server has
/// started it, and only then the clips, so none loses its first milliseconds. It opens with a clip, moves when the
/// default output changes, is opened anew after it broke (the server went away), and closes after
/// `idleCloseFrames` of silence, so it costs nothing between a session's sounds. It is fed on a thread of its own,
/// so a busy main thread does not starve it. `play()` on the main thread; the clips it returns may outlive the
/// player.
class PulseClipPlayer final : public AudioClipPlayer
{
public:
    static constexpr int sampleRate = 44100;
    /// 1.5 s of silence after the last clip closes the stream: the countdown's beeps, a second apart, share one.
    static constexpr qint64 idleCloseFrames = 3 * qint64(sampleRate) / 2;
    /// The stream is topped up whenever it asks, and at the latest this often while open; it holds about 100 ms.
    static constexpr int feedIntervalMs = 100;

    enum class Feeding {
        onThread, // a thread of the player's own tops the stream up when it asks and every `feedIntervalMs`
        byCaller, // only `feed()` does, on the caller's thread (tests)
    };

    PulseClipPlayer(std::unique_ptr<ClipSinkFactory> sinks, Feeding feeding);
    ~PulseClipPlayer() override;

    std::unique_ptr<AudioClip> play(const QByteArray& wav, double volume) override;

    /// Fills the stream's free room with the clips' next samples, silence where none plays.
    void feed();
    bool isStreamOpen() const;

    /// Whether `wav` is exactly a 44-byte header of 16-bit mono PCM at 44100 Hz whose sizes match the data
    /// that follows. Anything else (another format, a truncated or padded file) is refused.
    static bool acceptsWav(const QByteArray& wav);

    struct Voice;

private:
    /// Runs `work` on the stream's thread and waits for it.
    void onStreamThread(const std::function<void()>& work);
    // These run on the stream's thread with `m_mutex` held.
    bool openStream(const QByteArray& outputId);
    void closeStream();
    void feedLocked();
    /// Writes the next `frames` samples of the playing clips into `out`, advancing them.
    void mix(qint16* out, qsizetype frames);

    std::unique_ptr<ClipSinkFactory> m_sinks;
    std::unique_ptr<QThread> m_thread; // null when fed by the caller
    QObject* m_streamContext = nullptr; // lives on m_thread; deleted when it finishes
    QTimer* m_timer = nullptr;          // a child of m_streamContext

    mutable std::mutex m_mutex; // guards everything below
    std::unique_ptr<ClipSink> m_sink;
    QByteArray m_outputId;
    std::vector<std::shared_ptr<Voice>> m_voices;
    std::vector<qint16> m_scratch;
    std::vector<size_t> m_positions; // the clips' positions before the last mix
    qint64 m_idleFrames = 0;
};

} // namespace wren

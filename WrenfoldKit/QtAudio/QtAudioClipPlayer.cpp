/*
 * Plays short WAV clips of a single fixed format. `play` checks the header, strips it and gives
 * the samples to a clip that owns both the data and the sink reading it. The caller must keep the
 * returned clip for as long as it should sound.
 */
#include "QtAudio/QtAudioClipPlayer.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QMediaDevices>
#include <QtEndian>

#include <algorithm>

namespace wren {

namespace {

constexpr qsizetype headerSize = 44;

// Reads at any alignment but checks no bounds: the caller must make sure that four bytes follow
// the offset.
quint32 u32At(const QByteArray& bytes, qsizetype offset)
{
    return qFromLittleEndian<quint32>(bytes.constData() + offset);
}

quint16 u16At(const QByteArray& bytes, qsizetype offset)
{
    return qFromLittleEndian<quint16>(bytes.constData() + offset);
}

/// Owns the sink and the buffer it reads; both go when the clip goes, which stops the sound.
class QtAudioClip final : public AudioClip
{
public:
    QtAudioClip(const QAudioDevice& device, const QAudioFormat& format, const QByteArray& pcm)
        : m_pcm(pcm), m_sink(device, format)
    {
        // The buffer points at the member `m_pcm`, so a clip must stay where it was built.
        m_buffer.setBuffer(&m_pcm);
    }

    ~QtAudioClip() override { m_sink.stop(); }

    bool start(double volume)
    {
        if (!m_buffer.open(QIODevice::ReadOnly))
            return false;
        m_sink.setVolume(std::clamp(volume, 0.0, 1.0));
        m_sink.start(&m_buffer);
        return m_sink.error() == QAudio::NoError;
    }

private:
    // The sink goes first: it reads from the buffer until it stops.
    QByteArray m_pcm;
    QBuffer m_buffer;
    QAudioSink m_sink;
};

} // namespace

bool QtAudioClipPlayer::acceptsWav(const QByteArray& wav)
{
    // Has to come first, as the reads below go up to byte 43.
    if (wav.size() < headerSize)
        return false;
    const QByteArrayView bytes(wav);
    const quint32 dataSize = u32At(wav, 40);
    // One second of sound has 88200 data bytes, so the size at offset 4 is 88236 and the whole
    // file 88244 bytes. The sums are done in 64 bits, so a huge data size cannot wrap round and
    // match.
    return bytes.sliced(0, 4) == "RIFF" && bytes.sliced(8, 4) == "WAVE" && bytes.sliced(12, 4) == "fmt "
           && bytes.sliced(36, 4) == "data" && u32At(wav, 16) == 16 && u16At(wav, 20) == 1 && u16At(wav, 22) == 1
           && u32At(wav, 24) == 44100 && u32At(wav, 28) == 88200 && u16At(wav, 32) == 2 && u16At(wav, 34) == 16
           && dataSize % 2 == 0 && quint64(u32At(wav, 4)) == 36ull + dataSize
           && quint64(wav.size()) == quint64(headerSize) + dataSize;
}

std::unique_ptr<AudioClip> QtAudioClipPlayer::play(const QByteArray& wav, double volume)
{
    if (!acceptsWav(wav))
        return nullptr;
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull())
        return nullptr;
    QAudioFormat format;
    format.setSampleRate(44100);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    if (!device.isFormatSupported(format))
        return nullptr;
    auto clip = std::make_unique<QtAudioClip>(device, format, wav.sliced(headerSize));
    if (!clip->start(volume))
        return nullptr;
    return clip;
}

} // namespace wren

#include "QtAudio/QtClipSink.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QIODevice>
#include <QMediaDevices>

namespace wren {

namespace {

// About 100 ms at 44100 Hz mono: how far ahead of the ear the player writes, so a clip starts that soon after it
// is asked for, while a busy main thread still has that long before the stream runs dry.
constexpr qsizetype bufferBytes = 2 * 4410;

class QtClipSink final : public ClipSink
{
public:
    QtClipSink(const QAudioDevice& device, const QAudioFormat& format) : m_sink(device, format)
    {
        m_sink.setBufferSize(bufferBytes);
        m_io = m_sink.start();
    }

    ~QtClipSink() override { m_sink.stop(); }

    qint64 bytesFree() const override { return m_io ? m_sink.bytesFree() : 0; }

    qint64 write(const char* data, qint64 size) override { return m_io ? m_io->write(data, size) : -1; }

    bool isRunning() const override { return m_sink.processedUSecs() > 0; }

    bool hasFailed() const override
    {
        const QAudio::Error error = m_sink.error();
        return !m_io || error == QAudio::OpenError || error == QAudio::IOError || error == QAudio::FatalError;
    }

private:
    QAudioSink m_sink;
    QIODevice* m_io = nullptr; // the sink's, valid until it stops
};

} // namespace

QByteArray QtClipSinkFactory::defaultOutputId()
{
    m_device = QMediaDevices::defaultAudioOutput();
    return m_device.id();
}

std::unique_ptr<ClipSink> QtClipSinkFactory::open()
{
    const QAudioDevice device = m_device;
    if (device.isNull())
        return nullptr;
    QAudioFormat format;
    format.setSampleRate(44100);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    if (!device.isFormatSupported(format))
        return nullptr;
    auto sink = std::make_unique<QtClipSink>(device, format);
    if (sink->hasFailed())
        return nullptr;
    return sink;
}

} // namespace wren

/*
 * Answers each query from Qt Multimedia's current default output and keeps no copy of it, while a
 * device watcher owned by the object turns changes of the output list into the base class's
 * signal.
 */
#include "Platform/QtAudioOutputSource.h"

#include <QAudioDevice>
#include <QMediaDevices>

namespace wren {

QtAudioOutputSource::QtAudioOutputSource(QObject* parent) : AudioOutputSource(parent)
{
    m_devices = new QMediaDevices(this);
    connect(m_devices, &QMediaDevices::audioOutputsChanged, this, &AudioOutputSource::changed);
}

QString QtAudioOutputSource::defaultOutputId() const
{
    return QString::fromUtf8(QMediaDevices::defaultAudioOutput().id());
}

QString QtAudioOutputSource::defaultOutputDescription() const
{
    return QMediaDevices::defaultAudioOutput().description();
}

std::unique_ptr<AudioOutputSource> makeAudioOutputSource()
{
    return std::make_unique<QtAudioOutputSource>();
}

} // namespace wren
